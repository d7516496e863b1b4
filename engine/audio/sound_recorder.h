#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_listener.h"

namespace Loom {

class AudioMixer;

// One play request as the mixer heard it.
struct PlayRecord {
    std::string clip;
    float volume = 1;
    double time = 0;  // mixer clock, seconds
};

// Keeps the most recent play requests of a mixer while it lives: listens from construction to
// destruction, so it must go before the mixer does.
class SoundRecorder : public SoundListener {
public:
    static constexpr std::size_t kMaxRecords = 4096;

    explicit SoundRecorder(AudioMixer& mixer);
    ~SoundRecorder() override;
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    void OnPlay(std::string_view clip, float volume, double time) override;

    // Oldest first; past the cap the older half is dropped.
    const std::vector<PlayRecord>& Records() const { return _records; }
    std::size_t Count(std::string_view clip) const;
    void Clear() { _records.clear(); }

private:
    AudioMixer& _mixer;
    std::vector<PlayRecord> _records;
};

}  // namespace Loom
