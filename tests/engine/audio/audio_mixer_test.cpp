/*
 * Drives AudioMixer without a sound device: a test queues clips with Play, pulls frames through
 * Mix into a plain buffer and compares samples with sums worked out by hand. Clips of one constant
 * value make a sample show which voices were still playing at that frame. Mix only ends voices;
 * ReleaseFinished has to run after it before a finished clip is let go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

AudioClipPtr Constant(float value, int samples, int rate = 48000) {
    return AudioClip::Create("constant", std::vector<float>(size_t(samples), value), rate);
}

TEST(AudioMixer, OverlappingPlaysAddUpAndEndOnTheirOwn) {
    AudioMixer mixer(48000, 2);
    mixer.Play(Constant(0.2f, 100), 1.0f);
    mixer.Play(Constant(0.3f, 50), 0.5f);
    // Stereo output is interleaved, so 200 frames need 400 floats and frame n starts at index 2 *
    // n.
    std::vector<float> out(2 * 200);
    mixer.Mix(out.data(), 200);
    EXPECT_NEAR(out[0], 0.35f, 1e-6f);  // 0.2 + 0.3 × 0.5, both channels
    EXPECT_NEAR(out[1], 0.35f, 1e-6f);
    EXPECT_NEAR(out[2 * 60], 0.2f, 1e-6f);  // the short clip is over
    EXPECT_EQ(out[2 * 150], 0.0f);          // both are over
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(AudioMixer, ResamplesClipsToTheOutputRate) {
    // A 24 kHz ramp on a 48 kHz output lasts twice as many frames, interpolated between samples.
    std::vector<float> ramp{0.0f, 0.2f, 0.4f, 0.6f};
    AudioMixer mixer(48000, 1);
    mixer.Play(AudioClip::Create("ramp", ramp, 24000), 1.0f);
    std::vector<float> out(10);
    mixer.Mix(out.data(), 10);
    // Output frame n reads the ramp at n × 24000 / 48000: frame 1 falls at 0.5, halfway between 0
    // and 0.2, frame 6 on the last sample, and frame 8 at position 4, past the end.
    EXPECT_NEAR(out[1], 0.1f, 1e-6f);
    EXPECT_NEAR(out[2], 0.2f, 1e-6f);
    EXPECT_NEAR(out[6], 0.6f, 1e-6f);
    EXPECT_EQ(out[8], 0.0f);
}

TEST(AudioMixer, LoudSumsStayInsideTheRangeAndQuietOnesPassUntouched) {
    AudioMixer mixer(48000, 1);
    // Ten voices add up to 9.0, far outside the range.
    for (int i = 0; i < 10; ++i) mixer.Play(Constant(0.9f, 10), 1.0f);
    std::vector<float> out(10);
    mixer.Mix(out.data(), 10);
    EXPECT_LT(out[0], 1.0f);
    EXPECT_GT(out[0], 0.95f);
    EXPECT_FLOAT_EQ(AudioMixer::Limit(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(AudioMixer::Limit(-0.7f), -0.7f);
    EXPECT_GT(AudioMixer::Limit(-50.0f), -1.0f);
    EXPECT_EQ(AudioMixer::Limit(std::nanf("")), 0.0f);
    // Monotonic and continuous across the knee.
    float prev = AudioMixer::Limit(0.0f);
    for (float x = 0.01f; x < 4; x += 0.01f) {
        float y = AudioMixer::Limit(x);
        EXPECT_GE(y, prev);
        // A step of 0.01 may raise the output by 0.01 at most; the extra 0.0001 allows for float
        // rounding.
        EXPECT_LT(y - prev, 0.0101f);
        prev = y;
    }
}

TEST(AudioMixer, VolumesAreClampedAndMasterVolumeScalesAll) {
    AudioMixer mixer(48000, 1);
    mixer.SetMasterVolume(0.5f);
    mixer.Play(Constant(0.4f, 10), 3.0f);  // clamped to 1
    std::vector<float> out(1);
    mixer.Mix(out.data(), 1);
    // 0.4 × 1 × 0.5; without the clamp it would be 0.6.
    EXPECT_NEAR(out[0], 0.2f, 1e-6f);
}

TEST(AudioMixer, FinishedVoicesLetGoOfTheirClipsOnTheGameThreadOnly) {
    AudioMixer mixer(48000, 1);
    auto clip = Constant(0.1f, 4);
    mixer.Play(clip, 1.0f);
    std::vector<float> out(8);
    mixer.Mix(out.data(), 8);
    EXPECT_EQ(clip.use_count(), 2) << "Mix (the audio thread) must not free the clip";
    mixer.ReleaseFinished();
    EXPECT_EQ(clip.use_count(), 1);
}

TEST(AudioMixer, PlaysBeyondTheVoiceLimitReplaceTheVoiceNearestItsEnd) {
    AudioMixer mixer(48000, 1);
    mixer.Play(Constant(0.01f, 10), 1.0f);  // the shortest
    // Starts at 1 because the short voice already holds one place, so the next Play finds the
    // mixer full.
    for (int i = 1; i < AudioMixer::MAX_VOICES; ++i) mixer.Play(Constant(0.01f, 1000), 1.0f);
    mixer.Play(Constant(0.5f, 1000), 1.0f);
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::MAX_VOICES);
    std::vector<float> out(20);
    mixer.Mix(out.data(), 20);
    // 31 long quiet voices plus the new loud one; the short one is gone, so frame 15 equals frame 0.
    EXPECT_NEAR(out[15], out[0], 1e-6f);
    // The quiet voices alone could reach only 0.32, so this shows that the new one plays.
    EXPECT_GT(out[0], 0.5f);
}

}  // namespace
