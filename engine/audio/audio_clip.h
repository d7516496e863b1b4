/*
 * Keeps a sound's name and samples, set at construction and read through const accessors
 * afterwards. At the one fixed rate 22050 samples give a Length of 0.5 seconds, and an empty clip
 * gives 0.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Loom {

// A mono sound held in memory as samples in [-1, 1].
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples)
        : _name(std::move(name)), _samples(std::move(samples)) {}

    const std::string& Name() const { return _name; }
    const std::vector<float>& Samples() const { return _samples; }
    std::size_t SampleCount() const { return _samples.size(); }
    float Length() const { return static_cast<float>(_samples.size()) / kSampleRate; }

private:
    std::string _name;
    std::vector<float> _samples;
};

}  // namespace Loom
