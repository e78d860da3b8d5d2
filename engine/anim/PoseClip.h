// A procedural pose clip: keyframed local transforms of an object and its descendants, sampled at a
// time and blended with other clips by the Animator. Clips are assets shared by pointer (the same
// clip serves every copy of a gun); they are built in code, not loaded.
//
//     auto kick = std::make_shared<PoseClip>("Fire", 0.12f);
//     kick->AddKey("", 0.00f, {0.3f, -0.3f, 0.5f});                  // the animated object itself
//     kick->AddKey("", 0.03f, {0.3f, -0.28f, 0.42f}, {-12, 0, 0});    // back and up
//     kick->AddKey("Model/Slide", 0.03f, {0, 0, -0.06f});             // a child by name path
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A local placement: position, rotation, scale.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();

    // a·(1 − w) + b·w; the rotation by shortest-path slerp.
    static Pose Blend(const Pose& a, const Pose& b, float w);
};

struct PoseKey {
    float time = 0;        // seconds from the clip's start
    Vector3 position;      // local, units
    Vector3 eulerDegrees;  // local rotation
    Vector3 scale = Vector3::One();
};

// The keys of one object, in time order. `path` names it below the animated object by child names
// joined with '/'; empty is the animated object itself.
struct PoseTrack {
    std::string path;
    std::vector<PoseKey> keys;
};

class PoseClip {
public:
    PoseClip(std::string clipName, float lengthSeconds, bool looping = false);

    const std::string& name() const { return _name; }
    float length() const { return _length; }  // seconds, > 0
    bool looping() const { return _looping; }
    const std::vector<PoseTrack>& tracks() const { return _tracks; }

    // Adds a key to the track of `path` (made on first use); keys may come in any order.
    PoseClip& AddKey(const std::string& path, float time, Vector3 position, Vector3 eulerDegrees = {},
                     Vector3 scale = Vector3::One());

    // The pose of track `track` at `time` seconds: before the first key the first key's pose, after
    // the last the last's; between two keys eased in and out (smoothstep), so a kick starts and
    // settles without a jolt. A looping clip wraps the time into its length.
    Pose Sample(size_t track, float time) const;

private:
    std::string _name;
    float _length;
    bool _looping;
    std::vector<PoseTrack> _tracks;
};

using PoseClipPtr = std::shared_ptr<const PoseClip>;

}  // namespace engine
