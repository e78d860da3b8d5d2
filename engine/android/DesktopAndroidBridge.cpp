/*
 * Answers static field reads, static calls and instance calls from in-memory tables filled by C++
 * code. Static requests look up the class by name and then the member; instance calls go straight
 * to the method table of the object behind the handle. A miss logs one error and returns the empty
 * JavaValue, which FromJava turns into the caller's null value without logging again.
 */
#include "engine/android/DesktopAndroidBridge.h"

#include "engine/log/Log.h"

namespace engine {

DesktopJavaObject& DesktopJavaObject::Define(const std::string& method, Method body) {
    _methods[method] = std::move(body);
    return *this;
}

// Null when there is no such method; Call does the logging. The pointer leads into the method map,
// so defining the same name again changes the body it points at.
const DesktopJavaObject::Method* DesktopJavaObject::Find(const std::string& method) const {
    auto it = _methods.find(method);
    return it == _methods.end() ? nullptr : &it->second;
}

DesktopAndroidBridge::DesktopAndroidBridge() {
    // The one activity of the desktop "device": services attach their views to it by handle only.
    DesktopJavaClass activity;
    // The activity object has no methods defined, so calling one on it logs an error and answers
    // the null value.
    activity.staticFields[ANDROID_CURRENT_ACTIVITY_FIELD] =
        std::static_pointer_cast<JavaObjectPeer>(std::make_shared<DesktopJavaObject>(ANDROID_ACTIVITY_CLASS));
    RegisterClass(ANDROID_ACTIVITY_CLASS, std::move(activity));
}

DesktopAndroidBridge* DesktopAndroidBridge::Installed() { return dynamic_cast<DesktopAndroidBridge*>(&Current()); }

// Replaces the whole entry: members of an earlier registration under this name are dropped, not
// merged.
void DesktopAndroidBridge::RegisterClass(const std::string& className, DesktopJavaClass cls) {
    _classes[className] = std::move(cls);
}

DesktopJavaClass* DesktopAndroidBridge::FindClass(const std::string& className, const std::string& member) {
    auto it = _classes.find(className);
    if (it != _classes.end()) return &it->second;
    Log::Error("Android bridge (desktop): no class '" + className + "' (looking for '" + member + "')");
    return nullptr;
}

JavaValue DesktopAndroidBridge::GetStaticField(const std::string& className, const std::string& field) {
    DesktopJavaClass* cls = FindClass(className, field);
    if (!cls) return {};
    auto it = cls->staticFields.find(field);
    if (it != cls->staticFields.end()) return it->second;
    Log::Error("Android bridge (desktop): class '" + className + "' has no static field '" + field + "'");
    return {};
}

JavaValue DesktopAndroidBridge::CallStatic(const std::string& className, const std::string& method,
                                           std::span<const JavaValue> args) {
    DesktopJavaClass* cls = FindClass(className, method);
    if (!cls) return {};
    auto it = cls->staticMethods.find(method);
    // The templated callers pass a view of a local array, so a body that keeps an argument beyond
    // the call must copy it.
    if (it != cls->staticMethods.end()) return it->second(args);
    Log::Error("Android bridge (desktop): class '" + className + "' has no static method '" + method + "'");
    return {};
}

JavaValue DesktopAndroidBridge::Call(const AndroidJavaObject& target, const std::string& method,
                                     std::span<const JavaValue> args) {
    // The cast gives null both for the null object and for a peer of another type, so both end in
    // the error below.
    auto* object = dynamic_cast<const DesktopJavaObject*>(target.peer().get());
    if (!object) {
        Log::Error("Android bridge (desktop): '" + method + "' called on an object the desktop bridge did not make");
        return {};
    }
    if (const auto* body = object->Find(method)) return (*body)(args);
    Log::Error("Android bridge (desktop): class '" + object->ClassName() + "' has no method '" + method + "'");
    return {};
}

}  // namespace engine
