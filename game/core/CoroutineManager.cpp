/*
 * Moves each sequence into the registered host, which must already exist.
 */
#include "game/core/CoroutineManager.h"

namespace game {

void CoroutineManager::Coroutine(Sequence sequence) { _instance->StartSequence(std::move(sequence)); }

}  // namespace game
