#include "engine/app/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/time/Time.h"

namespace engine {

namespace {

struct Entry {
    std::function<void()> work;
    double notBefore;  // Time::realtimeSinceStartup at which it may run
};

struct Queue {
    std::mutex mutex;
    std::vector<Entry> waiting;  // guarded by `mutex`
    std::vector<Entry> running;  // frame thread only; keeps its capacity between frames
    std::thread::id frameThread = std::this_thread::get_id();
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work, double notBeforeRealtimeSeconds) {
    if (!work) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.waiting.push_back({std::move(work), notBeforeRealtimeSeconds});
}

bool MainThread::IsMainThread() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.frameThread == std::this_thread::get_id();
}

int MainThread::PendingCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return int(q.waiting.size());
}

void MainThread::RunPending() {
    Queue& q = TheQueue();
    const double now = Time::realtimeSinceStartup();
    {
        std::lock_guard lock(q.mutex);
        q.frameThread = std::this_thread::get_id();
        if (q.waiting.empty()) return;
        // Due entries move out in order; the others keep their order in the queue.
        size_t kept = 0;
        for (size_t i = 0; i < q.waiting.size(); ++i) {
            if (q.waiting[i].notBefore <= now) q.running.push_back(std::move(q.waiting[i]));
            else if (kept++ != i) q.waiting[kept - 1] = std::move(q.waiting[i]);
        }
        q.waiting.resize(kept);
    }
    // Outside the lock: the work may post more (it runs next frame).
    for (Entry& e : q.running) e.work();
    q.running.clear();
}

void MainThread::Reset() {
    Queue& q = TheQueue();
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.waiting);
    }
    // `dropped` releases what the entries captured outside the lock.
}

}  // namespace engine
