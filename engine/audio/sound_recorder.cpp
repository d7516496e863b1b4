/*
 * Logs a mixer's play requests by registering as its listener for the object's whole life, and
 * counts them by clip name.
 */
#include "engine/audio/sound_recorder.h"

#include <algorithm>

#include "engine/audio/audio_mixer.h"

namespace Loom {

SoundRecorder::SoundRecorder(AudioMixer& mixer) : _mixer(mixer) {
    _mixer.AddListener(*this);
}

SoundRecorder::~SoundRecorder() {
    _mixer.RemoveListener(*this);
}

void SoundRecorder::OnPlay(std::string_view clip, float volume, double time) {
    // At 4096 records the oldest 2048 go in one erase, so the rest are shifted once per 2048
    // plays, not on each.
    if (_records.size() >= kMaxRecords)
        _records.erase(_records.begin(), _records.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
    _records.push_back({std::string(clip), volume, time});
}

std::size_t SoundRecorder::Count(std::string_view clip) const {
    return static_cast<std::size_t>(std::count_if(_records.begin(), _records.end(),
                                                  [clip](const PlayRecord& r) { return r.clip == clip; }));
}

}  // namespace Loom
