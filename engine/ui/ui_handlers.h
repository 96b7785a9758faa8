#pragma once
// Named UI handlers: the member functions a layout may bind a button or toggle to, registered one
// line each in the class's .cpp file:
//
//   BRASSLYN_UI_HANDLER(ScreenInGame, OnBtnDoneClick)    // void OnBtnDoneClick()
//   BRASSLYN_UI_HANDLER(ScreenSetting, OnToggleSound)    // or void OnToggleSound(bool isOn)
//
// A handler registered on a base class answers for its derived classes too.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/class_registry.h"

namespace brasslyn {

class Component;

struct UiHandler {
    std::string method;
    void (*call)(Component&, bool, const void* member) = nullptr;
    std::shared_ptr<const void> member;  // the member function pointer, stored out of line
    void Invoke(Component& target, bool value) const { call(target, value, member.get()); }
};

// The handler of cls (or a base class) called method, or nullptr.
const UiHandler* FindUiHandler(const ClassInfo& cls, std::string_view method);
bool AddUiHandler(const ClassInfo& cls, UiHandler handler);

namespace detail {
template <class T>
bool RegisterUiHandler(const char* method, void (T::*fn)()) {
    return AddUiHandler(T::StaticClass(), {method,
                                           [](Component& c, bool, const void* m) {
                                               (static_cast<T&>(c).*(*static_cast<const decltype(fn)*>(m)))();
                                           },
                                           std::make_shared<decltype(fn)>(fn)});
}
template <class T>
bool RegisterUiHandler(const char* method, void (T::*fn)(bool)) {
    return AddUiHandler(T::StaticClass(),
                        {method,
                         [](Component& c, bool v, const void* m) {
                             (static_cast<T&>(c).*(*static_cast<const decltype(fn)*>(m)))(v);
                         },
                         std::make_shared<decltype(fn)>(fn)});
}
}  // namespace detail

}  // namespace brasslyn

#define BRASSLYN_UI_HANDLER(Type, Method)                                      \
    [[maybe_unused]] static const bool brasslyn_ui_handler_##Type##_##Method = \
        ::brasslyn::detail::RegisterUiHandler<Type>(#Method, &Type::Method);
