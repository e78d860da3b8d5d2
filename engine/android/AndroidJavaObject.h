// Handles on Android (Java) objects and classes, and the values that cross the bridge. Game code
// reads a static field of a class, calls static methods of a class and instance methods of an
// object; which implementation answers is the installed AndroidBridge (engine/android/AndroidBridge.h):
// JNI on a device, the desktop stand-in elsewhere.
//
//     AndroidJavaObject activity = AndroidJavaClass(ACTIVITY_CLASS).GetStatic<AndroidJavaObject>("currentActivity");
//     AndroidJavaObject manager = AndroidJavaClass(MANAGER_CLASS).CallStatic<AndroidJavaObject>("getInstance");
//     manager.Call("showSplash", activity, adObject);
//
// Calls happen on the frame thread. A missing class, field or method is logged as an error by the
// bridge and answers the null value (an empty object, 0, false or "").
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// What stands behind an object handle: a JNI global reference on a device, a C++ object on desktop.
class JavaObjectPeer {
public:
    virtual ~JavaObjectPeer() = default;
    virtual const std::string& ClassName() const = 0;
};

class AndroidJavaObject;
using JavaValue =
    std::variant<std::monostate, bool, int, int64_t, float, double, std::string, std::shared_ptr<JavaObjectPeer>>;

class AndroidJavaObject {
public:
    AndroidJavaObject() = default;  // the null object
    explicit AndroidJavaObject(std::shared_ptr<JavaObjectPeer> peer) : _peer(std::move(peer)) {}

    explicit operator bool() const { return _peer != nullptr; }
    bool operator==(const AndroidJavaObject& other) const { return _peer == other._peer; }
    const std::string& ClassName() const;  // "" for the null object
    const std::shared_ptr<JavaObjectPeer>& peer() const { return _peer; }

    // Instance methods. `R` is void or one of the value kinds (AndroidJavaObject for objects).
    template <class R = void, class... A>
    R Call(const std::string& method, const A&... args) const;
    JavaValue CallValue(const std::string& method, std::span<const JavaValue> args) const;

private:
    std::shared_ptr<JavaObjectPeer> _peer;
};

class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : _className(std::move(className)) {}
    const std::string& ClassName() const { return _className; }

    template <class T>
    T GetStatic(const std::string& field) const;
    template <class R = void, class... A>
    R CallStatic(const std::string& method, const A&... args) const;
    JavaValue GetStaticValue(const std::string& field) const;
    JavaValue CallStaticValue(const std::string& method, std::span<const JavaValue> args) const;

private:
    std::string _className;
};

// Conversions between C++ values and bridge values --------------------------------------------------
JavaValue ToJava(const AndroidJavaObject& o);
inline JavaValue ToJava(bool v) { return v; }
inline JavaValue ToJava(int v) { return v; }
inline JavaValue ToJava(int64_t v) { return v; }
inline JavaValue ToJava(float v) { return v; }
inline JavaValue ToJava(double v) { return v; }
inline JavaValue ToJava(const std::string& v) { return v; }
inline JavaValue ToJava(const char* v) { return std::string(v); }

// The value as `T`. The null value (a void answer, a failed call) gives T's null value; a value of
// another kind does too, and logs an error naming `what` (the field or method that answered it).
void ReportJavaTypeMismatch(const std::string& what);
template <class T>
T FromJava(const JavaValue& v, const std::string& what);
template <>
AndroidJavaObject FromJava<AndroidJavaObject>(const JavaValue& v, const std::string& what);
template <class T>
T FromJava(const JavaValue& v, const std::string& what) {
    if (const T* t = std::get_if<T>(&v)) return *t;
    if (!std::holds_alternative<std::monostate>(v)) ReportJavaTypeMismatch(what);
    return T{};
}

template <class R, class... A>
R AndroidJavaObject::Call(const std::string& method, const A&... args) const {
    const JavaValue values[sizeof...(A) + 1] = {ToJava(args)..., JavaValue{}};
    JavaValue result = CallValue(method, std::span<const JavaValue>(values, sizeof...(A)));
    if constexpr (!std::is_void_v<R>) return FromJava<R>(result, method);
}

template <class T>
T AndroidJavaClass::GetStatic(const std::string& field) const {
    return FromJava<T>(GetStaticValue(field), field);
}

template <class R, class... A>
R AndroidJavaClass::CallStatic(const std::string& method, const A&... args) const {
    const JavaValue values[sizeof...(A) + 1] = {ToJava(args)..., JavaValue{}};
    JavaValue result = CallStaticValue(method, std::span<const JavaValue>(values, sizeof...(A)));
    if constexpr (!std::is_void_v<R>) return FromJava<R>(result, method);
}

}  // namespace engine
