// Process-wide settings of the test runner, applied before any test starts.
#include "engine/log/Log.h"

namespace {
// A failed ENGINE_ASSERT is a bug: the test stops there instead of carrying on with a null pointer.
const bool stopOnAssert = (engine::Log::SetStopOnAssert(true), true);
}  // namespace
