#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Loom {

class RectTransform;
class UiDrawContext;

// Base of everything a canvas draws: a colour whose alpha is the opacity, whether it catches the pointer,
// and the tint a button puts on it. Drawn in the object's rectangle; adds one when its object has none.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = Clamp01(a); }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool r) { _raycastTarget = r; }
    Color StateTint() const { return _stateTint; }
    void SetStateTint(Color c) { _stateTint = c; }

    RectTransform* GetRectTransform() const;
    void OnCreate() override;

    // Adds this graphic's quads for the frame.
    virtual void Populate(UiDrawContext& context) = 0;

protected:
    Color DrawColor() const {
        return {_color.r * _stateTint.r, _color.g * _stateTint.g, _color.b * _stateTint.b,
                _color.a * _stateTint.a};
    }

private:
    Color _color = Color::White();
    Color _stateTint = Color::White();
    bool _raycastTarget = true;
};

}  // namespace Loom
