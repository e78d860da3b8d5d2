// The bridge to Android objects behind AndroidJavaClass and AndroidJavaObject: one is installed per
// process. A device build installs the JNI bridge; every other build runs the desktop stand-in
// (DesktopAndroidBridge), where the few Android classes the game touches are played by C++ objects.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/android/AndroidJavaObject.h"

namespace engine {

// The host player's activity class and its static field holding the current activity: where the
// game finds the activity that platform services (ads, dialogs) attach their views to.
inline constexpr const char* ANDROID_ACTIVITY_CLASS = "com.nightshore.engine.NightshoreActivity";
inline constexpr const char* ANDROID_CURRENT_ACTIVITY_FIELD = "currentActivity";

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    virtual JavaValue GetStaticField(const std::string& className, const std::string& field) = 0;
    virtual JavaValue CallStatic(const std::string& className, const std::string& method,
                                 std::span<const JavaValue> args) = 0;
    virtual JavaValue Call(const AndroidJavaObject& target, const std::string& method,
                           std::span<const JavaValue> args) = 0;

    // The installed bridge (the desktop stand-in until another is installed).
    static AndroidBridge& Current();
    // Replaces the bridge; null puts back a fresh desktop stand-in.
    static void Install(std::unique_ptr<AndroidBridge> bridge);
};

}  // namespace engine
