#pragma once
#include <vector>

#include "platform/container.h"
#include "platform/scene.h"
#include "platform/sound_haptics.h"
#include "profile/i_profile_provider.h"

namespace Pegloom {

// The game's four sound effects under the profile's sound switch. Coin and bead sounds come in bursts,
// so each has a pool that grows by a copy of its source whenever every member is still sounding; iron and
// confetti restart their single source. Each source sits on an object of its own (a child of this one),
// since a pool copies the source's whole object.
class AudioController : public ComponentOf<AudioController>, public IInjectable {
public:
    struct Sources {
        AudioSource* iron = nullptr;
        AudioSource* coin = nullptr;
        AudioSource* bead = nullptr;
        AudioSource* confetti = nullptr;
    };

    AudioController() = default;
    explicit AudioController(const Sources& sources)
        : _ironSource(sources.iron),
          _coinSource(sources.coin),
          _beadSource(sources.bead),
          _confettiSource(sources.confetti) {}
    // A copy starts with its own pools, made when it is created.
    AudioController(const AudioController& o)
        : ComponentOf(o),
          IInjectable(o),
          _profileProvider(o._profileProvider),
          _ironSource(o._ironSource),
          _coinSource(o._coinSource),
          _beadSource(o._beadSource),
          _confettiSource(o._confettiSource) {}

    void Inject(Container& container) override;
    void Inject(Profile::IProfileProvider& profileProvider) { _profileProvider = &profileProvider; }

    void PlayIron() { PlaySource(_ironSource, nullptr); }
    void PlayConfetti() { PlaySource(_confettiSource, nullptr); }
    void PlayCoin() { PlaySource(_coinSource, &_coinSources); }
    void PlayBead() { PlaySource(_beadSource, &_beadSources); }

    const std::vector<Ref<AudioSource>>& CoinSources() const { return _coinSources; }
    const std::vector<Ref<AudioSource>>& BeadSources() const { return _beadSources; }

    void OnCreate() override;
    void Remap(const CloneMap& map) override;

private:
    void PlaySource(const Ref<AudioSource>& source, std::vector<Ref<AudioSource>>* sources);

    Profile::IProfileProvider* _profileProvider = nullptr;
    Ref<AudioSource> _ironSource;
    Ref<AudioSource> _coinSource;
    Ref<AudioSource> _beadSource;
    Ref<AudioSource> _confettiSource;
    std::vector<Ref<AudioSource>> _coinSources;
    std::vector<Ref<AudioSource>> _beadSources;
};

}  // namespace Pegloom
