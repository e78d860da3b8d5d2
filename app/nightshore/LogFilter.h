// What a run writes to stderr from the game log: warnings, errors, asserts and exceptions; the
// information lines (every touch the player makes writes one) only when asked with --verbose.
#pragma once

namespace nightshore {

// Installs the stderr writer for a window or headless run.
void InstallRunLog(bool verbose);

}  // namespace nightshore
