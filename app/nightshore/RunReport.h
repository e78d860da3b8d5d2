// What a headless run saw: the game's survival state at the end, the day-night transitions on
// the way, the screenshots and the frame times. Written as JSON by --report.
#pragma once

#include <string>
#include <vector>

namespace nightshore {

// The survival state as the game shows it, read from the game scene.
struct SurvivalSnapshot {
    bool present = false;  // false: the scene has no survival state (nothing below is meaningful)
    int day = 0;
    double time = 0;  // game seconds since midnight
    bool night = false;
    int health = 0;
    int maxHealth = 0;  // health capacity
    float food = 0;     // 0..1
    float water = 0;    // 0..1
    int killEnemy = 0;
    int buildNum = 0;
    int fireNum = 0;
    int enemiesSpawned = 0;    // placed by the night spawner in this game
    int enemiesAlive = 0;      // in play: spawned and not yet fallen
    int reloads = 0;           // reloads completed
    bool playerAlive = false;  // the player object is still in play (no game over)
    // Rounds the player can fire: in the magazines of the guns carried (quick bar and backpack) and
    // in the ammunition stacks of those guns' calibres. Stacks for no gun carried count apart.
    int rounds = 0;
    int spareRounds = 0;      // in stacks of a calibre no gun carried fires
    float nearestEnemy = -1;  // units from the player to the nearest enemy in play; -1: none
};

// One night of a game, from its nightfall to its daybreak (or the game over that ended it).
struct NightRecord {
    int day = 0;                      // the day the night began on
    double nightfallSeconds = 0;      // simulated real time of its nightfall
    double firstContactSeconds = -1;  // after nightfall, until an enemy first came within CONTACT_DISTANCE; -1: none
    int spawned = 0, killed = 0;      // during the night
    int roundsAtNightfall = 0, roundsAtEnd = 0;    // SurvivalSnapshot::rounds
    int fewestRounds = 0;                          // the least the player had in the night
    bool survived = false;                         // reached daybreak in play
    bool fell = false;                             // the game was over before daybreak (neither: the run ended first)
    static constexpr float CONTACT_DISTANCE = 40;  // units: an enemy this near is within the fight's reach
};

struct TimelineEvent {
    double realSeconds = 0;  // simulated real time of the frame it happened in
    std::string what;        // "nightfall", "daybreak", "game over", "new game"
    int day = 0;
    double time = 0;  // game clock, seconds since midnight
};

struct Screenshot {
    std::string path;
    double realSeconds = 0;
    int day = 0;
    double time = 0;
    float brightness = 0;  // mean luma of the frame, 0..1
};

// What the autopilot's looter did (all zero without the autopilot).
struct LootCounts {
    int cratesOpened = 0, bonusOpens = 0, itemsLooted = 0, quickBarMoves = 0, discarded = 0, catalogueFills = 0;
    int roundsLooted = 0;  // rounds in the ammunition stacks taken from crates
    int gunsLooted = 0;
};

struct RunReport {
    SurvivalSnapshot end;
    LootCounts loot;
    std::vector<TimelineEvent> timeline;
    std::vector<Screenshot> screenshots;
    std::vector<NightRecord> nights;  // every night begun, in order, across games
    double simulatedSeconds = 0;      // real seconds of play simulated
    // Wall-clock frame times. A screenshot frame also draws the scene, reads it back and writes a PNG,
    // which costs tens of times a frame that draws nothing; the figures name the frames they count.
    long long frames = 0;            // frames simulated, with or without a screenshot
    long long shotFrames = 0;        // of them, frames that also drew a screenshot
    double meanFrameMs = 0;          // over all `frames`
    double worstFrameMs = 0;         // over all `frames`
    double meanUndrawnFrameMs = 0;   // frames that drew nothing: the simulation's own cost
    double worstUndrawnFrameMs = 0;  // likewise
    double meanShotFrameMs = 0;      // frames that drew a screenshot
    double wallSeconds = 0;          // the whole run
    bool ocean = true;               // the sea was simulated (false too when there was no GL context)
    int stoppedBySignal = 0;         // SIGINT or SIGTERM ended the run early; 0: it ran its length
    int nightfalls() const;
    int daybreaks() const;
};

// How much faster than real time `simulatedSeconds` took `wallSeconds`, e.g. "132x", "2.5x", "0.31x".
std::string RealTimeFactorText(double simulatedSeconds, double wallSeconds);
// "hh:mm:ss" of a clock value in seconds since midnight.
std::string ClockText(double secondsSinceMidnight);
std::string ToJson(const RunReport& report);
// Mean luma (Rec. 601) of RGBA8 pixels, 0..1; 0 for an empty image.
float MeanBrightness(const std::vector<unsigned char>& rgba);

}  // namespace nightshore
