/*
 * Keeps the list of players in play and refills the batches from it on each late step. Batches are
 * emptied first; then each player advances and, if it has a set and a clip, adds its matrix and
 * rows to its set's batch and widens a box of origins. The boxes become bounding spheres last. Add
 * and Remove keep each player's _slot equal to its index in the list.
 */
#include "engine/anim/VertexAnimationSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/VertexAnimator.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr float FAR = 1e30f;
}

void VertexAnimationSystem::Add(VertexAnimator& player) {
    if (player._slot >= 0) return;
    player._slot = int(_players.size());
    _players.push_back(&player);
}

void VertexAnimationSystem::Remove(VertexAnimator& player) {
    int slot = player._slot;
    // The pointer check ignores a player whose slot belongs to another system's list.
    if (slot < 0 || slot >= int(_players.size()) || _players[size_t(slot)] != &player) return;
    VertexAnimator* last = _players.back();
    // The last player fills the gap, so removal needs no shifting but changes the order.
    _players[size_t(slot)] = last;
    last->_slot = slot;
    _players.pop_back();
    // Comes after the move: when the player is itself the last, `last->_slot = slot` has just
    // written to this same field.
    player._slot = -1;
}

InstancedBatch& VertexAnimationSystem::BatchFor(const VertexAnimationSet& set) {
    for (SetBatch& b : _batches)
        if (b.set == &set) return *b.batch;
    InstancedBatch& batch = _scene.System<InstancedDraws>().AddBatch();
    batch.mesh = set.mesh;
    batch.material = set.material;
    batch.data = set.frames;
    _batches.push_back({&set, &batch, Vector3(FAR, FAR, FAR), Vector3(-FAR, -FAR, -FAR), 0});
    return batch;
}

const InstancedBatch* VertexAnimationSystem::BatchOf(const VertexAnimationSet* set) const {
    for (const SetBatch& b : _batches)
        if (b.set == set) return b.batch;
    return nullptr;
}

void VertexAnimationSystem::LateFrame(float dt) {
    for (SetBatch& b : _batches) {
        b.batch->Clear();
        b.lo = Vector3(FAR, FAR, FAR);
        b.hi = Vector3(-FAR, -FAR, -FAR);
        b.scale = 0;
    }
    // Figures of one set come one after another as a rule, so the last batch used is tried first.
    SetBatch* current = nullptr;
    for (VertexAnimator* player : _players) {
        player->Advance(dt);
        const VertexAnimationSet* set = player->animations.get();
        if (!set || player->currentClip() < 0) continue;
        if (!current || current->set != set) {
            BatchFor(*set);
            // BatchFor may have grown _batches and moved its entries, so the pointer is looked up
            // afresh.
            current = nullptr;
            for (SetBatch& b : _batches)
                if (b.set == set) current = &b;
        }
        const Transform* t = player->transform();
        Matrix4x4 placement = t->LocalToWorldMatrix();
        VertexAnimationFrame f = player->CurrentFrame();
        current->batch->Add(placement, {float(f.frameA), float(f.frameB), f.blend, 0});
        Vector3 p = placement.MultiplyPoint3x4(Vector3::Zero()), s = t->LossyScale();
        current->lo = {std::min(current->lo.x, p.x), std::min(current->lo.y, p.y), std::min(current->lo.z, p.z)};
        current->hi = {std::max(current->hi.x, p.x), std::max(current->hi.y, p.y), std::max(current->hi.z, p.z)};
        current->scale = std::max({current->scale, std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    // A sphere round every copy of the set, for the renderer's view test.
    for (SetBatch& b : _batches) {
        // With no copies the box is still inside out (lo above hi) and gives no usable sphere.
        if (b.batch->count() == 0) {
            b.batch->boundsRadius = 0;
            continue;
        }
        b.batch->boundsCenter = (b.lo + b.hi) * 0.5f;
        // Half the box's diagonal reaches the origins, and the scaled set radius covers the figure
        // round each: a diagonal of 10, radius 2 and scale 1.5 give 5 + 3 = 8.
        b.batch->boundsRadius = (b.hi - b.lo).Magnitude() * 0.5f + b.set->radius * b.scale;
    }
}

}  // namespace engine
