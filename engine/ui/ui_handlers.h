#pragma once
// Named UI handlers: the member functions a layout may bind a button or toggle to, registered one
// line each in the class's .cpp file:
//
//   BRASSLYN_UI_HANDLER(ScreenInGame, OnBtnDoneClick)    // void OnBtnDoneClick()
//   BRASSLYN_UI_HANDLER(ScreenSetting, OnToggleSound)    // or void OnToggleSound(bool isOn)
//
// A handler registered on a base class answers for its derived classes too.
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/class_registry.h"

namespace brasslyn {

class Component;

struct UiHandler {
    std::string method;
    void (*call)(Component&, bool, const void* member) = nullptr;
    // The member function pointer itself, copied in (one of a single-inheritance class fits).
    alignas(void*) unsigned char member[2 * sizeof(void*)] = {};
    void Invoke(Component& target, bool value) const { call(target, value, member); }
};

// The handler of cls (or a base class) called method, or nullptr.
const UiHandler* FindUiHandler(const ClassInfo& cls, std::string_view method);
bool AddUiHandler(const ClassInfo& cls, UiHandler handler);

namespace detail {
template <class T, class Fn>
UiHandler MakeUiHandler(const char* method, Fn fn, void (*call)(Component&, bool, const void*)) {
    static_assert(sizeof(Fn) <= sizeof(UiHandler::member), "a UI handler must be a plain member function");
    UiHandler h;
    h.method = method;
    h.call = call;
    std::memcpy(h.member, &fn, sizeof(Fn));
    return h;
}
template <class T>
bool RegisterUiHandler(const char* method, void (T::*fn)()) {
    using Fn = void (T::*)();
    return AddUiHandler(T::StaticClass(), MakeUiHandler<T>(method, fn, [](Component& c, bool, const void* m) {
                            Fn f;
                            std::memcpy(&f, m, sizeof(Fn));
                            (static_cast<T&>(c).*f)();
                        }));
}
template <class T>
bool RegisterUiHandler(const char* method, void (T::*fn)(bool)) {
    using Fn = void (T::*)(bool);
    return AddUiHandler(T::StaticClass(),
                        MakeUiHandler<T>(method, fn, [](Component& c, bool v, const void* m) {
                            Fn f;
                            std::memcpy(&f, m, sizeof(Fn));
                            (static_cast<T&>(c).*f)(v);
                        }));
}
}  // namespace detail

}  // namespace brasslyn

#define BRASSLYN_UI_HANDLER(Type, Method)                                      \
    [[maybe_unused]] static const bool brasslyn_ui_handler_##Type##_##Method = \
        ::brasslyn::detail::RegisterUiHandler<Type>(#Method, &Type::Method);
