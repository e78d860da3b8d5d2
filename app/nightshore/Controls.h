// Which control scheme the player components use: the touch scheme (left-half joystick, right-half
// look drag; the default, also with a mouse as finger 0) or the desktop scheme (keyboard walk,
// mouse look, Space jump, 1-8 and the wheel for slots, the mouse buttons to fire and aim, Q to
// reload, I for the backpack). A game controller works in both.
#pragma once

namespace nightshore {

void UseControlScheme(bool desktop);

}  // namespace nightshore
