#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/virtual_cameras.h"

namespace Pegloom {

// On the root of every tool skin's template: the skin's name (its reward name), what a showcase camera
// frames to show it, and its preview animation.
class SkinPrefab : public ComponentOf<SkinPrefab> {
public:
    static constexpr int Preview = Animator::StringToHash("Preview");

    SkinPrefab() = default;
    SkinPrefab(std::string skinName, std::vector<CameraTarget> cameraTargets)
        : _skinName(std::move(skinName)), _cameraTargets(std::move(cameraTargets)) {}

    const std::string& SkinName() const { return _skinName; }
    const std::vector<CameraTarget>& CameraTargets() const { return _cameraTargets; }

    // Switches the skin's own animator on (a template may carry it switched off) and sets "Preview".
    void PlayPreviewAnimation();

    void Remap(const CloneMap& map) override;

private:
    std::string _skinName;
    std::vector<CameraTarget> _cameraTargets;
};

}  // namespace Pegloom
