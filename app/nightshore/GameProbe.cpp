#include "app/nightshore/GameProbe.h"

#include "game/player/PlayerMovement.h"

namespace nightshore {

SurvivalSnapshot ReadSurvival() {
    SurvivalSnapshot s;
    engine::GameObject* player = game::PlayerMovement::player.Get();
    s.playerAlive = player && player->ActiveInHierarchy();
    return s;
}

void TimelineWatcher::Observe(const SurvivalSnapshot& now, double realSeconds, std::vector<TimelineEvent>& out) {
    auto add = [&](const char* what) { out.push_back(TimelineEvent{realSeconds, what, now.day, now.time}); };
    if (_seen && now.present && _last.present) {
        if (now.night && !_last.night) add("nightfall");
        if (!now.night && _last.night) add("daybreak");
    }
    if (_seen && _last.playerAlive && !now.playerAlive) add("game over");
    _last = now;
    _seen = true;
}

}  // namespace nightshore
