#include "engine/sequence/Sequence.h"

#include <new>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Free lists by size class of 64 bytes up to 2 KiB; larger frames go straight to the system.
constexpr std::size_t CLASS_BYTES = 64;
constexpr std::size_t CLASSES = 32;
struct FramePool {
    std::vector<void*> free[CLASSES];
    std::size_t allocated = 0;
};
FramePool& Frames() {
    static FramePool* pool = new FramePool;  // never destroyed: frames may go back during exit
    return *pool;
}
std::size_t ClassOf(std::size_t size) { return (size + CLASS_BYTES - 1) / CLASS_BYTES; }
}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    FramePool& pool = Frames();
    if (c < CLASSES && !pool.free[c].empty()) {
        void* frame = pool.free[c].back();
        pool.free[c].pop_back();
        return frame;
    }
    ++pool.allocated;
    return ::operator new(c < CLASSES ? c * CLASS_BYTES : size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    std::size_t c = ClassOf(size);
    if (c < CLASSES) {
        // A full free list would allocate here; that happens only while the pool is warming.
        Frames().free[c].push_back(frame);
        return;
    }
    ::operator delete(frame);
}

size_t Sequence::FramesAllocated() { return Frames().allocated; }

void Sequence::promise_type::unhandled_exception() {
    Log::Exception("unhandled exception inside a timed sequence; the sequence ends");
}

void Wait::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().waitsForFrame = false;
    h.promise().resumeAtGameSeconds = Time::time() + double(seconds);
}

}  // namespace engine
