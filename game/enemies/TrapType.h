// The two kinds of trap, by name only: no behaviour depends on it.
#pragma once

namespace game {

enum class TrapType { None = 0, SlowDown = 1 };

}  // namespace game
