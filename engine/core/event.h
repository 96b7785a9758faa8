#pragma once
// A typed event with code listeners added and removed by handle. A listener added while the event
// runs is first called the next time; one removed while it runs is not called again. Listeners are
// kept in one vector whose capacity is reused, so steady invocations do not allocate.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace brasslyn {

using EventHandle = uint32_t;

template <class... Args>
class Event {
  public:
    Event() = default;
    // Listeners belong to whoever added them: a copied owner starts with none.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    EventHandle AddListener(std::function<void(Args...)> fn) {
        listeners_.push_back({++lastHandle_, std::move(fn)});
        return lastHandle_;
    }
    void RemoveListener(EventHandle handle) {
        for (auto& l : listeners_)
            if (l.handle == handle) l.fn = nullptr;
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (auto& l : listeners_) n += l.fn ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i)
            if (listeners_[i].fn) listeners_[i].fn(args...);
        --depth_;
        Compact();
    }

  private:
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }
    struct Entry {
        EventHandle handle;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> listeners_;
    EventHandle lastHandle_ = 0;
    int depth_ = 0;
};

// Removes its listener when it goes out of scope (or is reset): a screen keeps one per event it
// listens to, made in OnEnable and reset in OnDisable. A copy (a cloned component) starts with
// no listener, as a copied Event does.
template <class... Args>
class EventSubscription {
  public:
    EventSubscription() = default;
    EventSubscription(const EventSubscription&) {}
    EventSubscription& operator=(const EventSubscription&) { return *this; }
    ~EventSubscription() { Reset(); }

    void Listen(Event<Args...>& event, std::function<void(Args...)> fn) {
        Reset();
        event_ = &event;
        handle_ = event.AddListener(std::move(fn));
    }
    void Reset() {
        if (event_) event_->RemoveListener(handle_);
        event_ = nullptr;
    }

  private:
    Event<Args...>* event_ = nullptr;
    EventHandle handle_ = 0;
};

}  // namespace brasslyn
