// Work handed to the frame thread from any thread. The frame loop runs it at the start of a frame,
// before any component hook, so a component never sees a callback in the middle of its own Update.
// Posting may happen on any thread; running happens on the thread that drives App::Tick.
//
// An entry may carry a real-time release point (Time::realtimeSinceStartup, seconds): it waits in
// the queue until a frame starts at or after that time, which is how simulated latencies stay on
// the frame clock instead of a wall clock. Entries run in the order they were posted among those
// that are due; an entry posted while the queue runs waits for the next frame.
#pragma once

#include <functional>

namespace engine {

class MainThread {
public:
    // Any thread.
    static void Post(std::function<void()> work, double notBeforeRealtimeSeconds = 0);
    // True on the thread that last ran the queue (the frame thread), and before any frame ran.
    static bool IsMainThread();
    // Entries waiting, due or not.
    static int PendingCount();

    // Frame loop: runs the entries that are due. App::Tick calls it once a frame.
    static void RunPending();
    // Drops every waiting entry (App::Reset).
    static void Reset();
};

}  // namespace engine
