/*
 * Keeps a fixed table of voices that callers start and control by id, and moves them forward
 * either by frame time or by the device's callback. A slot with a null clip is free, so a voice
 * ends by dropping its clip. The voice table and the clock are read and written under the mutex,
 * because the callback may run on another thread.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

namespace Loom {

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->SampleCount() == 0) return {};
    // Told outside the lock, so a listener may ask the mixer anything.
    for (SoundListener* l : _listeners) l->OnPlay(clip->Name(), volume, Clock());
    std::lock_guard lock(_mutex);
    Voice* slot = nullptr;
    for (Voice& v : _voices)
        if (!v.clip) {
            slot = &v;
            break;
        }
    // Ids only grow, so the smallest one marks the voice started first: with voices 5 to 36 busy,
    // voice 5 is replaced, and its old id then finds nothing.
    if (!slot)
        slot = &*std::min_element(_voices.begin(), _voices.end(),
                                  [](const Voice& a, const Voice& b) { return a.id < b.id; });
    *slot = Voice{std::move(clip), 0, 0, volume, loop, ++_nextId};
    return {slot->id};
}

void AudioMixer::AddListener(SoundListener& listener) {
    _listeners.push_back(&listener);
}

void AudioMixer::RemoveListener(SoundListener& listener) {
    std::erase(_listeners, &listener);
}

double AudioMixer::Clock() const {
    std::lock_guard lock(_mutex);
    return _clock;
}

// Callers must already hold the mutex, which is not recursive; the returned pointer is good only
// while they keep it.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    if (!voice) return nullptr;
    for (Voice& v : _voices)
        if (v.clip && v.id == voice.id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
    return const_cast<AudioMixer*>(this)->Find(voice);
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(voice)) v->clip.reset();
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(_mutex);
    return Find(voice) != nullptr;
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(voice)) v->volume = volume;
}

std::size_t AudioMixer::PlayingCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.clip != nullptr; }));
}

void AudioMixer::SetDeviceDriven(bool driven) {
    std::lock_guard lock(_mutex);
    _deviceDriven = driven;
}

// Returns false once a one-shot voice has run out.
bool AudioMixer::Advance(Voice& v, std::size_t samples) {
    std::size_t n = v.clip->SampleCount();
    v.position += samples;
    if (v.position < n) return true;
    if (!v.loop) return false;
    // The modulo keeps the overshoot, even past several loops: position 900 plus 250 in a
    // 1000-sample clip lands on 150. Play refuses empty clips, so n is not zero.
    v.position %= n;
    return true;
}

void AudioMixer::AdvanceFrameTime(float seconds) {
    std::lock_guard lock(_mutex);
    if (_deviceDriven || seconds <= 0) return;
    _clock += seconds;
    for (Voice& v : _voices) {
        if (!v.clip) continue;
        double exact = seconds * AudioClip::kSampleRate + v.fraction;
        auto whole = static_cast<std::size_t>(exact);
        // Dropping the remainder would make voices lag: at 144 frames a second a step is 306.25
        // samples, and the kept quarters add one sample about every fourth frame.
        v.fraction = exact - static_cast<double>(whole);
        if (!Advance(v, whole)) v.clip.reset();
    }
}

void AudioMixer::Mix(float* out, int frames, int channels) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    std::lock_guard lock(_mutex);
    _clock += static_cast<double>(frames) / AudioClip::kSampleRate;
    for (Voice& v : _voices) {
        if (!v.clip) continue;
        const std::vector<float>& s = v.clip->Samples();
        float gain = v.volume * _master;
        for (int f = 0; f < frames; ++f) {
            float sample = s[v.position] * gain;
            for (int c = 0; c < channels; ++c) out[f * channels + c] += sample;
            if (!Advance(v, 1)) {
                v.clip.reset();
                break;
            }
        }
    }
    // Clamped only after all voices are summed, so two at 0.8 reach 1.6 and are cut to 1.
    for (int i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace Loom
