/*
 * Converts between world space and screen pixels for a perspective camera, and picks the camera
 * the world is drawn with. The matrices and both point conversions work from the transform and the
 * current screen size at each call, so nothing has to be refreshed after a move or resize.
 * Construction and destruction keep a shared list of cameras up to date, and main() filters that
 * list by scene, activity and tag.
 */
#include "engine/render/Camera.h"

#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/screen/Screen.h"

namespace engine {

float Camera::aspect() const { return Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 1.0f; }

Matrix4x4 Camera::ViewMatrix() const {
    // Unit scale is used in place of the object's own, so scaling the object does not distort the
    // view.
    return Matrix4x4::TRS(transform()->Position(), transform()->Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::FirstPersonProjectionMatrix() const {
    return Matrix4x4::Perspective(firstPersonFieldOfView, aspect(), firstPersonNearClipPlane, 10);
}

bool Camera::InFirstPersonPass(const Transform* t) const {
    const Transform* root = firstPersonRoot.Get();
    return root && t && t->IsChildOf(root);
}

Ray Camera::ScreenPointToRay(Vector2 p) const {
    float w = float(Screen::width()), h = float(Screen::height());
    float ndcX = w > 0 ? p.x / w * 2 - 1 : 0, ndcY = h > 0 ? p.y / h * 2 - 1 : 0;
    float tanHalf = std::tan(fieldOfView * 0.5f * 0.017453292519943295f);
    Vector3 local{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1};
    Vector3 dir = transform()->Rotation() * local;
    // The local direction has z = 1, so multiplying by nearClipPlane lands exactly on the near
    // plane, also for points off the centre.
    Vector3 origin = transform()->Position() + dir * nearClipPlane;
    return Ray(origin, dir);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = ViewMatrix().MultiplyPoint3x4(world);
    float tanHalf = std::tan(fieldOfView * 0.5f * 0.017453292519943295f);
    // On the camera's own plane the division below would blow up, so x and y come back as 0.
    if (std::fabs(v.z) < 1e-6f) return {0, 0, v.z};
    float ndcX = v.x / (v.z * tanHalf * aspect()), ndcY = v.y / (v.z * tanHalf);
    return {(ndcX + 1) * 0.5f * float(Screen::width()), (ndcY + 1) * 0.5f * float(Screen::height()), v.z};
}

namespace detail {

namespace {
std::vector<CameraListing*>& List() {
    static std::vector<CameraListing*> list;
    return list;
}
}  // namespace

CameraListing::CameraListing() { List().push_back(this); }
// The copy registers its own address; a defaulted copy constructor would leave it unlisted.
CameraListing::CameraListing(const CameraListing&) { List().push_back(this); }
CameraListing::~CameraListing() { std::erase(List(), this); }
const std::vector<CameraListing*>& CameraListing::Listed() { return List(); }

}  // namespace detail

Camera* Camera::main() {
    Scene* scene = App::ActiveScene() ? App::ActiveScene() : Scene::Current();
    if (!scene) return nullptr;
    Camera* best = nullptr;
    bool bestTagged = false;
    for (detail::CameraListing* listed : Listed()) {
        Camera* c = static_cast<Camera*>(listed);
        const GameObject* g = c->gameObject();
        if (!g || g->scene() != scene || !g->ActiveInHierarchy() || !c->Enabled()) continue;
        bool tagged = c->CompareTag("MainCamera");
        // A tag outranks depth: a tagged camera at depth 5 beats an untagged one at 0. The strict
        // comparison keeps the earlier camera on a tie.
        if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->depth < best->depth)) {
            best = c;
            bestTagged = tagged;
        }
    }
    return best;
}

}  // namespace engine
