#pragma once
#include "platform/scene.h"
#include "platform/ui.h"

namespace Pegloom {

// The game's icons and button backgrounds, drawn at start-up into the UI's sprite atlas under these
// names. Symbol icons are white so that images can tint them; the coin, the video mark and the button
// backgrounds have their own colours. The backgrounds and the panel are nine-slice sprites.
class UiIcons {
public:
    static constexpr const char* kCoin = "icon_coin";
    static constexpr const char* kSettings = "icon_settings";
    static constexpr const char* kSound = "icon_sound";
    static constexpr const char* kVibration = "icon_vibration";
    static constexpr const char* kPrivacy = "icon_privacy";
    static constexpr const char* kUndo = "icon_undo";
    static constexpr const char* kArrowLeft = "icon_arrow_left";
    static constexpr const char* kArrowRight = "icon_arrow_right";
    static constexpr const char* kVideo = "icon_video";
    static constexpr const char* kDecor = "icon_decor";
    static constexpr const char* kHand = "icon_hand";
    static constexpr const char* kBackgroundShiny = "bg_shiny";
    static constexpr const char* kBackgroundDisabled = "bg_disabled";
    static constexpr const char* kPanel = "panel_rounded";

    // Adds every icon once; a second call on the same atlas does nothing.
    static void AddTo(SpriteAtlas& atlas);

private:
    static SpritePainter Coin();
    static SpritePainter Gear();
    static SpritePainter Speaker();
    static SpritePainter Phone();
    static SpritePainter Shield();
    static SpritePainter UndoArrow();
    static SpritePainter Chevron(bool pointsLeft);
    static SpritePainter VideoMark();
    static SpritePainter PottedPlant();
    static SpritePainter PointingHand();
    static SpritePainter ButtonBackground(Color top, Color bottom, Color lip);
    static SpritePainter Panel();
};

}  // namespace Pegloom
