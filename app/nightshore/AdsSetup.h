// The command line's ad and network choices applied to the process: the house-ad service in the
// chosen mode and the device's network reachability. Runs after App::Reset, before the first scene.
#pragma once

#include "app/nightshore/Options.h"

namespace nightshore {

void ApplyAdsOptions(const Options& options);

}  // namespace nightshore
