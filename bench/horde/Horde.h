// The horde benchmark's shared bed: the game scene loaded headless, its island navigation mesh with
// building pieces scattered over it, spawn points round the shore, a player walking a loop, and the
// figures each file registers. A file adds a figure with
//
//     static horde::Figure figure("b", "nav update against the raw crowd", [](const horde::Options& o) { ... });
//
// and main runs them in the order of their keys (all, or those given with --figures=bc).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Scene.h"

namespace engine {
class NavMeshWorld;
class Transform;
}  // namespace engine

namespace horde {

struct Options {
    int agents = 500;
    int obstacles = 2000;  // building pieces carved into the mesh before the run
    float seconds = 20;    // simulated per measured run
    float frameSeconds = 1.0f / 60;
    bool smoke = false;  // a short run that only shows the figures can be made
    bool ocean = false;  // the game scene with its sea, as the game loads it (needs OpenGL)
};

// The game scene, loaded once per Island; destroyed with it.
class Island {
public:
    explicit Island(const Options& options);
    ~Island();
    Island(const Island&) = delete;
    Island& operator=(const Island&) = delete;

    engine::Scene& scene() const;
    engine::NavMeshWorld& nav() const;
    engine::Transform& player() const;
    double loadSeconds() const { return _loadSeconds; }  // building and activating the game scene

    // One spawn point on the mesh per agent, evenly round the shore.
    const std::vector<engine::Vector3>& spawns() const { return _spawns; }
    // Where the walking player is `t` seconds into a run (on the mesh, at the capsule's centre).
    engine::Vector3 PlayerAt(float t) const;

private:
    double _loadSeconds = 0;
    std::vector<engine::Vector3> _spawns;
    std::vector<engine::Vector3> _loop;  // the player's walk, one point a second
};

double Mean(const std::vector<double>& v);
double Percentile(std::vector<double> v, double p);  // p in 0..1
double NowSeconds();

struct Figure {
    using Run = std::function<void(const Options&)>;
    Figure(std::string key, std::string title, Run run);
    static std::vector<Figure*>& All();
    std::string key, title;
    Run run;
};

}  // namespace horde
