#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/core/math.h"

namespace Loom {

// How a surface looks: plain data, shared by the renderers that use it.
class Material {
public:
    Material() = default;
    Material(std::string name, Color color) : _name(std::move(name)), _color(color) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The main colour; its alpha is the opacity when the material is transparent.
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool Transparent() const { return _transparent; }
    void SetTransparent(bool t) { _transparent = t; }
    // 0 matte .. 1 glossy.
    float Smoothness() const { return _smoothness; }
    void SetSmoothness(float s) { _smoothness = s; }

private:
    std::string _name;
    Color _color = Color::White();
    bool _transparent = false;
    float _smoothness = 0.5f;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), color);
}

}  // namespace Loom
