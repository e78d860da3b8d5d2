// The diagnostics every scene carries: the log console, the error popup and the frame counter, on
// a canvas of their own above everything else.
#pragma once

namespace content {

// Builds them into the scene being built (which must have its event system already).
void BuildDiagnostics();

}  // namespace content
