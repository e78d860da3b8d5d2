/*
 * Owns the coroutine frames of started sequences and resumes each one when its wait is over. Start
 * runs the first step at once and ResumeDue the later ones, both through Run, which nests when a
 * body starts another sequence. Stopping only marks an entry while its body runs; Run destroys the
 * frame once the body suspends, and Compact drops the emptied entries.
 */
#include "engine/scene/SequenceScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameTimer.h"
#include "engine/time/Time.h"

namespace engine {

SequenceScheduler::~SequenceScheduler() { StopAll(); }

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence) return {};
    uint32_t id = _nextId++;
    _entries.push_back(Entry{id, Ref<Component>(owner), sequence.Release(), Time::frameCount()});
    Run(_entries.size() - 1);
    return {id};
}

SequenceScheduler::Entry* SequenceScheduler::Find(uint32_t id) {
    for (auto& e : _entries)
        if (e.id == id && !e.stopped) return &e;
    return nullptr;
}

const SequenceScheduler::Entry* SequenceScheduler::Find(uint32_t id) const {
    for (auto& e : _entries)
        if (e.id == id && !e.stopped) return &e;
    return nullptr;
}

// Destroying a coroutine that is not suspended is undefined behaviour, so a sequence that stops
// itself is only marked here and Run frees it afterwards.
void SequenceScheduler::Retire(Entry& e) {
    e.stopped = true;
    if (e.executing == 0 && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    if (Entry* e = Find(handle.id)) Retire(*e);
}

void SequenceScheduler::StopAllOwnedBy(const Component& owner) {
    ObjectId id = owner.InstanceId();
    for (auto& e : _entries)
        if (!e.stopped && e.owner.Id() == id) Retire(e);
}

void SequenceScheduler::StopAll() {
    for (auto& e : _entries)
        if (!e.stopped) Retire(e);
    // Inside a running body, erasing would shift the entries that Run still addresses by index, so
    // removal is left to a later Compact.
    if (_depth == 0) Compact();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const { return Find(handle.id) != nullptr; }

size_t SequenceScheduler::RunningCount() const {
    return size_t(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void SequenceScheduler::Run(size_t index) {
    // The vector may grow while the body runs (it can start sequences), so re-index after resuming.
    ++_depth;
    _entries[index].lastFrame = Time::frameCount();
    ++_entries[index].executing;
    Sequence::Handle h = _entries[index].handle;
    h.resume();
    Entry& e = _entries[index];
    --e.executing;
    // The final suspend keeps a finished coroutine's frame alive, so done() can be read here and
    // the frame has to be destroyed by hand.
    if (e.stopped || h.done()) {
        e.stopped = true;
        if (e.executing == 0) {
            h.destroy();
            e.handle = {};
        }
    }
    --_depth;
}

void SequenceScheduler::ResumeDue() {
    const double now = Time::time();
    const int64_t frame = Time::frameCount();
    // Sequences started during this pass sit at the end with lastFrame == frame and are skipped.
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        // A stopped entry may have an empty handle, whose promise must not be read.
        if (e.stopped || e.lastFrame == frame) continue;
        Component* owner = e.owner.Get();
        // An inactive owner ends the sequence for good rather than pausing it.
        if (!owner || !owner->gameObject()->ActiveInHierarchy()) {
            Retire(e);
            continue;
        }
        const auto& p = e.handle.promise();
        bool due = p.waitsForFrame || HasElapsed(now, p.resumeAtGameSeconds);
        if (due) Run(i);
    }
    Compact();
}

void SequenceScheduler::Compact() {
    std::erase_if(_entries, [](const Entry& e) { return e.stopped && e.executing == 0 && !e.handle; });
}

}  // namespace engine
