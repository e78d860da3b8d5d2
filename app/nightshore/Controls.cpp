#include "app/nightshore/Controls.h"

namespace nightshore {

void UseControlScheme(bool /*desktop*/) {}

}  // namespace nightshore
