// Which control scheme the player components use: the touch scheme (left-half joystick, right-half
// look drag; the default, also with a mouse as finger 0) or the desktop scheme (keyboard walk,
// mouse look, Space jump).
#pragma once

namespace nightshore {

void UseControlScheme(bool desktop);

}  // namespace nightshore
