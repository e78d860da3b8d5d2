#include "game/items/BuildItem.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/FrameTimer.h"
#include "game/core/AudioManager.h"
#include "game/inventory/UIQuick.h"
#include "game/items/ItemManager.h"
#include "game/player/PlayerState.h"

namespace game {

namespace {
// One translucent material per tint, shared by every preview; the Lit shader keeps the piece's
// shading so the ghost still reads as the piece.
std::shared_ptr<Material> GhostMaterial(bool allowed) {
    static std::shared_ptr<Material> materials[2];
    auto& m = materials[allowed ? 1 : 0];
    if (!m) {
        m = std::make_shared<Material>(nullptr, allowed ? "PreviewAllowed" : "PreviewRefused");
        m->transparent = true;
    }
    m->SetMainColor(allowed ? BuildItem::previewAllowed : BuildItem::previewRefused);
    return m;
}
}  // namespace

BuildItem::BuildItem() { itemType = ItemType::Build; }

float BuildItem::SnapCoordinate(float v) { return std::nearbyint(v); }  // default rounding: half to even

Item* BuildItem::InstantiateItem() {
    auto* copy = static_cast<BuildItem*>(Item::InstantiateItem());
    GameObject* preview = engine::Instantiate(*copy->gameObject());
    preview->SetActive(false);
    preview->name = copy->gameObject()->name;
    copy->_instantiateWorldtem = preview;
    return copy;
}

void BuildItem::SelectItem(Transform* holder) {
    gameObject()->SetActive(true);
    transform()->SetParent(holder, true);
    _rotaAngle = {{0, 0, 0}, {0, 90, 0}, {0, 180, 0}, {0, 270, 0}};
    _rotaIndex = 0;
    transform()->SetLocalPosition({0, 0, 0});
    transform()->SetLocalRotation(Quaternion::Euler(45, 100, 45));
    transform()->SetLocalScale(selectScale);
}

void BuildItem::StartBuildItem(Vector3 point) {
    GameObject* preview = _instantiateWorldtem.Get();
    if (!preview) return;
    float x = SnapCoordinate(point.x), z = SnapCoordinate(point.z);
    preview->SetActive(true);
    Transform* t = preview->transform();
    t->SetPosition({x, point.y, z});
    t->SetLocalScale({1, 1, 1});
    t->SetRotation(Quaternion::Euler(_rotaAngle.empty() ? Vector3() : _rotaAngle[size_t(_rotaIndex)]));
    _lastStartFrame = Time::frameCount();
}

void BuildItem::StopBuildItem() {
    if (GameObject* preview = _instantiateWorldtem.Get(); preview && preview->ActiveSelf()) preview->SetActive(false);
}

void BuildItem::RotaItem() {
    if (_rotaAngle.empty()) return;
    _rotaIndex = _rotaIndex + 1 >= int(_rotaAngle.size()) ? 0 : _rotaIndex + 1;
    if (GameObject* preview = _instantiateWorldtem.Get())
        preview->transform()->SetRotation(Quaternion::Euler(_rotaAngle[size_t(_rotaIndex)]));
}

void BuildItem::FireBtnEvent() {
    if (!_canFire) return;
    GameObject* preview = _instantiateWorldtem.Get();
    if (!preview) return;
    _curInterval = 0;
    _canFire = false;
    GameObject* placed = engine::Instantiate(*preview);
    placed->name = preview->name;
    placed->SetActive(true);
    RestoreSolidLook(*placed);
    if (auto* collider = placed->GetComponent<Collider>()) collider->SetEnabled(true);
    // Enemy paths go round a placed piece, or end at it when it closes the way.
    if (auto* obstacle = placed->GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(true);
    auto* piece = placed->GetComponent<BuildItem>();
    ItemManager::instance->buildItemList.push_back(piece);
    AudioManager::PlayOne(fireClip);
    ++PlayerState::buildNum;
    UIQuick::Use(this, 1);
}

// A placed piece is a copy of the preview: it gets back the piece's own materials.
void BuildItem::RestoreSolidLook(GameObject& placed) const {
    std::vector<MeshRenderer*> own = gameObject()->GetComponentsInChildren<MeshRenderer>(true);
    std::vector<MeshRenderer*> copy = placed.GetComponentsInChildren<MeshRenderer>(true);
    for (size_t i = 0; i < own.size() && i < copy.size(); ++i) copy[i]->materials = own[i]->materials;
}

void BuildItem::TintPreview(bool allowed) {
    GameObject* preview = _instantiateWorldtem.Get();
    if (!preview || (_previewTinted && allowed == _previewAllowed)) return;
    std::shared_ptr<Material> ghost = GhostMaterial(allowed);
    for (MeshRenderer* mr : preview->GetComponentsInChildren<MeshRenderer>(true)) {
        if (mr->materials.empty()) mr->materials.push_back(ghost);  // it drew with the default one
        for (auto& m : mr->materials) m = ghost;
    }
    _previewAllowed = allowed;
    _previewTinted = true;
}

void BuildItem::Update() {
    if (_canFire) return;
    _curInterval += Time::deltaTime();
    if (HasElapsed(_curInterval, _fireInterval)) _canFire = true;
}

// After the target scan of the frame: the preview is green while it follows the ground, red once the
// ray has left the ground for something else and the preview stayed behind (placing is refused then).
// A placement since the last frame counts, whichever hook ran first.
void BuildItem::LateUpdate() {
    GameObject* preview = _instantiateWorldtem.Get();
    if (preview && preview->ActiveSelf()) TintPreview(_lastStartFrame >= Time::frameCount() - 1);
}

void BuildItem::Injured(int delta) {
    curHP += delta;
    if (curHP > 0) return;
    auto& list = ItemManager::instance->buildItemList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    engine::Destroy(gameObject());
}

void BuildItem::HiddenItem() {
    gameObject()->SetActive(false);
    if (GameObject* preview = _instantiateWorldtem.Get()) preview->SetActive(false);
}

void BuildItem::Destroy() {
    if (GameObject* preview = _instantiateWorldtem.Get()) engine::Destroy(preview);
    engine::Destroy(gameObject());
    UIQuick::Pop(this);
}

void BuildItem::ShowInfo() { Item::ShowInfo(); }

}  // namespace game
