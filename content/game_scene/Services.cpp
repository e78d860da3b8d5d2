/*
 * Puts the game's manager components on three new objects and passes the audio one on through the
 * scene parts.
 */
#include "content/game_scene/GameScene.h"
#include "game/core/AudioManager.h"
#include "game/core/CoroutineManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"

namespace content {

using namespace engine;

void BuildServices(GameSceneParts& parts) {
    GameObject* audio = GameObject::Create("AudioManager");
    audio->AddComponent<AudioSource>();
    audio->AddComponent<game::AudioManager>();
    // BuildSettings takes its AudioSource from this object, so it must run later or its panel gets
    // none.
    parts.services = audio;

    GameObject::Create("CoroutineManager")->AddComponent<game::CoroutineManager>();
    GameObject* managers = GameObject::Create("GameManager");
    managers->AddComponent<game::GameManager>();
    managers->AddComponent<game::GameData>();
    managers->AddComponent<game::PoolManager>();
}

}  // namespace content
