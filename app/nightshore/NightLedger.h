// What each night of a headless run brought: how soon the first enemy reached the player, how many
// came and fell, and the rounds the player had for them at nightfall, at their fewest and at the
// end. Fed one survival snapshot a frame, like the timeline.
#pragma once

#include <string>
#include <vector>

#include "app/nightshore/RunReport.h"

namespace nightshore {

class NightLedger {
public:
    // `realSeconds`: the simulated time at the end of the frame `now` was read after.
    void Observe(const SurvivalSnapshot& now, double realSeconds, std::vector<NightRecord>& out);
    bool open() const { return _open; }  // a night is under way (the last record is still being written)

private:
    bool _open = false;  // out.back() is the night under way
    int _spawnedAtNightfall = 0, _killedAtNightfall = 0;
    int _lastSpawned = 0, _lastKilled = 0;  // the game's counts in the frame before
};

// "night of day 2: first enemy near 6.3 s after nightfall, 56 came, 50 fell; rounds 310 -> 12 (fewest 0)"
std::string NightText(const NightRecord& night);

}  // namespace nightshore
