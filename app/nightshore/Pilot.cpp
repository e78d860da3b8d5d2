#include "app/nightshore/Pilot.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace nightshore {

using engine::Input;

namespace {
// Ids only tell fingers apart; the game never reads them as numbers. From 100, clear of pilots that
// number their fingers themselves.
int g_nextFingerId = 100;
int64_t g_lastDownFrame = -1;  // the frame a finger last went down in
}  // namespace

Finger::Finger() : _id(g_nextFingerId++) {}

bool Finger::Down(engine::Vector2 at) {
    int64_t frame = engine::Time::frameCount();
    if (_down || _upFrame == frame || g_lastDownFrame == frame) return false;
    g_lastDownFrame = frame;
    Input::FeedTouchDown(_id, at);
    _down = true;
    _at = at;
    return true;
}

void Finger::Move(engine::Vector2 at) {
    if (!_down) return;
    Input::FeedTouchMove(_id, at);
    _at = at;
}

void Finger::Up() {
    if (!_down) return;
    Input::FeedTouchUp(_id, _at);
    _down = false;
    _upFrame = engine::Time::frameCount();
}

void TouchArbiter::Add(Pilot& pilot) { _entries.push_back(Entry{&pilot, 0, {}}); }

Controls TouchArbiter::HeldBy(const Pilot& pilot) const {
    for (const Entry& e : _entries)
        if (e.pilot == &pilot) return e.held;
    return 0;
}

void TouchArbiter::BeforeFrame(double t, bool playing) {
    for (Entry& e : _entries) e.bid = playing ? e.pilot->Want(t) : Bid{};
    _order.resize(_entries.size());
    for (size_t i = 0; i < _order.size(); ++i) _order[i] = i;
    std::stable_sort(_order.begin(), _order.end(),
                     [&](size_t a, size_t b) { return _entries[a].bid.priority > _entries[b].bid.priority; });

    // Grant highest first. A control that another pilot held last frame rests this frame.
    Controls taken = 0;
    std::vector<Controls>& granted = _granted;
    granted.assign(_entries.size(), 0);
    for (size_t i : _order) {
        const Entry& e = _entries[i];
        if (e.bid.priority <= priority::None || e.bid.controls == 0 || (e.bid.controls & taken)) continue;
        taken |= e.bid.controls;
        granted[i] = e.bid.controls;
    }
    for (size_t i = 0; i < _entries.size(); ++i) {
        Controls handedOver = 0;
        for (size_t j = 0; j < _entries.size(); ++j)
            if (j != i) handedOver |= _entries[j].held & granted[i];
        if (handedOver) granted[i] = 0;  // next frame, once the other has let go
    }

    // Every loser lets go before any winner touches.
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].held && !granted[i]) _entries[i].pilot->Yield();
    for (size_t i = 0; i < _entries.size(); ++i) {
        _entries[i].held = granted[i];
        if (granted[i]) _entries[i].pilot->Drive(t);
    }
}

}  // namespace nightshore
