#pragma once
#include "crafting/pegboard_base.h"
#include "levels/level_beads_settings.h"
#include "platform/animation.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "services/bead_symbol_art.h"

namespace Pegloom {

// The recipes of the board cell, the bead and the colour box, sized by a level's cell pitch. Built once
// per bead settings as templates and handed to the settings, where the stages find them.
class BeadTemplates {
public:
    // Fills the settings' board, bead and box templates that are still empty.
    static void Install(Scene& scene, Levels::Config::LevelBeadsSettings& settings);

    // A board cell: the hint disc that the tweezers stage tints (the first mesh renderer below the cell)
    // and the symbol over its peg.
    static GameObject& BuildBoardCell(Scene& scene, float pitch);
    // The slab with its pegs under a board's cells, fitted to each board's size.
    static GameObject& BuildBoardBase(Scene& scene);
    // A short glossy tube on its peg, its origin on the board's surface. The animator's "Progress" melts it
    // flat and grows a fused pad below it, so ironed neighbours read as one sheet.
    static GameObject& BuildBead(Scene& scene, float pitch);
    // A white tray heaped with beads; slot 1 (the heap) takes the colour it offers, and so does the badge
    // over the heap that carries the colour's symbol.
    static GameObject& BuildBox(Scene& scene);

    // The symbols' textures every board cell and box draws with.
    static const BeadSymbolTextures& SymbolTextures();

    // The bead's height over the board, which the iron must reach when lowered.
    static float BeadHeight(float pitch) { return pitch * 0.78f; }

private:
    static constexpr PegboardBase::Shape kBoardShape{};
    static ControllerPtr MeltController();
};

}  // namespace Pegloom
