// Baked vertex animation: a mesh in its bind pose and, for every frame of every clip, the position
// of each of its vertices, stored as one row of a float texture (row = frame, column = vertex). A
// shader moves each vertex to its place in the frame it is told, so a crowd of animated figures
// costs the CPU nothing per vertex and draws as one instanced call (see VertexAnimator).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DataTexture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

struct VertexAnimationClip {
    std::string name;
    int firstFrame = 0;    // row of its first frame in `frames`
    int frameCount = 1;    // >= 1
    float frameRate = 30;  // frames per second
    bool loop = false;     // loops wrap from the last frame to the first; others hold the last
    float length() const { return float(frameCount - (loop ? 0 : 1)) / frameRate; }  // seconds
};

// Which two baked rows to draw and how far between them.
struct VertexAnimationFrame {
    int frameA = 0, frameB = 0;  // rows of `frames`
    float blend = 0;             // 0: frameA .. 1: frameB
};

class VertexAnimationSet {
public:
    std::string name;
    std::shared_ptr<Mesh> mesh;              // bind pose, with the colours and uvs every frame keeps
    std::shared_ptr<DataTexture> frames;     // width = vertex count, height = every clip's frames
    std::shared_ptr<Material> material;      // a shader that reads u_Data (VertexAnimated by default)
    std::vector<VertexAnimationClip> clips;  // by index, as the animator plays them
    float radius = 0;                        // furthest any vertex gets from the origin in any frame, units

    int clipCount() const { return int(clips.size()); }
    // The rows to draw for `clip` played for `seconds` (clip index in range).
    VertexAnimationFrame Sample(int clip, float seconds) const;
};

}  // namespace engine
