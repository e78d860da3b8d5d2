/*
 * Poses a rigid-skinned mesh at each frame of each clip and stores the resulting vertex positions
 * in a texture, one column per vertex and one row per frame. Bake checks its input first, then
 * lays the clips out one after another as row ranges, and finally fills the rows by running each
 * recipe. Bad input is logged and gives null before any set is made.
 */
#include "engine/anim/VertexAnimationBaker.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {
Matrix4x4 Translation(Vector3 t) { return Matrix4x4::TRS(t, Quaternion::Identity(), Vector3::One()); }
Matrix4x4 Rotation(Quaternion q) { return Matrix4x4::TRS(Vector3::Zero(), q, Vector3::One()); }
}  // namespace

std::shared_ptr<VertexAnimationSet> VertexAnimationBaker::Bake(std::string name, std::shared_ptr<Mesh> bindMesh,
                                                               const std::vector<int>& boneOfVertex, const Rig& rig,
                                                               const std::vector<ClipRecipe>& recipes,
                                                               std::shared_ptr<Material> material) {
    const std::string what = "VertexAnimationBaker '" + name + "': ";
    if (!bindMesh || bindMesh->vertexCount() == 0 || recipes.empty()) {
        Log::Error(what + "needs a mesh with vertices and at least one clip");
        return nullptr;
    }
    const int vertexCount = bindMesh->vertexCount();
    const int boneCount = int(rig.bones.size());
    if (int(boneOfVertex.size()) != vertexCount) {
        Log::Error(what + std::to_string(boneOfVertex.size()) + " bone indices for " + std::to_string(vertexCount) +
                   " vertices");
        return nullptr;
    }
    // Parents must come first because the bone loop below reads the parent's matrix from the same
    // pass. A negative parent marks a root bone.
    for (int i = 0; i < boneCount; ++i)
        if (rig.bones[size_t(i)].parent >= i) {
            Log::Error(what + "bone '" + rig.bones[size_t(i)].name + "' has a parent that is not an earlier bone");
            return nullptr;
        }
    // Each vertex follows exactly one bone. Since the mesh has vertices, this also rejects a rig
    // without bones.
    for (int b : boneOfVertex)
        if (b < 0 || b >= boneCount) {
            Log::Error(what + "a vertex follows bone " + std::to_string(b) + " of " + std::to_string(boneCount));
            return nullptr;
        }

    auto set = std::make_shared<VertexAnimationSet>();
    set->name = name;
    set->mesh = std::move(bindMesh);
    int totalFrames = 0;
    for (const ClipRecipe& r : recipes) {
        VertexAnimationClip clip;
        clip.name = r.name;
        clip.loop = r.loop;
        clip.frameRate = std::max(r.frameRate, 1.0f);
        // Half a second at 30 frames a second gives 15 steps: a loop stores 15 frames, at 0 to
        // 14/30 s, as its end is its start again, while a held clip stores 16, the last at 0.5 s.
        // Even a clip of zero length gets one step.
        int steps = std::max(1, int(std::lround(std::max(r.seconds, 0.0f) * clip.frameRate)));
        clip.frameCount = r.loop ? steps : steps + 1;  // a held clip keeps its end pose as a frame
        // Rows are handed out in recipe order, so clip c matches recipe c, which the baking loop
        // relies on.
        clip.firstFrame = totalFrames;
        totalFrames += clip.frameCount;
        set->clips.push_back(clip);
    }
    set->frames = std::make_shared<DataTexture>(vertexCount, totalFrames, name + " frames");

    const std::vector<Vector3>& rest = set->mesh->vertices();
    RigPose pose;
    std::vector<Matrix4x4> world(static_cast<size_t>(boneCount));
    float radiusSquared = 0;
    for (size_t c = 0; c < recipes.size(); ++c) {
        const VertexAnimationClip& clip = set->clips[c];
        for (int f = 0; f < clip.frameCount; ++f) {
            // Resetting before each frame means a recipe sets only what it moves, and nothing
            // carries over from the previous frame or clip. A recipe without a pose function bakes
            // the rest pose.
            pose.bones.assign(size_t(boneCount), Quaternion::Identity());
            pose.rootRotation = Quaternion::Identity();
            pose.rootOffset = Vector3::Zero();
            if (recipes[c].pose) recipes[c].pose(float(f) / clip.frameRate, pose);
            Matrix4x4 root = Translation(pose.rootOffset) * Rotation(pose.rootRotation);
            for (int b = 0; b < boneCount; ++b) {
                const Rig::Bone& bone = rig.bones[size_t(b)];
                // Moves the joint to the origin, rotates, and moves it back, so the bone turns
                // about its joint. Joints are in the mesh's own space, not relative to the parent,
                // because the matrices apply directly to rest vertices.
                Matrix4x4 local = Translation(bone.joint) * Rotation(pose.bones[size_t(b)]) * Translation(-bone.joint);
                // The root motion enters only at bones without a parent; the others inherit it
                // through the chain.
                world[size_t(b)] = (bone.parent < 0 ? root : world[size_t(bone.parent)]) * local;
            }
            int row = clip.firstFrame + f;
            for (int v = 0; v < vertexCount; ++v) {
                Vector3 p = world[size_t(boneOfVertex[size_t(v)])].MultiplyPoint3x4(rest[size_t(v)]);
                set->frames->Set(v, row, {p.x, p.y, p.z, 1});
                radiusSquared = std::max(radiusSquared, p.SqrMagnitude());
            }
        }
    }
    // The farthest any vertex gets from the mesh origin in any frame of any clip. Comparing
    // squares leaves a single square root.
    set->radius = std::sqrt(radiusSquared);
    set->material = material ? std::move(material)
                             : std::make_shared<Material>(Shader::Find("engine/anim/shaders/VertexAnimated"), name);
    return set;
}

}  // namespace engine
