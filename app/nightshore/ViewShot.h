// Opens the inventory view in a headless run, so that screenshots show its layout at the run's
// size and density (--open-view).
#pragma once

#include <string>

namespace nightshore {

// "spoils": the nearest crate opened with eight items in the found panel and a gun's card shown;
// "catalogue": the view with the catalogue open. Call after the scene's first frame.
void OpenViewForShots(const std::string& which);

}  // namespace nightshore
