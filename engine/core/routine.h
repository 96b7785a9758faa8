#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine Master::I_Initiate() {
//       co_await WaitUntil([] { return GameManager::Instance(world()) != nullptr; });
//       co_await WaitSeconds(0.25f);
//   }
//   StartCoroutine(I_Initiate());
//
// A routine may co_await another Routine; the outer one continues in the frame the inner one ends.
// Waits begun in a frame never resume in that same frame, so `co_await NextFrame{}` and
// `co_await WaitSeconds(0)` both resume in the next frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace brasslyn {

enum class WaitKind { None, NextFrame, ScaledUntil, RealtimeUntil, Predicate, Child };

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind wait = WaitKind::None;
        int64_t waitDeadline = 0;     // microseconds on the wait's clock
        int64_t waitSeconds = 0;      // requested wait, turned into a deadline when suspended
        int64_t waitBeganFrame = -1;  // never resumes in the frame the wait began
        std::function<bool()> predicate;
        Handle child;  // innermost routine being awaited
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                if (auto p = h.promise().parent) return p;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    Handle handle() const { return handle_; }

    // Awaiting a Routine runs it as a child of the awaiting routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> awaiting);
    void await_resume() noexcept {}

  private:
    Handle handle_;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
// Sets the wait of the routine currently suspending; implemented by the scheduler.
void BeginWait(Routine::promise_type& promise, WaitKind kind, int64_t amount);
}  // namespace detail

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
    float seconds;
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first frame (checked after Update) in which the predicate holds.
//
// g++ 12 may destroy a temporary of a co_await expression twice. The awaiter is therefore trivially
// destructible (the predicate is parked on the heap until the routine suspends), and a predicate
// that captures anything with a destructor (a shared_ptr, a string) must be named first:
//   WaitUntil loaded([op] { return op->isDone(); });
//   co_await loaded;
struct WaitUntil {
    std::function<bool()>* predicate;
    template <class F>
    explicit WaitUntil(F&& p) : predicate(new std::function<bool()>(std::forward<F>(p))) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

template <class P>
bool Routine::await_suspend(std::coroutine_handle<P> awaiting) {
    // Run the child up to its first wait now, as starting a routine does; only a child that is
    // still running hands control back to the awaiting routine when it ends.
    handle_.resume();
    if (handle_.done()) return false;  // continue the awaiting routine at once
    auto& outer = Handle::from_address(awaiting.address()).promise();
    outer.wait = WaitKind::Child;
    outer.child = handle_;
    handle_.promise().parent = awaiting;
    return true;
}

}  // namespace brasslyn
