// A game controller's controls, laid out as the common twin-stick pad: two sticks, two analogue
// triggers, four face buttons named by their place (South is the bottom one), two shoulder
// buttons, the d-pad and the menu buttons.
#pragma once

namespace engine {

enum class GamepadAxis {
    LeftX,
    LeftY,  // -1..1; +x right, +y up
    RightX,
    RightY,  // -1..1; +x right, +y up
    LeftTrigger,
    RightTrigger,  // 0..1
    Count
};

enum class GamepadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Back,
    Start,
    Count
};

}  // namespace engine
