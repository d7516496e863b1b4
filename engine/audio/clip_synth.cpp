#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace Loom::ClipSynth {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

// Deterministic white noise in [-1, 1], so every run sounds (and tests) the same.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed ? seed : 1) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _state;
};

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

float Seconds(std::size_t i) {
    return static_cast<float>(i) / kRate;
}

// A decaying bell partial starting at `start`.
void AddBell(std::vector<float>& s, float start, float freq, float amp, float decay) {
    for (std::size_t i = static_cast<std::size_t>(start * kRate); i < s.size(); ++i) {
        float t = Seconds(i) - start;
        float attack = std::min(1.0f, t / 0.002f);
        s[i] += amp * attack * std::exp(-t / decay) * std::sin(2 * kPi * freq * t);
    }
}

// Fades the last few milliseconds so no clip ends on a click of its own.
std::shared_ptr<const AudioClip> Finish(std::string name, std::vector<float> s) {
    std::size_t fade = std::min<std::size_t>(s.size(), static_cast<std::size_t>(0.004f * kRate));
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
    for (float& v : s) v = std::clamp(v, -1.0f, 1.0f);
    return std::make_shared<const AudioClip>(std::move(name), std::move(s));
}

}  // namespace

std::shared_ptr<const AudioClip> Click(std::string name) {
    auto s = Silence(0.04f);
    Noise noise(7);
    float low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = Seconds(i);
        low += (noise.Next() - low) * 0.35f;  // soften the noise a little
        float body = std::sin(2 * kPi * 2300 * t) * 0.5f + std::sin(2 * kPi * 3900 * t) * 0.25f;
        s[i] = 0.6f * std::exp(-t / 0.006f) * body + 0.5f * std::exp(-t / 0.0015f) * low;
    }
    return Finish(std::move(name), std::move(s));
}

std::shared_ptr<const AudioClip> Chime(std::string name) {
    auto s = Silence(0.7f);
    // B5 then E6, each with a faint inharmonic overtone for the metallic shimmer.
    AddBell(s, 0.0f, 987.8f, 0.32f, 0.09f);
    AddBell(s, 0.0f, 987.8f * 2.76f, 0.08f, 0.04f);
    AddBell(s, 0.075f, 1318.5f, 0.38f, 0.22f);
    AddBell(s, 0.075f, 1318.5f * 2.76f, 0.1f, 0.08f);
    AddBell(s, 0.075f, 1318.5f * 5.4f, 0.03f, 0.03f);
    return Finish(std::move(name), std::move(s));
}

std::shared_ptr<const AudioClip> HissWithThump(std::string name) {
    auto s = Silence(0.9f);
    Noise noise(11);
    float phase = 0, prevIn = 0, high = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = Seconds(i);
        // Thump: a sine falling from 120 Hz to 45 Hz.
        float freq = 45 + 75 * std::exp(-t / 0.04f);
        phase += 2 * kPi * freq / kRate;
        float thump = 0.7f * std::exp(-t / 0.07f) * std::sin(phase);
        // Hiss: high-passed noise swelling in after the thump and dying away.
        float in = noise.Next();
        high = 0.92f * (high + in - prevIn);
        prevIn = in;
        float swell = std::min(1.0f, std::max(0.0f, (t - 0.03f) / 0.08f));
        float hiss = 0.28f * swell * std::exp(-std::max(0.0f, t - 0.15f) / 0.3f) * high;
        s[i] = thump + hiss;
    }
    return Finish(std::move(name), std::move(s));
}

std::shared_ptr<const AudioClip> Pop(std::string name) {
    auto s = Silence(0.45f);
    Noise noise(23);
    float phase = 0, band = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = Seconds(i);
        float freq = 160 + 520 * std::exp(-t / 0.012f);
        phase += 2 * kPi * freq / kRate;
        band += (noise.Next() - band) * 0.5f;
        s[i] = 0.6f * std::exp(-t / 0.025f) * std::sin(phase) + 0.35f * std::exp(-t / 0.008f) * band;
    }
    // Sparkles: tiny bells scattered after the pop.
    for (int k = 0; k < 9; ++k) {
        float start = 0.05f + 0.035f * k + 0.01f * noise.Next();
        AddBell(s, start, 2600 + 900 * noise.Next(), 0.06f, 0.02f);
    }
    return Finish(std::move(name), std::move(s));
}

}  // namespace Loom::ClipSynth
