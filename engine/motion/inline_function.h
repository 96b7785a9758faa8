#pragma once
// A callable kept inside a fixed buffer, so tween completions, getters and setters cost no heap
// allocation. A lambda that captures more than the buffer holds does not compile; capture a pointer
// or a Ref instead of a copy of something big.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace brasslyn {

template <class Signature, size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
  public:
    InlineFunction() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, F&, Args...>)
        InlineFunction(F&& f) {  // NOLINT: implicit on purpose, so a lambda passes straight in
        Assign(std::forward<F>(f));
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    ~InlineFunction() { Reset(); }

    template <class F>
    void Assign(F&& f) {
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= Capacity,
                      "this callable captures too much for a tween: capture a pointer or a Ref instead");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "over-aligned callables are not supported");
        Reset();
        new (storage_) Fn(std::forward<F>(f));
        invoke_ = [](void* p, Args... args) -> R {
            return (*static_cast<Fn*>(p))(std::forward<Args>(args)...);
        };
        manage_ = [](void* dst, void* src) {
            if (dst) new (dst) Fn(std::move(*static_cast<Fn*>(src)));
            static_cast<Fn*>(src)->~Fn();
        };
    }
    void Reset() {
        if (manage_) manage_(nullptr, storage_);
        invoke_ = nullptr;
        manage_ = nullptr;
    }
    explicit operator bool() const { return invoke_ != nullptr; }
    R operator()(Args... args) const {
        return invoke_(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

  private:
    void MoveFrom(InlineFunction& other) {
        if (!other.manage_) return;
        other.manage_(storage_, other.storage_);  // move-constructs here, destroys there
        invoke_ = other.invoke_;
        manage_ = other.manage_;
        other.invoke_ = nullptr;
        other.manage_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity];
    R (*invoke_)(void*, Args...) = nullptr;
    void (*manage_)(void* dst, void* src) = nullptr;  // move into dst (if set) and destroy src
};

}  // namespace brasslyn
