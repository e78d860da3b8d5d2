// Timed sequences: C++20 coroutines that wait in game time.
//
//     Sequence Blink() { light->SetActive(false); co_await Wait(0.5f); light->SetActive(true); }
//     _blink = StartSequence(Blink());   // runs up to the first wait at once
//     StopSequence(_blink);              // harmless on a finished or empty handle
//
// A sequence belongs to the component that started it: deactivating or destroying that component's
// object stops it (its coroutine frame is destroyed); disabling the component alone does not.
// `co_await Wait(s)` resumes in the first frame in which at least `s` seconds of game time have
// passed since the wait began; while the time scale is 0 it does not resume. `co_await NextFrame()`
// resumes in the next frame.
//
// Lifetime rule: a sequence's coroutine frame may be destroyed at any wait, so it must not rely on
// objects that die before its owner. Prefer member functions of the owner, or free functions whose
// parameters are values and Refs. Never make a sequence from a lambda with captures.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Sequence {
public:
    struct promise_type {
        double resumeAtGameSeconds = 0;  // game time at which the current wait ends
        bool waitsForFrame = false;      // a NextFrame wait: resume next frame regardless of time

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Coroutine frames come from free lists by size and go back to them, so sequences started
        // often in steady play (a gun's recoil and effect return every shot) allocate nothing once
        // the lists hold enough frames. Main thread only, as every sequence runs there.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    // Frames taken from the system so far (not from a free list), for tests and diagnostics.
    static size_t FramesAllocated();
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _h(h) {}
    Sequence(Sequence&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    explicit operator bool() const { return bool(_h); }
    // Hands the coroutine to the scheduler, which then owns it.
    Handle Release() { return std::exchange(_h, {}); }

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

// Waits `seconds` of game time (scaled).
struct Wait {
    float seconds;
    explicit Wait(float seconds_) : seconds(seconds_) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().waitsForFrame = true; }
    void await_resume() const noexcept {}
};

// Identifies one started sequence. Empty when default-constructed.
struct SequenceHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

}  // namespace engine
