/*
 * Routes Java calls made on object and class handles to the single installed bridge, and turns
 * object answers back into handles. Handles don't hold the bridge but look it up at each call, so
 * a replacement takes effect from the next call. Object handles carry a peer, class handles only a
 * name.
 */
#include "engine/android/AndroidBridge.h"

#include "engine/android/DesktopAndroidBridge.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Built on first use, so it is ready even for calls made during static initialization.
std::unique_ptr<AndroidBridge>& Installed() {
    static std::unique_ptr<AndroidBridge> bridge = std::make_unique<DesktopAndroidBridge>();
    return bridge;
}
}  // namespace

AndroidBridge& AndroidBridge::Current() { return *Installed(); }

// Destroys the previous bridge, so references obtained from Current() earlier dangle afterwards.
void AndroidBridge::Install(std::unique_ptr<AndroidBridge> bridge) {
    Installed() = bridge ? std::move(bridge) : std::make_unique<DesktopAndroidBridge>();
}

const std::string& AndroidJavaObject::ClassName() const {
    // Static because the method returns a reference that must outlive the call.
    static const std::string none;
    return _peer ? _peer->ClassName() : none;
}

JavaValue AndroidJavaObject::CallValue(const std::string& method, std::span<const JavaValue> args) const {
    if (!_peer) {
        Log::Error("Android bridge: '" + method + "' called on a null object");
        return {};
    }
    return AndroidBridge::Current().Call(*this, method, args);
}

JavaValue AndroidJavaClass::GetStaticValue(const std::string& field) const {
    return AndroidBridge::Current().GetStaticField(_className, field);
}

JavaValue AndroidJavaClass::CallStaticValue(const std::string& method, std::span<const JavaValue> args) const {
    return AndroidBridge::Current().CallStatic(_className, method, args);
}

JavaValue ToJava(const AndroidJavaObject& o) { return o.peer(); }

void ReportJavaTypeMismatch(const std::string& what) {
    Log::Error("Android bridge: '" + what + "' answered a value of another type");
}

template <>
AndroidJavaObject FromJava<AndroidJavaObject>(const JavaValue& v, const std::string& what) {
    // An empty value becomes a null object silently; any other non-object, such as a number, is
    // logged first.
    if (auto* p = std::get_if<std::shared_ptr<JavaObjectPeer>>(&v)) return AndroidJavaObject(*p);
    if (!std::holds_alternative<std::monostate>(v)) ReportJavaTypeMismatch(what);
    return {};
}

}  // namespace engine
