#include "engine/sequence/Sequence.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    Log::Exception("unhandled exception inside a timed sequence; the sequence ends");
}

void Wait::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().waitsForFrame = false;
    h.promise().resumeAtGameSeconds = Time::time() + double(seconds);
}

}  // namespace engine
