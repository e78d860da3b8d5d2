// A stack of identical building pieces (walls, floors, traps). In hand it is shown tilted; while the
// aim ray rests on buildable ground a translucent preview follows the aimed point, snapped to whole
// units on the ground plane (an exact half to the even neighbour) and turned to one of four quarter
// turns. The fire control places a solid copy where the preview stands, at most one per 0.3 s, and
// uses up one piece. Placed pieces have health and are listed in the catalogue's buildItemList,
// where enemies look for what blocks them; one whose health runs out is removed.
//
// The piece in hand, its preview and every placed copy are all BuildItem objects of one template.
#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "game/items/Item.h"

namespace game {

class BuildItem final : public Item {
    ENGINE_COMPONENT(BuildItem)
public:
    BuildItem();

    Ref<GameObject> _instantiateWorldtem;  // the preview of this stack
    std::vector<Vector3> _rotaAngle;       // the headings, Euler degrees
    int _rotaIndex = 0;
    bool _canFire = false;
    float _curInterval = 1;      // seconds since the last placement
    float _fireInterval = 0.3f;  // seconds between placements
    int curCount = 1;            // pieces left in the stack
    int maxCount = 1;
    int curHP = 100;  // health of a placed piece
    int maxHP = 100;
    AudioClipPtr fireClip;  // played when a piece is placed

    void StartBuildItem(Vector3 point) override;
    void StopBuildItem() override;
    void FireBtnEvent() override;
    void SelectItem(Transform* holder) override;
    void ShowInfo() override;
    void HiddenItem() override;
    void Destroy() override;
    Item* InstantiateItem() override;

    void RotaItem();
    // Adds `delta` (negative: damage) to the health of a placed piece; at 0 or below it is removed.
    void Injured(int delta);

    // Whole units on the ground plane: the nearest integer, an exact half to the even neighbour.
    static float SnapCoordinate(float v);

    // The tints of the preview: placing allowed there, or not (the ray left the ground).
    static inline Color previewAllowed = Color(0.55f, 0.9f, 1.0f, 0.5f);
    static inline Color previewRefused = Color(1.0f, 0.35f, 0.3f, 0.5f);

    bool previewAllowedNow() const { return _previewAllowed; }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    void TintPreview(bool allowed);
    void RestoreSolidLook(GameObject& placed) const;

    int64_t _lastStartFrame = -1;  // the frame StartBuildItem last ran, to tint the preview
    bool _previewAllowed = true;
    bool _previewTinted = false;  // the preview's renderers draw with the ghost materials
};

}  // namespace game
