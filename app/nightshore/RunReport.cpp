/*
 * Turns a RunReport into a JSON document, appended piece by piece to a string, and supplies the
 * text formats and the brightness measure that go with it. ToJson passes strings through Quote and
 * floating-point values through Num so that the output stays valid JSON, and renders each nested
 * array to a string before adding it as a field. Nightfall and daybreak totals are not stored but
 * counted from the timeline on request. Nothing is kept between calls.
 */
#include "app/nightshore/RunReport.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>

namespace nightshore {

namespace {

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                // Where char is signed, bytes from 0x80 up would be negative and pass this test
                // without the cast; they must go through unchanged to keep UTF-8 text intact.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// JSON has no NaN or infinity, so those become null. Other values get a fixed number of decimals:
// 0.25 gives 0.250 by default.
std::string Num(double v, int decimals = 3) {
    if (!std::isfinite(v)) return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string Bool(bool b) { return b ? "true" : "false"; }

int Count(const std::vector<TimelineEvent>& t, const char* what) {
    return int(std::count_if(t.begin(), t.end(), [&](const TimelineEvent& e) { return e.what == what; }));
}

}  // namespace

int RunReport::nightfalls() const { return Count(timeline, "nightfall"); }
int RunReport::daybreaks() const { return Count(timeline, "daybreak"); }

// Fractions are dropped, not rounded, and the result is held within one day: 32430.9 gives
// 09:00:30, a negative value 00:00:00 and 86400 gives 23:59:59.
std::string ClockText(double t) {
    long long s = std::clamp<long long>(std::llround(std::floor(t)), 0, 86399);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

// A zero or negative time gives a dash, which also keeps the division away from zero. Decimals
// shrink as the factor grows: 400 s in 3 s is 133.3 and prints as 133x, while below 1 two
// significant digits are kept.
std::string RealTimeFactorText(double simulatedSeconds, double wallSeconds) {
    if (wallSeconds <= 0 || simulatedSeconds <= 0) return "-";
    const double factor = simulatedSeconds / wallSeconds;
    char text[32];
    std::snprintf(text, sizeof text, factor >= 10 ? "%.0fx" : factor >= 1 ? "%.1fx" : "%.2gx", factor);
    return text;
}

std::string ToJson(const RunReport& r) {
    const SurvivalSnapshot& e = r.end;
    std::string j = "{\n";
    // `value` goes in as raw JSON, so the caller must quote strings and render nested objects
    // first. `last` leaves out the comma, which JSON does not allow before a closing brace.
    auto field = [&](const std::string& name, const std::string& value, bool last = false) {
        j += "  " + Quote(name) + ": " + value + (last ? "\n" : ",\n");
    };
    // "alive" while the player plays on, "dead" after the game is over, "absent" with no survival state.
    field("survivalState", Quote(!e.present ? "absent" : e.playerAlive ? "alive" : "dead"));
    field("day", std::to_string(e.day));
    field("time", Num(e.time));
    field("clock", Quote(ClockText(e.time)));
    field("night", Bool(e.night));
    field("health", std::to_string(e.health));
    field("maxHealth", std::to_string(e.maxHealth));
    field("food", Num(e.food, 4));
    field("water", Num(e.water, 4));
    field("killEnemy", std::to_string(e.killEnemy));
    field("buildNum", std::to_string(e.buildNum));
    field("fireNum", std::to_string(e.fireNum));
    field("enemiesSpawned", std::to_string(e.enemiesSpawned));
    field("enemiesAlive", std::to_string(e.enemiesAlive));
    field("enemiesKilled", std::to_string(e.killEnemy));
    field("reloads", std::to_string(e.reloads));
    field("playerAlive", Bool(e.playerAlive));
    const LootCounts& l = r.loot;
    field("loot", "{\"cratesOpened\": " + std::to_string(l.cratesOpened) + ", \"bonusOpens\": " +
                      std::to_string(l.bonusOpens) + ", \"itemsLooted\": " + std::to_string(l.itemsLooted) +
                      ", \"quickBarMoves\": " + std::to_string(l.quickBarMoves) + ", \"discarded\": " +
                      std::to_string(l.discarded) + ", \"catalogueFills\": " + std::to_string(l.catalogueFills) +
                      ", \"roundsLooted\": " + std::to_string(l.roundsLooted) +
                      ", \"gunsLooted\": " + std::to_string(l.gunsLooted) + "}");
    field("rounds", std::to_string(e.rounds));
    field("spareRounds", std::to_string(e.spareRounds));
    field("nightfalls", std::to_string(r.nightfalls()));
    field("daybreaks", std::to_string(r.daybreaks()));
    field("simulatedSeconds", Num(r.simulatedSeconds));
    field("frames", std::to_string(r.frames));
    field("shotFrames", std::to_string(r.shotFrames));
    field("meanFrameMs", Num(r.meanFrameMs, 4));
    field("worstFrameMs", Num(r.worstFrameMs, 4));
    field("meanUndrawnFrameMs", Num(r.meanUndrawnFrameMs, 4));
    field("worstUndrawnFrameMs", Num(r.worstUndrawnFrameMs, 4));
    field("meanShotFrameMs", Num(r.meanShotFrameMs, 2));
    field("wallSeconds", Num(r.wallSeconds));
    field("ocean", Bool(r.ocean));
    // Empty when no signal ended the run; signals other than these two are given by number.
    field("stoppedBy", Quote(r.stoppedBySignal == SIGINT    ? "SIGINT"
                             : r.stoppedBySignal == SIGTERM ? "SIGTERM"
                             : r.stoppedBySignal            ? "signal " + std::to_string(r.stoppedBySignal)
                                                            : ""));

    std::string t = "[";
    for (size_t i = 0; i < r.timeline.size(); ++i) {
        const TimelineEvent& ev = r.timeline[i];
        // The comma precedes each entry but the first, so none trails; an empty timeline becomes
        // [].
        t += std::string(i ? ",\n" : "\n") + "    {\"realSeconds\": " + Num(ev.realSeconds) +
             ", \"event\": " + Quote(ev.what) + ", \"day\": " + std::to_string(ev.day) +
             ", \"clock\": " + Quote(ClockText(ev.time)) + "}";
    }
    t += r.timeline.empty() ? "]" : "\n  ]";
    field("timeline", t);

    std::string n = "[";
    for (size_t i = 0; i < r.nights.size(); ++i) {
        const NightRecord& night = r.nights[i];
        // A negative first contact means no enemy came near; null keeps it from being read as a
        // time.
        n += std::string(i ? ",\n" : "\n") + "    {\"day\": " + std::to_string(night.day) +
             ", \"nightfallSeconds\": " + Num(night.nightfallSeconds, 1) + ", \"firstContactSeconds\": " +
             (night.firstContactSeconds < 0 ? "null" : Num(night.firstContactSeconds, 2)) +
             ", \"spawned\": " + std::to_string(night.spawned) + ", \"killed\": " + std::to_string(night.killed) +
             ", \"roundsAtNightfall\": " + std::to_string(night.roundsAtNightfall) +
             ", \"fewestRounds\": " + std::to_string(night.fewestRounds) +
             ", \"roundsAtEnd\": " + std::to_string(night.roundsAtEnd) + ", \"survived\": " + Bool(night.survived) +
             ", \"fell\": " + Bool(night.fell) + "}";
    }
    n += r.nights.empty() ? "]" : "\n  ]";
    field("nights", n);

    std::string s = "[";
    for (size_t i = 0; i < r.screenshots.size(); ++i) {
        const Screenshot& sh = r.screenshots[i];
        s += std::string(i ? ",\n" : "\n") + "    {\"file\": " + Quote(sh.path) +
             ", \"realSeconds\": " + Num(sh.realSeconds) + ", \"day\": " + std::to_string(sh.day) +
             ", \"clock\": " + Quote(ClockText(sh.time)) + ", \"brightness\": " + Num(sh.brightness, 4) + "}";
    }
    s += r.screenshots.empty() ? "]" : "\n  ]";
    // A field added after this one must take over the `last` flag.
    field("screenshots", s, true);
    return j + "}\n";
}

// The weights add up to 1, so white gives 1 and a pure red pixel 0.299. Alpha is ignored, as are
// bytes left over after the last whole pixel.
float MeanBrightness(const std::vector<unsigned char>& rgba) {
    size_t pixels = rgba.size() / 4;
    if (pixels == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned char* p = &rgba[i * 4];
        sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    }
    return float(sum / (255.0 * double(pixels)));
}

}  // namespace nightshore
