#pragma once
// The listeners of a button click or a toggle change. Authored listeners come from the layout,
// {"target": "Canvas/ScreenInGame#ScreenInGame", "method": "OnBtnDoneClick"}, and name a handler
// registered with BRASSLYN_UI_HANDLER; an unknown method is a content error with its file and JSON
// path. Code listeners are added and removed by handle. A listener added while the event runs is
// first called the next time; one removed while it runs is not called again.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui_handlers.h"

namespace brasslyn {

struct UiListener {
    Ref<Component> target;
    std::string method;
    const UiHandler* handler = nullptr;  // found when the target resolves

    template <class V>
    void Reflect(V& v) {
        v("target", target);  // visited to remap the target when a prefab is copied
    }
    void Invoke(bool value) const {
        if (Component* c = target.get(); c && handler) handler->Invoke(*c, value);
    }
};

template <>
struct FieldCodec<UiListener> {
    static constexpr bool kDefined = true;
    static void Read(const Json& j, UiListener& out, LoadContext& ctx, const std::string& path);
    static void Write(OrderedJson& j, const UiListener& value, WriteContext& ctx);
};

using ListenerHandle = uint32_t;

template <class... Args>
class UiEvent {
  public:
    UiEvent() = default;
    // A copied object keeps its authored listeners; code listeners belong to whoever added them.
    UiEvent(const UiEvent& other) : authored(other.authored) {}
    UiEvent& operator=(const UiEvent& other) {
        authored = other.authored;
        return *this;
    }

    std::vector<UiListener> authored;

    ListenerHandle AddListener(std::function<void(Args...)> fn) {
        code_.push_back({++lastHandle_, std::move(fn)});
        return lastHandle_;
    }
    void RemoveListener(ListenerHandle handle) {
        for (auto& l : code_)
            if (l.handle == handle) l.fn = nullptr;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : code_) l.fn = nullptr;
        Compact();
    }
    int codeListenerCount() const {
        int n = 0;
        for (auto& l : code_) n += l.fn ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        for (const UiListener& l : authored) InvokeAuthored(l, args...);
        ++depth_;
        size_t count = code_.size();
        for (size_t i = 0; i < count; ++i)
            if (code_[i].fn) {
                auto fn = code_[i].fn;  // the listener may remove itself while it runs
                fn(args...);
            }
        --depth_;
        Compact();
    }

  private:
    static void InvokeAuthored(const UiListener& l) { l.Invoke(false); }
    static void InvokeAuthored(const UiListener& l, bool value) { l.Invoke(value); }
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(code_, [](const Entry& e) { return !e.fn; });
    }
    struct Entry {
        ListenerHandle handle;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> code_;
    ListenerHandle lastHandle_ = 0;
    int depth_ = 0;
};

}  // namespace brasslyn
