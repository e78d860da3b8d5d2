/*
 * Stores keys per object path, sorted by time as they are added, and samples a track by finding
 * the two keys around a time and easing between them. Tracks are created only together with a
 * first key, so Sample can rely on at least one.
 */
#include "engine/anim/PoseClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

Pose Pose::Blend(const Pose& a, const Pose& b, float w) {
    if (w <= 0) return a;
    if (w >= 1) return b;
    return {Vector3::Lerp(a.position, b.position, w), Quaternion::Slerp(a.rotation, b.rotation, w),
            Vector3::Lerp(a.scale, b.scale, w)};
}

// The minimum length keeps the divisor of the wrap in Sample above zero.
PoseClip::PoseClip(std::string clipName, float lengthSeconds, bool looping)
    : _name(std::move(clipName)), _length(std::max(lengthSeconds, 1e-3f)), _looping(looping) {}

PoseClip& PoseClip::AddKey(const std::string& path, float time, Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    auto it = std::find_if(_tracks.begin(), _tracks.end(), [&](const PoseTrack& t) { return t.path == path; });
    if (it == _tracks.end()) {
        _tracks.push_back({path, {}});
        it = _tracks.end() - 1;
    }
    PoseKey key{time, position, eulerDegrees, scale};
    // A key with an equal time goes after the existing one, so two keys at the same time inside a
    // track make a hard cut from the first to the second.
    auto at =
        std::upper_bound(it->keys.begin(), it->keys.end(), time, [](float t, const PoseKey& k) { return t < k.time; });
    it->keys.insert(at, key);
    return *this;
}

Pose PoseClip::Sample(size_t track, float time) const {
    const std::vector<PoseKey>& keys = _tracks[track].keys;
    // With a length of 1, time 2.25 samples 0.25. Nothing blends the last key into the first, so a
    // seamless loop needs matching poses at both ends.
    if (_looping) time = std::fmod(std::max(time, 0.0f), _length);
    auto pose = [](const PoseKey& k) { return Pose{k.position, Quaternion::Euler(k.eulerDegrees), k.scale}; };
    if (keys.size() == 1 || time <= keys.front().time) return pose(keys.front());
    if (time >= keys.back().time) return pose(keys.back());
    // The returns above leave a time strictly between the first and last key, so next has a key
    // before it and is not the end.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const PoseKey& k) { return t < k.time; });
    const PoseKey& b = *next;
    const PoseKey& a = *(next - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1;
    u = u * u * (3 - 2 * u);
    return Pose::Blend(pose(a), pose(b), u);
}

}  // namespace engine
