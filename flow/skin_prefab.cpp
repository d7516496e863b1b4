/*
 * Starts the preview by trigger, doing nothing without an animator, and remaps each camera target
 * when the skin is cloned.
 */
#include "flow/skin_prefab.h"

namespace Pegloom {

void SkinPrefab::PlayPreviewAnimation() {
    Animator* animator = gameObject().GetComponent<Animator>();
    if (!animator) return;
    animator->SetEnabled(true);
    animator->SetTrigger(Preview);
}

void SkinPrefab::Remap(const CloneMap& map) {
    for (CameraTarget& target : _cameraTargets) map.Remap(target.target);
}

}  // namespace Pegloom
