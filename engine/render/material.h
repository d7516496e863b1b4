#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/core/math.h"

namespace Loom {

class RenderTexture;
class Texture;

// How a surface looks: plain data, shared by the renderers that use it. Materials that differ only in
// colour and smoothness are drawn together in one batch.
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
    // Unlit surfaces show their colour (times the texture) as it is: backdrops, particles.
    bool Unlit() const { return _unlit; }
    void SetUnlit(bool u) { _unlit = u; }
    bool DoubleSided() const { return _doubleSided; }
    void SetDoubleSided(bool d) { _doubleSided = d; }
    // Adds light of the surface's own colour, 0..1.
    float Emission() const { return _emission; }
    void SetEmission(float e) { _emission = e; }

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> t) { _texture = std::move(t); }
    // A camera's render texture shown on this surface; wins over the texture.
    const std::shared_ptr<RenderTexture>& GetRenderTexture() const { return _renderTexture; }
    void SetRenderTexture(std::shared_ptr<RenderTexture> t) { _renderTexture = std::move(t); }

private:
    std::string _name;
    Color _color = Color::White();
    bool _transparent = false;
    float _smoothness = 0.5f;
    bool _unlit = false;
    bool _doubleSided = false;
    float _emission = 0;
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<RenderTexture> _renderTexture;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), color);
}

}  // namespace Loom
