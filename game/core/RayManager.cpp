/*
 * Answers touch and ray queries from static state: the UI tests ask the event system about finger
 * ids, while both camera queries share CameraRay, which treats an unregistered instance like a
 * missing camera.
 */
#include "game/core/RayManager.h"

#include "engine/physics/Physics.h"

namespace game {

bool RayManager::IsPointerOverUIObject() {
    for (int i = 0; i < Input::touchCount(); ++i)
        if (EventSystem::IsPointerOverGameObject(Input::GetTouch(i).fingerId)) return true;
    return false;
}

bool RayManager::IsPointerOverUIObject(int index) {
    // With touches present, index must be below the touch count.
    if (Input::touchCount() == 0) return false;
    return EventSystem::IsPointerOverGameObject(Input::GetTouch(index).fingerId);
}

GameObject* RayManager::GetOnClickUIObj() {
    if (!IsPointerOverUIObject()) return nullptr;
    // The touch test only opens the gate; the element is looked up at the mouse position.
    EventSystem::RaycastAll(Input::mousePosition(), _results);
    return _results.empty() ? nullptr : _results.front().gameObject;
}

bool RayManager::CameraRay(const Camera* camera, const char* which, RaycastHit& hit) {
    // Cleared first, so a missing camera leaves no earlier hit in the caller's variable.
    hit = RaycastHit{};
    if (!camera) {
        Log::Error(std::string("RayManager: no ") + which + " camera to cast the pointer ray from");
        return false;
    }
    return Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit);
}

bool RayManager::GameCameraRay(RaycastHit& hit) {
    return CameraRay(_instance ? _instance->gameCamera.Get() : nullptr, "game", hit);
}

bool RayManager::UICameraRay(RaycastHit& hit) {
    return CameraRay(_instance ? _instance->uiCamera.Get() : nullptr, "UI", hit);
}

}  // namespace game
