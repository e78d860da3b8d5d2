// Food, drink or medicine: a stack of uses. Using one starts a one-second wait on the wait bar (with
// the eating or drinking gesture and sound); when the bar is full the item's health, food and water
// are added to the player's gauges and one use leaves the stack. Selecting another slot during the
// wait hides the bar and drops the use: nothing is added and nothing is taken.
#pragma once

#include "engine/anim/Animator.h"
#include "game/items/Item.h"

namespace game {

class ConsumeItem final : public Item {
    ENGINE_COMPONENT(ConsumeItem)
public:
    ConsumeItem() { itemType = ItemType::Consume; }

    bool _canFire = false;
    float _curInterval = 1;   // seconds since the last use
    float _fireInterval = 1;  // seconds between uses
    int hp = 0;               // health added per use
    float food = 0;           // food added per use, share of the full gauge
    float water = 0;          // water added per use, share of the full gauge
    int curCount = 1;         // uses left
    int maxCount = 1;
    AudioClipPtr useClip;  // chewing or gulping, played as the wait starts

    static constexpr float USE_SECONDS = 1.0f;       // the wait
    static constexpr const char* USE_STATE = "Use";  // the gesture, when it has an animator
    static constexpr const char* EATING_CAPTION = "Eating...";

    void FireBtnEvent() override;
    void SelectItem(Transform* holder) override;
    void Destroy() override;
    Item* InstantiateItem() override;

protected:
    void Awake() override { _animator = GetComponent<Animator>(); }
    void Update() override;

private:
    void Use();

    Ref<Animator> _animator;
};

}  // namespace game
