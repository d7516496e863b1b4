/*
 * Keeps the canvases sorted by sort order and walks their object trees twice over: forwards to
 * build the quads and backwards to find what lies under the pointer. Canvases join through
 * Register. Each input phase lays them out, raycasts the pointer and turns a press and release on
 * the same button into a click; BuildDrawList later lays them out again and collects the quads.
 * The drawing and hit-testing walks must keep mirrored orders, or a press would land on something
 * other than the graphic seen on top.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_effect.h"

namespace Loom {

UiSystem::UiSystem(World& world) : _sprites(std::make_shared<SpriteAtlas>()) {
    world.AddSystem(*this);
}

// It leaves the frame together with the world, so there is nothing to undo.
UiSystem::~UiSystem() = default;

// Both outcomes are remembered by file name, so a missing font costs one search and one log line.
// SetFontFolder clears neither list, so the folder has to be set before a font is first asked for.
std::shared_ptr<Font> UiSystem::LoadFont(const std::string& fileName) {
    for (auto& f : _fonts)
        if (f.first == fileName) return f.second;
    for (auto& m : _missingFonts)
        if (m == fileName) return nullptr;
    std::string path = Font::Locate(fileName, _fontFolder);
    std::shared_ptr<Font> font = path.empty() ? nullptr : Font::Load(path);
    if (!font) {
        LogLine("ui: font " + fileName + " not found or unreadable; labels using it stay empty");
        _missingFonts.push_back(fileName);
        return nullptr;
    }
    _fonts.emplace_back(fileName, font);
    return font;
}

// Registering a canvas twice changes nothing. A new one goes in at the end and Resort moves it
// into place.
void UiSystem::Register(Canvas& canvas) {
    for (auto& c : _canvases)
        if (c == &canvas) return;
    _canvases.emplace_back(&canvas);
    Resort();
}

// References whose canvas is already gone are swept out in the same pass.
void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return c == &canvas || !c; });
}

void UiSystem::Resort() {
    // Insertion sort: stable, allocation-free, and there are only a handful of canvases.
    for (std::size_t i = 1; i < _canvases.size(); ++i) {
        for (std::size_t j = i; j > 0; --j) {
            Canvas* a = _canvases[j - 1].Get();
            Canvas* b = _canvases[j].Get();
            // Stopping at equal orders is what keeps earlier registrations first. With orders 0, 5
            // and a new 0, the new one swaps with 5, then meets the first 0 and stays: 0, 0, 5.
            if (!a || !b || a->SortOrder() <= b->SortOrder()) break;
            std::swap(_canvases[j - 1], _canvases[j]);
        }
    }
}

void UiSystem::RefreshLayout() {
    for (auto& c : _canvases)
        if (Canvas* canvas = c.Get()) canvas->Fit();
}

// Searches the last child first and the object's own graphics after all children, the reverse of
// DrawTree, so the first hit is the one drawn last. An inactive object hides its whole subtree
// from the pointer.
Graphic* UiSystem::RaycastTree(GameObject& o, Vec2 p) {
    if (!o.ActiveInHierarchy()) return nullptr;
    const auto& children = o.transform().Children();
    for (std::size_t i = children.size(); i-- > 0;) {
        GameObject& child = children[i]->gameObject();
        if (child.GetComponent<Canvas>()) continue;  // drawn and hit as a canvas of its own
        if (Graphic* g = RaycastTree(child, p)) return g;
    }
    const auto& components = o.Components();
    for (std::size_t i = components.size(); i-- > 0;) {
        auto* g = dynamic_cast<Graphic*>(components[i].get());
        if (!g || !g->RaycastTarget() || !g->IsActiveAndEnabled()) continue;
        if (RectTransform* rt = g->GetRectTransform(); rt && rt->ContainsScreenPoint(p)) return g;
    }
    return nullptr;
}

Graphic* UiSystem::Raycast(Vec2 p) {
    for (std::size_t i = _canvases.size(); i-- > 0;) {
        Canvas* c = _canvases[i].Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (Graphic* g = RaycastTree(c->gameObject(), p)) return g;
    }
    return nullptr;
}

Button* UiSystem::ButtonAt(Vec2 p) {
    Graphic* g = Raycast(p);
    if (!g) return nullptr;
    // The nearest enabled button above the graphic takes it; a greyed one swallows the press.
    for (Transform* t = &g->transform(); t; t = t->Parent()) {
        auto* b = t->gameObject().GetComponent<Button>();
        if (b && b->Enabled()) return b->AcceptsPointer() ? b : nullptr;
    }
    return nullptr;
}

void UiSystem::OnInput(World& world) {
    // Layout comes before the raycasts, so hits are tested against this frame's rectangles.
    RefreshLayout();
    const Input& in = world.input();
    Vec2 p = in.PointerPosition();
    // The flag falls one input phase after the release, so the rest of the release frame can still
    // ask PressTakenByUi.
    if (_releaseSeen) {
        _pressTaken = false;
        _releaseSeen = false;
    }
    _pointerOverUi = Raycast(p) != nullptr;
    if (in.PointerPressedThisFrame()) {
        _pressTaken = _pointerOverUi;
        if (Button* old = _pressed.Get()) old->SetPressed(false);
        _pressed = ButtonAt(p);
        if (Button* b = _pressed.Get()) b->SetPressed(true);
    }
    Button* pressed = _pressed.Get();
    Button* under = pressed ? ButtonAt(p) : nullptr;
    // Dragging off the held button shows it released, and dragging back shows it pressed again;
    // _pressed itself does not change.
    if (pressed && in.PointerHeld()) pressed->SetPressed(under == pressed);
    if (in.PointerReleasedThisFrame()) {
        _releaseSeen = true;
        // Let go before Click runs, so whatever the click sets off finds no button still held
        // here.
        _pressed.Reset();
        if (pressed) {
            pressed->SetPressed(false);
            if (under == pressed) pressed->Click();
        }
    }
}

void UiSystem::DrawTree(GameObject& o, UiDrawContext& ctx) {
    if (!o.ActiveInHierarchy()) return;
    // The outer effect is restored at the end, so an effect reaches this object and its
    // descendants but not its siblings. An inner effect replaces the outer one and is not blended
    // with it.
    UiEffectParams outer = ctx.Effect();
    if (auto* e = o.GetComponent<UiEffect>(); e && e->Enabled()) ctx.SetEffect(e->Params());
    const auto& components = o.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* g = dynamic_cast<Graphic*>(components[i].get());
        if (g && g->IsActiveAndEnabled()) g->Populate(ctx);
    }
    const auto& children = o.transform().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (!child.GetComponent<Canvas>()) DrawTree(child, ctx);
    }
    ctx.SetEffect(outer);
}

void UiSystem::BuildOnce(UiDrawList& out, bool& texturesChanged) {
    out.Clear();
    texturesChanged = false;
    for (auto& ref : _canvases) {
        Canvas* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // The batch starts where the list ends now. If two canvases add 3 and 2 quads, their
        // batches are first 0, count 3 and first 3, count 2.
        UiCanvasBatch batch{c->SortOrder(), out.quads.size(), 0};
        UiDrawContext ctx(out, c->ScaleFactor(), _seenTextures);
        DrawTree(c->gameObject(), ctx);
        batch.count = out.quads.size() - batch.first;
        out.canvases.push_back(batch);
        // Asked before the next canvas begins, because its context empties the shared
        // _seenTextures.
        texturesChanged = texturesChanged || ctx.TexturesChanged();
    }
}

void UiSystem::BuildDrawList(UiDrawList& out) {
    RefreshLayout();
    // New glyphs may grow the font atlas while the list is built, moving the texture coordinates of
    // quads made before; a second pass finds every glyph in place.
    bool changed = false;
    // The passes are capped at three, and the list from the last one is kept.
    for (int attempt = 0; attempt < 3; ++attempt) {
        BuildOnce(out, changed);
        if (!changed) return;
    }
}

}  // namespace Loom
