/*
 * Plays two overlapping copies of a tone through SdlAudioBackend, waits for its voices to end,
 * then reads the file SDL wrote and checks the peak level. The environment has to be set before
 * Open, and the speaker's scope has to end before the file is read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/SdlAudioBackend.h"

using namespace engine;

namespace {

// SDL's disk driver is a real SDL audio device that writes what it is given to a file: the
// speaker path end to end without a sound card.
TEST(SdlAudioBackend, PlaysOneShotsThroughARealSdlDevice) {
    // The process id in the name keeps test processes running at the same time from sharing a
    // file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("nightshore_disk_audio_" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        auto speaker = SdlAudioBackend::Open();
        // Put back before the skip below can return, so that later tests do not inherit the
        // driver.
        unsetenv("SDL_AUDIODRIVER");
        if (!speaker) GTEST_SKIP() << "this SDL has no disk audio driver";
        EXPECT_EQ(speaker->sampleRate(), 48000);
        // 4800 samples at 48 kHz last 0.1 s, well within the deadline.
        std::vector<float> tone(4800);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(float(i) * 0.1f);
        auto clip = AudioClip::Create("tone", tone, 48000);
        speaker->PlayOneShot(clip, 1.0f);
        speaker->PlayOneShot(clip, 1.0f);  // overlapping: twice as loud, still inside -1..1
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (speaker->activeVoices() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(speaker->activeVoices(), 0) << "both plays should have finished within 3 s";
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    std::filesystem::remove(file);
    float peak = 0;
    for (float v : samples) {
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::fabs(v));
    }
    // One play alone peaks at 0.5, so more than 0.8 needs both plays mixed together, while the
    // upper bound shows that their sum was limited.
    EXPECT_GT(peak, 0.8f) << samples.size() << " samples written";
    EXPECT_LT(peak, 1.0f);
}

}  // namespace
