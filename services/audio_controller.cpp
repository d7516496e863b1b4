/*
 * Plays the sound effects through PlaySource, which checks the profile's sound switch, then plays
 * either a single source or the first idle member of a pool. OnCreate seeds each pool with its
 * authored source.
 */
#include "services/audio_controller.h"

#include "platform/frame_loop.h"

namespace Pegloom {

void AudioController::Inject(Container& container) {
    Inject(container.Resolve<Profile::IProfileProvider>());
}

void AudioController::OnCreate() {
    _coinSources = {_coinSource};
    _beadSources = {_beadSource};
}

void AudioController::Remap(const CloneMap& map) {
    map.Remap(_ironSource);
    map.Remap(_coinSource);
    map.Remap(_beadSource);
    map.Remap(_confettiSource);
}

void AudioController::PlaySource(const Ref<AudioSource>& source, std::vector<Ref<AudioSource>>* sources) {
    // With no provider injected the switch counts as on.
    if (_profileProvider && !_profileProvider->SoundOn()) return;
    if (!sources) {
        if (source) source->Play();
        return;
    }
    for (const Ref<AudioSource>& member : *sources) {
        if (member && !member->IsPlaying()) {
            member->Play();
            return;
        }
    }
    if (!source) return;
    // Every member is busy: three coins within one clip's length leave three members, and a later
    // coin reuses whichever has finished.
    GameObject& copy = world().scene().Instantiate(source->gameObject());
    AudioSource* played = copy.GetComponent<AudioSource>();
    sources->push_back(played);
    if (played) played->Play();
}

}  // namespace Pegloom
