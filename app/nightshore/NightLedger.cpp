/*
 * Turns one snapshot a frame into a record for each night, and a record into a line of text. A
 * record opens on the first frame of night with the player alive and closes at daybreak, at the
 * player's death or when the scene goes. The opening frame runs on through the same updates as
 * later ones. While a night is open the caller must pass the same vector and leave its last
 * element in place, as that is the record being written.
 */
#include "app/nightshore/NightLedger.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace nightshore {

void NightLedger::Observe(const SurvivalSnapshot& now, double realSeconds, std::vector<NightRecord>& out) {
    const bool playing = now.present && now.playerAlive;
    // The counts before this frame: the nightfall frame already places the night's first enemy.
    const int spawnedBefore = _lastSpawned, killedBefore = _lastKilled;
    if (now.present) _lastSpawned = now.enemiesSpawned, _lastKilled = now.killEnemy;
    if (!_open) {
        if (!playing || !now.night) return;
        NightRecord night;
        night.day = now.day;
        night.nightfallSeconds = realSeconds;
        night.roundsAtNightfall = night.fewestRounds = now.rounds;
        // A new game's counters start again from zero.
        _spawnedAtNightfall = spawnedBefore <= now.enemiesSpawned ? spawnedBefore : 0;
        _killedAtNightfall = killedBefore <= now.killEnemy ? killedBefore : 0;
        out.push_back(night);
        _open = true;
    }
    NightRecord& night = out.back();
    if (!now.present) {  // the scene went (back to the menu) without a frame of game over seen
        night.fell = true;
        _open = false;
        return;
    }
    // Counts run over the whole game, so the base comes off: 56 spawned before nightfall and 60
    // now make 4.
    night.spawned = now.enemiesSpawned - _spawnedAtNightfall;
    night.killed = now.killEnemy - _killedAtNightfall;
    if (!now.playerAlive) {
        night.fell = true;
        _open = false;
        return;
    }
    // Reached only with the player alive, so after a death both keep the last living frame's
    // rounds.
    night.roundsAtEnd = now.rounds;
    night.fewestRounds = std::min(night.fewestRounds, now.rounds);
    if (night.firstContactSeconds < 0 && now.nearestEnemy >= 0 && now.nearestEnemy < NightRecord::CONTACT_DISTANCE)
        night.firstContactSeconds = realSeconds - night.nightfallSeconds;
    if (!now.night) {
        night.survived = true;
        _open = false;
    }
}

std::string NightText(const NightRecord& n) {
    char contact[48] = "no enemy came near";
    if (n.firstContactSeconds >= 0)
        std::snprintf(contact, sizeof contact, "first enemy near %.1f s after nightfall", n.firstContactSeconds);
    char line[224];
    std::snprintf(line, sizeof line, "night of day %d: %s, %d came, %d fell; rounds %d -> %d (fewest %d)%s", n.day,
                  contact, n.spawned, n.killed, n.roundsAtNightfall, n.roundsAtEnd, n.fewestRounds,
                  n.fell ? "; the player fell" : "");
    return line;
}

}  // namespace nightshore
