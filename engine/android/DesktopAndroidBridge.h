// The Android bridge where there is no Android: classes are registered by name with their static
// fields and static methods, and their objects are C++ objects with a method table. The host
// activity class is always there, with one activity object; platform modules register the Java
// side of their own services (the ad SDK's splash manager, for instance).
//
// Unknown classes, fields and methods are logged as errors, as a missing Java member would throw.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/android/AndroidBridge.h"

namespace engine {

// A C++ object standing in for a Java one.
class DesktopJavaObject final : public JavaObjectPeer {
public:
    using Method = std::function<JavaValue(std::span<const JavaValue> args)>;

    explicit DesktopJavaObject(std::string className) : _className(std::move(className)) {}
    const std::string& ClassName() const override { return _className; }

    DesktopJavaObject& Define(const std::string& method, Method body);
    const Method* Find(const std::string& method) const;

    // The C++ object this one stands for (the service object behind an ad handle, say); the Java
    // stand-in does not keep it alive.
    std::weak_ptr<void> payload;

private:
    std::string _className;
    std::map<std::string, Method> _methods;
};

struct DesktopJavaClass {
    std::map<std::string, JavaValue> staticFields;
    std::map<std::string, DesktopJavaObject::Method> staticMethods;
};

class DesktopAndroidBridge final : public AndroidBridge {
public:
    DesktopAndroidBridge();

    JavaValue GetStaticField(const std::string& className, const std::string& field) override;
    JavaValue CallStatic(const std::string& className, const std::string& method,
                         std::span<const JavaValue> args) override;
    JavaValue Call(const AndroidJavaObject& target, const std::string& method,
                   std::span<const JavaValue> args) override;

    // Adds or replaces a class.
    void RegisterClass(const std::string& className, DesktopJavaClass cls);
    bool HasClass(const std::string& className) const { return _classes.count(className) != 0; }

    // The installed bridge if it is the desktop stand-in, else null.
    static DesktopAndroidBridge* Installed();

private:
    DesktopJavaClass* FindClass(const std::string& className, const std::string& member);
    std::map<std::string, DesktopJavaClass> _classes;
};

// Wraps a stand-in object as a bridge value / handle.
inline AndroidJavaObject MakeDesktopObject(std::shared_ptr<DesktopJavaObject> o) {
    return AndroidJavaObject(std::move(o));
}

}  // namespace engine
