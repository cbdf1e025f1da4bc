#pragma once
// A timed routine: a coroutine that runs across frames on the engine's main loop. Write each
// co_await as a statement of its own (g++ 12 mishandles co_await inside larger expressions), and
// name a WaitUntil/WaitWhile condition that owns anything before awaiting it
// (`auto ready = [state] {...}; co_await WaitUntil(ready);`): g++ 12 destroys the temporaries of
// a co_await twice when the routine is stopped while it waits.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.5f);
//       ...
//   }
//   StartRoutine(Blink());   // the first step runs inside this call

#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/FramePool.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Routine {
public:
    struct promise_type {
        int slot = -1;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Suspended at first and resumed inside the start call: eager start without the
        // compiler faults of eagerly started coroutines.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* block, std::size_t size) { FramePool::Free(block, size); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the frame over to the runner.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Condition, EndOfFrame, Routine };

namespace detail {
void SetWait(Routine::Handle routine, WaitKind kind, double seconds,
             std::function<bool()> condition, RoutineHandle other);

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;
    RoutineHandle other;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) {
        SetWait(routine, kind, seconds, std::move(condition), other);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits that many seconds of game time (the global time scale slows or stops them).
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {WaitKind::GameSeconds, seconds, {}, {}};
}
// Waits that many seconds of real time, paused game or not.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {WaitKind::RealSeconds, seconds, {}, {}};
}
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}, {}};
}
// Resumes after this frame's drawing inputs are settled (after delayed calls).
inline detail::WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}, {}};
}
// Checked once a frame, from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Condition, 0, std::move(condition), {}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {WaitKind::Condition, 0, [c = std::move(condition)] { return !c(); }, {}};
}
// Resumes in the frame the other routine ends, right after it (on the next frame if it already
// has ended).
inline detail::WaitAwaiter WaitForRoutine(RoutineHandle other) {
    return {WaitKind::Routine, 0, {}, other};
}

}  // namespace engine
