// A sound clip: mono float samples at a sample rate. Clips are assets shared by pointer, not scene
// objects; the game synthesises its clips at start-up.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int sampleRate = 44100);

    const std::string& name() const { return _name; }
    const std::vector<float>& samples() const { return _samples; }  // -1..1
    int sampleRate() const { return _sampleRate; }                  // samples per second
    float length() const { return _sampleRate > 0 ? float(_samples.size()) / float(_sampleRate) : 0; }  // seconds

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
