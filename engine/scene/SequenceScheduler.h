// The per-scene list of running sequences and their owners. Components start and stop sequences
// through `Component::StartSequence`/`StopSequence`; the frame loop calls `ResumeDue` once a frame.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class Component;

class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    // Runs the first step at once; the handle stays valid (and stoppable) until the sequence ends.
    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAllOwnedBy(const Component& owner);
    void StopAll();
    bool IsRunning(SequenceHandle handle) const;
    size_t RunningCount() const;

    // Frame loop: resumes every sequence whose wait has elapsed, in start order.
    void ResumeDue();

private:
    struct Entry {
        uint32_t id;
        Ref<Component> owner;
        Sequence::Handle handle;
        int64_t lastFrame;  // frame in which it last ran; never resumed twice in one frame
        int executing = 0;  // > 0 while its body runs; a stop then waits until it suspends
        bool stopped = false;
    };
    Entry* Find(uint32_t id);
    const Entry* Find(uint32_t id) const;
    void Run(size_t index);
    void Retire(Entry& e);
    void Compact();

    std::vector<Entry> _entries;
    uint32_t _nextId = 1;
    int _depth = 0;  // nesting of Run; compaction waits until the outermost returns
};

}  // namespace engine
