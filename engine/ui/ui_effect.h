#pragma once
#include "engine/scene/component.h"
#include "engine/ui/ui_draw_list.h"

namespace Loom {

enum class EffectMode { None, Grayscale };

// Greys out (and optionally recolours) every graphic of its object and of the objects below it. The
// nearest enabled effect above a graphic is the one that applies.
class UiEffect : public ComponentOf<UiEffect> {
public:
    EffectMode GetEffectMode() const { return _effectMode; }
    void SetEffectMode(EffectMode m) { _effectMode = m; }
    // 0 = full colour, 1 = fully grey.
    float EffectFactor() const { return _effectFactor; }
    void SetEffectFactor(float f) { _effectFactor = Clamp01(f); }
    UiColorMode GetColorMode() const { return _colorMode; }
    void SetColorMode(UiColorMode m) { _colorMode = m; }
    float ColorFactor() const { return _colorFactor; }
    void SetColorFactor(float f) { _colorFactor = Clamp01(f); }
    Color EffectColor() const { return _effectColor; }
    void SetEffectColor(Color c) { _effectColor = c; }

    UiEffectParams Params() const {
        return {_effectMode == EffectMode::Grayscale ? _effectFactor : 0.0f, _colorMode, _colorFactor,
                _effectColor};
    }

private:
    EffectMode _effectMode = EffectMode::Grayscale;
    float _effectFactor = 1;
    UiColorMode _colorMode = UiColorMode::Multiply;
    float _colorFactor = 1;
    Color _effectColor = Color::White();
};

}  // namespace Loom
