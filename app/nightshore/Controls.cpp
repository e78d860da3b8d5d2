/*
 * Sets three static switches together so walking, looking and item keys share one scheme;
 * DesktopRunner passes false for timed runs.
 */
#include "app/nightshore/Controls.h"

#include "game/items/ItemKeys.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"

namespace nightshore {

void UseControlScheme(bool desktop) {
    game::PlayerMovement::useKeyboard = desktop;
    game::PlayerCamera::useMouse = desktop;
    game::ItemKeys::useDesktopKeys = desktop;
}

}  // namespace nightshore
