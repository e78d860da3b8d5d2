// A tool held in the hand with one timed action; the concrete tool sets its interval. Its interval
// timer runs only while it is in hand.
#pragma once

#include "engine/anim/Animator.h"
#include "game/items/Item.h"

namespace game {

class ToolItem : public Item {
public:
    Ref<Animator> _animator;  // on the tool's own object, found when it first runs
    bool _canFire = false;
    float _curInterval = 0;   // seconds since the last action
    float _fireInterval = 0;  // seconds between actions
    AudioClipPtr selectClip;  // played when the tool is taken in hand

    Item* InstantiateItem() override;

protected:
    ToolItem() { itemType = ItemType::Tool; }
    ToolItem(const ToolItem&) = default;

    void Awake() override { _animator = GetComponent<Animator>(); }
    void Update() override;
};

}  // namespace game
