// The one registered instance of a scene's panel or manager, for its static operations:
//
//     class UIWait final : public UIBase, public RegisteredInstance<UIWait, "UIWait", "wait bar"> {
//         void Init() override { _instance = this; }      // the scene's object registers itself
//         static void Hidden() {
//             UIWait* p = Registered("Hidden");            // null, after one error line, when the
//             if (!p) return;                              // scene has none
//
// `_instance` is a Ref: it reads empty once the registered object is destroyed (a scene load), so
// each scene's object registers again when the scene is built. The error line reads
// "UIWait.Hidden: no wait bar in this scene".
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "game/core/Engine.h"

namespace game {

// A string literal as a template argument.
template <size_t N>
struct RegisteredName {
    char text[N];
    constexpr RegisteredName(const char (&s)[N]) { std::copy_n(s, N, text); }
};

template <class T, RegisteredName ClassName, RegisteredName What>
class RegisteredInstance {
public:
    static inline Ref<T> _instance;

protected:
    static T* Registered(const char* operation) {
        T* p = _instance.Get();
        if (!p) Log::Error(std::string(ClassName.text) + "." + operation + ": no " + What.text + " in this scene");
        return p;
    }
};

}  // namespace game
