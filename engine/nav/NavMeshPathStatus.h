// How far an agent's path takes it toward its destination.
#pragma once

namespace engine {

enum class NavMeshPathStatus {
    PathComplete = 0,  // the path ends at the destination
    PathPartial = 1,   // the path ends at the reachable point nearest the destination (e.g. walled in)
    PathInvalid = 2,   // no path: no destination, or the agent or its destination is off the mesh
};

}  // namespace engine
