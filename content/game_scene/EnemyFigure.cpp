/*
 * Builds the enemy's mesh from tapered boxes, poses a small rig with formulas of time, and bakes
 * both into a set of vertex-animation clips. Each box is tied to a single bone, so limbs move as
 * rigid pieces. The mesh, the rig and the pose functions meet only through the Bone numbers, and
 * the clip functions only through the table in Bake. Everything runs on the first call of
 * EnemyAnimations, and later calls return the same set.
 */
#include "content/game_scene/EnemyFigure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/VertexAnimationBaker.h"
#include "engine/render/Shader.h"

namespace content {

using namespace engine;

namespace {

// EYES is used twice: as the eye boxes' vertex colour and as the material's emission colour.
const Color SKIN(0.45f, 0.52f, 0.40f), SHIRT(0.38f, 0.17f, 0.14f), TROUSERS(0.20f, 0.22f, 0.30f),
    BOOTS(0.16f, 0.13f, 0.11f), EYES(1.0f, 0.30f, 0.10f);

// The order is that of the Add calls in BuildRig: these numbers serve as parent indices there, as
// bone indices of the vertices and as places in a pose. A bone added to one list alone would shift
// the ones after it.
enum Bone { HIPS, CHEST, HEAD, ARM_L, FOREARM_L, ARM_R, FOREARM_R, THIGH_L, SHIN_L, THIGH_R, SHIN_R, BONE_COUNT };

// Positions, colours, uvs and bones run in parallel, one entry for each vertex, while indices
// holds three entries a triangle.
struct Figure {
    std::vector<Vector3> positions;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;  // uv.x = 1: glows
    std::vector<uint32_t> indices;
    std::vector<int> bones;

    // A box tapering from a `bottom` (width x, depth z) rectangle at y0 to a `top` one at y1,
    // centred on (x, z) + a forward shift of the top by `lean` units.
    void Block(int bone, float x, float z, float y0, float y1, Vector2 bottom, Vector2 top, Color color, float lean = 0,
               bool glow = false) {
        // Taken before the eight corners are pushed, so the face table's 0 to 7 land on this
        // block's own vertices; the second block starts at 8.
        uint32_t base = uint32_t(positions.size());
        for (int level = 0; level < 2; ++level) {
            float y = level ? y1 : y0;
            Vector2 half = (level ? top : bottom) * 0.5f;
            float dz = level ? lean : 0;
            // The corners go round the rectangle as (-x, -z), (+x, -z), (+x, +z), (-x, +z), the
            // order the face table counts on.
            for (int corner = 0; corner < 4; ++corner) {
                float sx = (corner == 1 || corner == 2) ? 1.0f : -1.0f;
                float sz = corner >= 2 ? 1.0f : -1.0f;
                // Only the top shifts by the lean: the chest, 0.22 deep below and 0.28 above with
                // a lean of 0.04, spans z -0.11 to 0.11 at the bottom and -0.10 to 0.18 at the
                // top.
                positions.push_back({x + sx * half.x, y, z + dz + sz * half.y});
                colors.push_back(color);
                uvs.push_back({glow ? 1.0f : 0.0f, 0});
                bones.push_back(bone);
            }
        }
        // Corners 0..3 round the bottom, 4..7 round the top.
        const uint32_t faces[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}, {0, 4, 5}, {0, 5, 1},
                                       {1, 5, 6}, {1, 6, 2}, {2, 6, 7}, {2, 7, 3}, {3, 7, 4}, {3, 4, 0}};
        // The table winds all twelve triangles the same way round as seen from outside, which
        // holds while y1 is above y0; swapped heights would turn the box inside out.
        for (auto& f : faces)
            for (uint32_t i : f) indices.push_back(base + i);
    }
};

// Joints are given in the figure's own space, not relative to their parents: the chest stands at
// 1.05, not 0.07 above the hips. They have to follow the boxes in BuildFigure, or limbs would turn
// about points away from their ends.
Rig BuildRig() {
    Rig rig;
    rig.Add("hips", -1, {0, 0.98f, 0});
    rig.Add("chest", HIPS, {0, 1.05f, 0});
    rig.Add("head", CHEST, {0, 1.56f, 0.03f});
    rig.Add("arm.L", CHEST, {-0.29f, 1.48f, 0});
    rig.Add("forearm.L", ARM_L, {-0.30f, 1.17f, 0});
    rig.Add("arm.R", CHEST, {0.29f, 1.48f, 0});
    rig.Add("forearm.R", ARM_R, {0.30f, 1.17f, 0});
    rig.Add("thigh.L", HIPS, {-0.11f, 0.95f, 0});
    rig.Add("shin.L", THIGH_L, {-0.11f, 0.50f, 0});
    rig.Add("thigh.R", HIPS, {0.11f, 0.95f, 0});
    rig.Add("shin.R", THIGH_R, {0.11f, 0.50f, 0});
    return rig;
}

// Neighbouring boxes overlap a little at the joints, such as the shin reaching 0.51 while the
// thigh starts at 0.50, so that a bend does not open a gap at once.
Figure BuildFigure() {
    Figure f;
    f.Block(HIPS, 0, 0, 0.88f, 1.06f, {0.36f, 0.22f}, {0.38f, 0.22f}, TROUSERS);
    f.Block(CHEST, 0, 0, 1.05f, 1.54f, {0.38f, 0.22f}, {0.50f, 0.28f}, SHIRT, 0.04f);
    f.Block(CHEST, 0, 0.05f, 1.50f, 1.58f, {0.16f, 0.14f}, {0.14f, 0.12f}, SKIN);  // neck
    f.Block(HEAD, 0, 0.06f, 1.57f, 1.86f, {0.22f, 0.24f}, {0.26f, 0.27f}, SKIN, 0.01f);
    f.Block(HEAD, 0, 0.17f, 1.60f, 1.66f, {0.18f, 0.06f}, {0.20f, 0.06f}, SKIN);  // jaw
    for (float side : {-1.0f, 1.0f}) {
        // The eyes' front lies at z 0.205, about 0.01 ahead of the tapering face at that height;
        // set further back they would sink into the head.
        f.Block(HEAD, side * 0.065f, 0.195f, 1.71f, 1.76f, {0.06f, 0.02f}, {0.07f, 0.02f}, EYES, 0, true);
        int arm = side < 0 ? ARM_L : ARM_R, forearm = side < 0 ? FOREARM_L : FOREARM_R;
        int thigh = side < 0 ? THIGH_L : THIGH_R, shin = side < 0 ? SHIN_L : SHIN_R;
        f.Block(arm, side * 0.30f, 0, 1.16f, 1.52f, {0.10f, 0.10f}, {0.14f, 0.14f}, SHIRT);
        f.Block(forearm, side * 0.30f, 0, 0.90f, 1.18f, {0.08f, 0.08f}, {0.10f, 0.10f}, SKIN);
        f.Block(forearm, side * 0.30f, 0.01f, 0.78f, 0.91f, {0.06f, 0.12f}, {0.10f, 0.10f}, SKIN);  // hand
        f.Block(thigh, side * 0.11f, 0, 0.50f, 0.97f, {0.13f, 0.14f}, {0.17f, 0.18f}, TROUSERS);
        f.Block(shin, side * 0.11f, 0, 0.07f, 0.51f, {0.11f, 0.12f}, {0.13f, 0.14f}, TROUSERS);
        f.Block(shin, side * 0.11f, 0.05f, 0.0f, 0.09f, {0.12f, 0.26f}, {0.12f, 0.22f}, BOOTS);
    }
    return f;
}

Quaternion Pitch(float degrees) { return Quaternion::Euler(degrees, 0, 0); }
Quaternion PitchRoll(float pitch, float roll) { return Quaternion::Euler(pitch, 0, roll); }
// Clamping makes this 0 before a phase begins and 1 after it ends, so the clips can add up phases
// without testing which one is running. A quarter of the way in gives about 0.16.
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
constexpr float TAU = 6.2831853f;

// Negative pitch swings a limb forward (a hanging arm reaches ahead at -90) and leans the body on.
void Idle(float t, RigPose& p) {
    // A whole breath fills the 2 s clip, while the head's roll takes half a wave, from 0 to 6
    // degrees and back to 0; both therefore meet their start when the clip loops.
    float breath = std::sin(t / 2.0f * TAU);
    p.bones[CHEST] = Pitch(12 + 2 * breath);
    p.bones[HEAD] = PitchRoll(8 - 3 * breath, 6 * std::sin(t / 2.0f * TAU * 0.5f));
    p.bones[ARM_L] = PitchRoll(-20 - 4 * breath, -6);
    p.bones[ARM_R] = PitchRoll(-16 + 4 * breath, 6);
    p.bones[FOREARM_L] = p.bones[FOREARM_R] = Pitch(-25);
    p.bones[THIGH_L] = Pitch(-4);
    p.bones[THIGH_R] = Pitch(6);
    p.bones[SHIN_L] = Pitch(8);
    p.rootOffset = {0, -0.01f * (1 + breath), 0};
}

// One stride cycle of `period` seconds; `stride` the leg swing in degrees, `reach` the arms'.
void Stride(float t, float period, float stride, float reach, float lean, float bob, RigPose& p) {
    // The period has to equal the clip's length in Bake, or the cycle would be cut short and jump
    // at the loop.
    float phase = t / period * TAU;
    float s = std::sin(phase), c = std::cos(phase);
    p.bones[HIPS] = Quaternion::Euler(0, 8 * s, 0);
    p.bones[CHEST] = Quaternion::Euler(lean, -10 * s, 0);
    p.bones[HEAD] = Pitch(-lean * 0.6f);
    p.bones[THIGH_L] = Pitch(-stride * s);
    p.bones[THIGH_R] = Pitch(stride * s);
    // The knee bends while the leg swings forward (thigh moving from back to front).
    p.bones[SHIN_L] = Pitch(stride * 1.4f * std::max(0.0f, c) + 8);
    // The right leg is half a cycle behind, hence the opposite sign. In the run the knee bends by
    // up to 42 * 1.4 + 8 = 66.8 degrees, and the 8 keeps it from ever being quite straight.
    p.bones[SHIN_R] = Pitch(stride * 1.4f * std::max(0.0f, -c) + 8);
    p.bones[ARM_L] = PitchRoll(-reach + 10 * s, -8);
    p.bones[ARM_R] = PitchRoll(-reach - 10 * s, 8);
    p.bones[FOREARM_L] = p.bones[FOREARM_R] = Pitch(-15);
    // The absolute value gives two rises a cycle, one for each step; taking off half the bob
    // centres them, so the run moves between -0.035 and 0.035.
    p.rootOffset = {0, bob * std::fabs(std::sin(phase)) - bob * 0.5f, 0};
}

void Walk(float t, RigPose& p) { Stride(t, 1.2f, 24, 70, 14, 0.03f, p); }
void Run(float t, RigPose& p) { Stride(t, 0.5f, 42, 80, 24, 0.07f, p); }

// Both arms over the head by 0.3 s, down on the target at 0.5 s (when the blow lands), held, then
// back to the chase pose by 1.2 s.
void Strike(float t, RigPose& p) {
    // Each phase stays at 1 once over, so later ones build on it. Between 0.5 and 0.8 s the first
    // two are 1 and the last is 0, which holds the struck pose.
    float raise = Ease(t / 0.3f), slam = Ease((t - 0.3f) / 0.2f), recover = Ease((t - 0.8f) / 0.4f);
    float arm = -80 - 80 * raise + 130 * slam + 0 * recover;  // -80 reach, -160 overhead, -30 struck
    arm = arm + (-80 - arm) * recover;
    // The lean goes from 24 up to 4 with the arms raised, down to 40 at the blow, then back to 24,
    // the run's own lean.
    float lean = 24 - 20 * raise + 36 * slam;
    lean = lean + (24 - lean) * recover;
    p.bones[CHEST] = Pitch(lean);
    p.bones[HEAD] = Pitch(-lean * 0.5f);
    p.bones[ARM_L] = PitchRoll(arm, -10);
    p.bones[ARM_R] = PitchRoll(arm, 10);
    p.bones[FOREARM_L] = p.bones[FOREARM_R] = Pitch(-30 + 20 * slam * (1 - recover));
    p.bones[THIGH_L] = Pitch(-20);
    p.bones[THIGH_R] = Pitch(15);
    p.bones[SHIN_L] = Pitch(20);
    p.bones[SHIN_R] = Pitch(10);
    p.rootOffset = {0, -0.05f * slam * (1 - recover), 0};
}

// The knees give first, then the body topples backwards faster and faster and lands on its back
// with a small bounce; the last frame holds.
void Death(float t, RigPose& p) {
    float buckle = Ease(t / 0.35f);
    // The fall overlaps the buckling, from 0.15 to 0.8 s. Halfway, at 0.475 s, its square is 0.25,
    // so the body has turned only 21.5 of its 86 degrees.
    float fallT = std::clamp((t - 0.15f) / 0.65f, 0.0f, 1.0f);
    float fall = fallT * fallT;  // accelerating
    // Starts once the fall is complete and lasts 0.3 s; at its peak, 0.95 s, the body has come
    // back up to about 79 degrees, and from 1.1 s it lies still.
    float bounce = t > 0.8f ? std::sin(std::min((t - 0.8f) / 0.3f, 1.0f) * 3.14159f) * 0.08f : 0;
    p.rootRotation = Pitch(-86 * (fall - bounce * (t > 0.8f ? 1.0f : 0.0f)));
    // The drop from the knees fades as the fall takes over: it is about 0.26 units at 0.35 s, and
    // the root ends 0.12 up and 0.15 back.
    p.rootOffset = {0, 0.12f * fall - 0.3f * buckle * (1 - fall), -0.15f * fall};
    p.bones[THIGH_L] = Pitch(-40 * buckle * (1 - 0.7f * fall));
    p.bones[THIGH_R] = Pitch(-30 * buckle * (1 - 0.7f * fall));
    p.bones[SHIN_L] = Pitch(60 * buckle * (1 - 0.6f * fall));
    p.bones[SHIN_R] = Pitch(50 * buckle * (1 - 0.6f * fall));
    p.bones[CHEST] = Pitch(20 - 30 * fall);
    p.bones[HEAD] = Pitch(-10 - 25 * fall);
    p.bones[ARM_L] = PitchRoll(-60 + 60 * fall, -20 - 50 * fall);  // flung out flat on the ground
    p.bones[ARM_R] = PitchRoll(-50 + 55 * fall, 20 + 60 * fall);
    p.bones[FOREARM_L] = p.bones[FOREARM_R] = Pitch(-20);
}

std::shared_ptr<const VertexAnimationSet> Bake() {
    Figure f = BuildFigure();
    auto mesh = std::make_shared<Mesh>("Enemy figure");
    mesh->SetVertices(std::move(f.positions));
    mesh->SetColors(std::move(f.colors));
    mesh->SetUVs(std::move(f.uvs));
    mesh->SetTriangles(std::move(f.indices));

    auto material = std::make_shared<Material>(Shader::Find("engine/anim/shaders/VertexAnimated"), "Enemy");
    material->SetColor("_EmissionColor", EYES);
    material->SetColor("_RimColor", Color(0.50f, 0.80f, 0.70f, 1));

    // A clip's place here is its ENEMY_CLIP_ number, by which the enemy plays it, so a new clip
    // belongs at the end.
    std::vector<ClipRecipe> clips = {
        {"idle", 2.0f, 15, true, Idle},      {"walk", 1.2f, 20, true, Walk},    {"run", 0.5f, 30, true, Run},
        {"strike", 1.2f, 25, false, Strike}, {"death", 1.3f, 20, false, Death},
    };
    // The bone list goes along with the mesh because its entries match the vertices by position;
    // it is the one list of the figure not moved away above.
    return VertexAnimationBaker::Bake("Enemy", std::move(mesh), f.bones, BuildRig(), clips, std::move(material));
}

}  // namespace

// The set is baked inside the static's initialiser, so simultaneous first callers wait for one
// bake, and the static's own reference keeps it alive when no enemy is left.
std::shared_ptr<const VertexAnimationSet> EnemyAnimations() {
    static const std::shared_ptr<const VertexAnimationSet> baked = Bake();
    return baked;
}

}  // namespace content
