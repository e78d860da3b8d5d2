#include "app/nightshore/SoakWatch.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace nightshore {

namespace {
bool Finite(float v) { return std::isfinite(v); }
}  // namespace

SoakWatch::SoakWatch() {
    _subscription = engine::Log::Subscribe([this](const std::string& message, const std::string&,
                                                  engine::LogType type) {
        if (type == engine::LogType::Error || type == engine::LogType::Exception || type == engine::LogType::Assert) {
            if (_errorLines++ == 0) _firstError = message;
        }
    });
}

SoakWatch::~SoakWatch() { engine::Log::Unsubscribe(_subscription); }

void SoakWatch::AfterFrame(engine::Scene* scene, double simulatedSeconds) {
    if (simulatedSeconds + 1e-9 < _nextSample) return;
    _nextSample += DAY_SECONDS;
    if (scene) _badTransforms += CountBadTransforms(*scene);
    _dailyRssMb.push_back(CurrentRssMb());
}

int SoakWatch::CountBadTransforms(engine::Scene& scene) {
    int bad = 0;
    for (engine::Transform* root : scene.RootTransforms())
        root->VisitDepthFirst([&bad](engine::Transform& t) {
            engine::Vector3 p = t.LocalPosition(), s = t.LocalScale();
            engine::Quaternion q = t.LocalRotation();
            if (!Finite(p.x) || !Finite(p.y) || !Finite(p.z) || !Finite(s.x) || !Finite(s.y) || !Finite(s.z) ||
                !Finite(q.x) || !Finite(q.y) || !Finite(q.z) || !Finite(q.w))
                ++bad;
            return true;
        });
    return bad;
}

double SoakWatch::CurrentRssMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double SoakWatch::peakRssMb() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The kernel's high-water mark and the daily samples count pages slightly differently; the
    // larger is the honest peak.
    double peak = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    for (double mb : _dailyRssMb) peak = std::max(peak, mb);
    return peak;
}

bool SoakWatch::Passed(bool checkMemory) const {
    if (_errorLines > 0 || _badTransforms > 0) return false;
    if (!checkMemory) return true;
    if (peakRssMb() >= RSS_LIMIT_MB) return false;
    if (int(_dailyRssMb.size()) > GROWTH_FROM_DAY) {
        const double from = _dailyRssMb[GROWTH_FROM_DAY - 1];
        const double to = _dailyRssMb.back();
        if (to > from + GROWTH_TOLERANCE_MB) return false;
    }
    return true;
}

std::string SoakWatch::Summary() const {
    char line[256];
    const int days = int(_dailyRssMb.size());
    std::snprintf(line, sizeof line, "Soak: %d game days, %d error lines, %d non-finite transforms, peak RSS %.1f MB",
                  days, _errorLines, _badTransforms, peakRssMb());
    std::string out = line;
    if (days > GROWTH_FROM_DAY) {
        std::snprintf(line, sizeof line, ", RSS %.1f MB at day %d and %.1f MB at day %d",
                      _dailyRssMb[GROWTH_FROM_DAY - 1], GROWTH_FROM_DAY, _dailyRssMb.back(), days);
        out += line;
    }
    if (_errorLines > 0) out += "; first error: " + _firstError;
    return out;
}

}  // namespace nightshore
