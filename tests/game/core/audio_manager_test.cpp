/*
 * Checks that one-shot sounds play through the manager object's AudioSource at that source's
 * volume, may repeat a clip and ignore position.
 */
#include <gtest/gtest.h>

#include "game/core/AudioManager.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

TEST(AudioManager, PlaysOverlappingOneShotsOnTheSharedSourceAtItsVolume) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {
        GameObject* g = GameObject::Create("audio");
        g->AddComponent<AudioSource>()->volume = 0.5f;
        g->AddComponent<game::AudioManager>();
    });
    auto clip = AudioClip::Create("boom", std::vector<float>(100, 0.1f));
    auto other = AudioClip::Create("tick", std::vector<float>(10, 0.1f));
    game::AudioManager::PlayOne(clip);
    game::AudioManager::PlayOne3D(other, {100, 0, 100});
    game::AudioManager::PlayOne(clip);
    auto& plays = h.audio().plays();
    ASSERT_EQ(plays.size(), 3u);
    // The log keeps the order of the calls, so index 1 is the PlayOne3D one; its far-off {100, 0,
    // 100} must leave the volume at 0.5.
    EXPECT_EQ(plays[1].clip, "tick");
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f) << "a position changes nothing";
    EXPECT_EQ(h.audio().CountOf("boom"), 2);
}
