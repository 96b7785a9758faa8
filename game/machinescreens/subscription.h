#pragma once
// An event subscription a component can hold as a plain member: a copied component (a prefab
// instance) starts with no listener of its own and subscribes in its OnEnable.
#include "engine/core/event.h"

namespace brasslyn {

template <class... Args>
class Subscription : public EventSubscription<Args...> {
  public:
    Subscription() = default;
    Subscription(const Subscription&) : EventSubscription<Args...>() {}
    Subscription& operator=(const Subscription&) { return *this; }
};

}  // namespace brasslyn
