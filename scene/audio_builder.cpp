/*
 * Builds the sound objects under one root: four sources, each on its own child, are gathered into
 * a struct of pointers that the controller receives, and the root is then spawned.
 */
#include "scene/audio_builder.h"

namespace Pegloom {

namespace {
AudioSource& Source(Scene& scene, GameObject& parent, const char* name, std::shared_ptr<const AudioClip> clip,
                    float volume) {
    GameObject& object = scene.CreateObject(name, &parent.transform());
    return object.AddComponent<AudioSource>(std::move(clip), volume);
}
}  // namespace

AudioController& AudioBuilder::Build(Scene& scene) {
    // The controller's object is a template until its sources exist, so its pools take them as members.
    GameObject& root = scene.CreateTemplate("Audio");
    AudioController::Sources sources;
    sources.iron = &Source(scene, root, "Iron Sound", ClipSynth::HissWithThump("iron"), 0.8f);
    sources.coin = &Source(scene, root, "Coin Sound", ClipSynth::Chime("coin"), 0.6f);
    sources.bead = &Source(scene, root, "Bead Sound", ClipSynth::Click("bead"), 0.9f);
    sources.confetti = &Source(scene, root, "Confetti Sound", ClipSynth::Pop("confetti"), 0.8f);
    // The controller takes the struct as it is created, so all four pointers have to be filled in
    // before this.
    AudioController& controller = root.AddComponent<AudioController>(sources);
    scene.Spawn(root);
    return controller;
}

}  // namespace Pegloom
