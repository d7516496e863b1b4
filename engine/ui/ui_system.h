#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/world.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_draw_list.h"

namespace Loom {

class Button;
class Canvas;
class Font;
class GameObject;
class Graphic;
class SpriteAtlas;
class UiDrawContext;

// The UI of one world: its canvases, fonts and sprite atlas, the pointer's dealings with buttons (in the
// frame's input phase, so everything after it can ask whether the UI took the pointer), and the draw
// list the renderer asks for.
class UiSystem : public FrameSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem& Of(World& world) { return world.Subsystem<UiSystem>(); }

    static constexpr const char* kDefaultFontFile = "DejaVuSans.ttf";
    // Loaded on first use; null (and said once in the log) when the font file cannot be found.
    std::shared_ptr<Font> DefaultFont() { return LoadFont(kDefaultFontFile); }
    // A shipped font by file name (content/fonts), loaded once.
    std::shared_ptr<Font> LoadFont(const std::string& fileName);
    // Where fonts are looked for first: the fonts of the content folder in use.
    void SetFontFolder(std::string folder) { _fontFolder = std::move(folder); }
    const std::string& FontFolder() const { return _fontFolder; }
    // Every label's inline sprites and the game's icons.
    const std::shared_ptr<SpriteAtlas>& Sprites() const { return _sprites; }

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // After a canvas's sort order has changed.
    void Resort();

    // Fits every canvas to the screen and lays out everything below them.
    void RefreshLayout();
    // The top-most graphic that catches the pointer at a screen point, or null.
    Graphic* Raycast(Vec2 screenPoint);
    // The button that a press at this point would go to: the nearest button above the top-most graphic,
    // if it accepts the pointer now.
    Button* ButtonAt(Vec2 screenPoint);

    // Whether the pointer is over a graphic that catches it (as of this frame's input phase).
    bool PointerOverUi() const { return _pointerOverUi; }
    // Whether the press held now (or pressed or released this frame) began on the UI; world taps
    // should ignore it.
    bool PressTakenByUi() const { return _pressTaken; }

    // This frame's quads: canvases in sort order, each back to front.
    void BuildDrawList(UiDrawList& out);

    void OnInput(World& world) override;

private:
    Graphic* RaycastTree(GameObject& o, Vec2 p);
    void DrawTree(GameObject& o, UiDrawContext& context);
    void BuildOnce(UiDrawList& out, bool& texturesChanged);

    std::vector<Ref<Canvas>> _canvases;  // by sort order, earlier registered first among equals
    std::vector<std::pair<std::string, std::shared_ptr<Font>>> _fonts;
    std::string _fontFolder;
    std::vector<std::string> _missingFonts;
    std::shared_ptr<SpriteAtlas> _sprites;
    std::vector<std::pair<const UiTexture*, std::uint32_t>> _seenTextures;
    Ref<Button> _pressed;
    bool _pointerOverUi = false;
    bool _pressTaken = false;
    bool _releaseSeen = false;
};

}  // namespace Loom
