// Reads the game scene's survival state for the runners' timeline, screenshots and report.
#pragma once

#include "app/nightshore/RunReport.h"

namespace nightshore {

// The survival state of the active game scene (present = false when it has none).
SurvivalSnapshot ReadSurvival();

// Turns successive snapshots into timeline events: nightfall, daybreak, game over, a new game (after
// a game over, once the new game's clock is running).
class TimelineWatcher {
public:
    // Appends what changed since the previous snapshot to `out`.
    void Observe(const SurvivalSnapshot& now, double realSeconds, std::vector<TimelineEvent>& out);

private:
    bool _seen = false;
    bool _awaitingNewGame = false;  // a game over was told; the next game starts when its state is there
    SurvivalSnapshot _last;
};

}  // namespace nightshore
