// Where one-shot plays go: the speaker (SDL audio with our mixer) or, headless, a recorder that
// tests read. One backend per process; the recorder is the default.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` at `volume` (0..1) now; plays overlap, nothing is queued or cut off.
    virtual void PlayOneShot(const AudioClipPtr& clip, float volume) = 0;
    // Holds (true) or resumes the output; sounds in flight continue from where they were held.
    virtual void SetPaused(bool) {}
};

class RecordingAudioBackend final : public AudioBackend {
public:
    struct Play {
        std::string clip;  // clip name
        AudioClipPtr clipRef;
        float volume;        // effective volume: source volume × play scale
        double gameSeconds;  // game time of the play
        double realSeconds;  // real time of the play
        long long frame;     // frame number of the play
    };
    void PlayOneShot(const AudioClipPtr& clip, float volume) override;
    const std::vector<Play>& plays() const { return _plays; }
    int CountOf(const std::string& clipName) const;
    void Clear() { _plays.clear(); }

private:
    std::vector<Play> _plays;
};

class Audio {
public:
    static AudioBackend& Backend();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);  // null: back to a new recorder
    // The recorder, when it is the backend (headless runs and tests); else null.
    static RecordingAudioBackend* Recorder();
    // The application in the background: the output is held and new plays are dropped (a sound
    // started then would blare out on return). The runner follows the application's lifecycle.
    // A new backend starts playing.
    static void SetPaused(bool paused);
    static bool paused() { return _paused; }

private:
    static inline std::unique_ptr<AudioBackend> _backend;
    static inline bool _paused = false;
};

}  // namespace engine
