// The on-screen controls of the item in hand. Taking an item in hand switches the control set to
// its category: guns fire, reload and aim; building pieces place and rotate; tools and consumables
// have one action. Every frame the panel looks 3 units along the aim ray for a loot container
// (offered to open) or buildable ground (where the building preview goes), and E held fires, R
// uses. It owns the ammunition text and the reload, which draws rounds from the ammunition stacks
// in the backpack and the quick bar into the gun's magazine. Reached through static operations.
#pragma once

#include <string>

#include "engine/gui/ActionList.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/RegisteredInstance.h"
#include "game/core/UIBase.h"
#include "game/inventory/UseItem.h"
#include "game/items/BulletType.h"
#include "game/items/FireButton.h"
#include "game/items/Item.h"

namespace game {

class UIOperation final : public UIBase, public RegisteredInstance<UIOperation, "UIOperation", "action controls"> {
    ENGINE_COMPONENT(UIOperation)
public:
    static constexpr float REACH = 3.0f;  // units along the aim ray for containers and ground

    void Init() override { _instance = this; }
    void Enable() override {}
    void Disable() override {}

    // Shows the control set for `item` (from quick-bar slot `index`); an empty item hides them.
    static void ShowOperation(int index, Item* item);
    // Hides the controls; nothing is in hand.
    static void HiddenOperation();
    // Records and shows the magazine count.
    static void SetCurBullet(int count);
    // Recounts and shows the reserve of the gun in hand (nothing without a gun in hand).
    static void SetMaxBullet();
    // Completes a reload: moves up to `need` rounds from the stacks into the gun in hand.
    static void SetMaxBullet(int need);
    // The reload request: starts the reload wait, or says there is nothing to load.
    static void CanReplaceBullet();

    // Rounds of `calibre` in the backpack and quick-bar stacks.
    static int CountReserve(BulletType calibre);
    // Takes up to `need` rounds of `calibre` from the stacks, backpack slots from the last to the
    // first, then quick-bar slots from the last to the first; a stack it empties leaves its slot.
    // Returns the rounds taken; `reserve` gets what the stacks hold afterwards.
    static int DrawBullets(BulletType calibre, int need, int& reserve);

    // Action lists of the current set (fire, the three action buttons).
    ActionList<> fireEvent;
    ActionList<> btn1Event;
    ActionList<> btn2Event;
    ActionList<> btn3Event;  // never filled

    // Scene references --------------------------------------------------------------------------
    Ref<Transform> player;          // configured; nothing reads it
    Ref<GameObject> itemOperation;  // the per-item controls; shown while an item is in hand
    Ref<Button> jumpBtn;
    Ref<Button> useBtn;  // opens the container aimed at
    Ref<FireButton> fire1Btn;
    Ref<FireButton> fire2Btn;                 // shown and hidden with itemOperation
    Ref<Button> btn1;                         // rotate (building piece) or reload (gun)
    Ref<Button> btn2;                         // aim (gun)
    Ref<Button> btn3;                         // always hidden
    Ref<Text> gunBullet;                      // the ammunition text
    AudioClipPtr notBulletClip;               // a reload asked for with nothing to load
    Ref<Image> Image1;                        // the picture on btn1
    SpritePtr rotaImage;                      // rotate icon
    SpritePtr bulletImage;                    // reload icon
    std::string bulletFormat = "{} / {}";     // magazine, then reserve
    std::string reloadingText = "Reloading";  // the wait bar's caption

    // Read-outs ---------------------------------------------------------------------------------
    Item* curItem() const { return _curItem.Get(); }
    UseItem* curUseItem() const { return _curUseItem.Get(); }
    bool canBuild() const { return _canBuild; }
    int curBullet() const { return _curBullet; }
    int maxBullet() const { return _maxBullet; }
    bool replacing() const { return _replaceBullet; }
    int reloads() const { return _reloads; }  // reloads completed in this scene

protected:
    void Start() override;
    void Update() override;

private:
    void Jump();
    void Use();
    void ReplaceBullet();
    void ScanTarget();
    void ForgetContainer();
    void FireKey();
    void BuildItemSet(Item& item);
    void ToolItemSet();
    void GunItemSet(Item& item);
    void ConsumeItemSet();
    void ShowFireAlone();
    void BuildItemFire();
    void ToolItemFire();
    void GunItemFire();
    void ConsumeItemFire();
    // Gives both fire buttons `action` and makes it the set's fire list.
    void BindFire(void (UIOperation::*action)());
    static void Bind(const Ref<Button>& button, ActionList<>& list, std::function<void()> action);
    static void SetShown(const Ref<Button>& button, bool shown);
    void WriteAmmunition();

    Ref<Item> _curItem;           // the item whose controls are shown
    int _curItemIndex = -1;       // its quick-bar slot; recorded only
    Ref<UseItem> _curUseItem;     // the container aimed at within reach
    RaycastHit _hit;              // the last aim ray
    bool _canBuild = false;       // placing the piece in hand is allowed
    int _curBullet = 0;           // magazine count shown
    int _maxBullet = 0;           // reserve shown
    bool _replaceBullet = false;  // a reload wait is running
    int _reloads = 0;
};

}  // namespace game
