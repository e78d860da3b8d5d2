// Many copies of one mesh in one draw call. A module that draws crowds (the vertex-animation player
// for the enemies) fills one batch per mesh and material every frame: for each copy, its placement
// and four floats of its own. The renderer draws each non-empty batch with glDrawElementsInstanced
// after the opaque mesh renderers.
//
// What the shader sees, besides the uniforms every Lit draw gets (see engine/render/shaders/Lit.glsl):
//   attributes 0..3      the mesh's vertex (position, normal, colour, uv)
//   attributes 4, 5, 6   rows 0, 1, 2 of the copy's object-to-world matrix (row 3 is 0 0 0 1)
//   attribute 7          the copy's four floats (`data`)
//   u_Data               the batch's data texture (sampler2D, RGBA32F), when it has one
//   u_Night              0..1, how far the night has come (0 by day)
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/DataTexture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"

namespace engine {

class InstancedBatch {
public:
    static constexpr int FLOATS_PER_INSTANCE = 16;

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;  // null: the built-in Lit (which ignores the instance data)
    std::shared_ptr<DataTexture> data;   // optional, bound as u_Data
    // World sphere that holds every copy this frame; a batch wholly outside the view is skipped.
    Vector3 boundsCenter;
    float boundsRadius = 0;

    // Filling, once a frame: Clear, then one Add per copy. Capacity is kept, so steady play
    // allocates nothing.
    void Clear() { _instances.clear(); }
    void Add(const Matrix4x4& objectToWorld, Vector4 data);
    int count() const { return int(_instances.size() / FLOATS_PER_INSTANCE); }
    const std::vector<float>& instances() const { return _instances; }

    ~InstancedBatch();

    // Renderer side (GL context current): uploads this frame's copies; returns the buffer name.
    uint32_t UploadInstances() const;

private:
    std::vector<float> _instances;
    mutable uint32_t _buffer = 0;
    mutable uint64_t _bufferGeneration = 0;
    mutable size_t _bufferBytes = 0;
};

// The scene's batches, in the order they were made.
class InstancedDraws final : public SceneSystem {
public:
    explicit InstancedDraws(Scene&) {}
    // A new empty batch, owned by this system; the reference stays valid as long as the scene.
    InstancedBatch& AddBatch();
    const std::vector<std::unique_ptr<InstancedBatch>>& batches() const { return _batches; }

private:
    std::vector<std::unique_ptr<InstancedBatch>> _batches;
};

}  // namespace engine
