/*
 * Adds the icons to the shared atlas before handing the UI out.
 */
#include "scene/ui_setup.h"

#include "engine/loop/world.h"
#include "services/ui_icons.h"

namespace Pegloom {

UiSystem& PrepareUi(Loom::World& world) {
    UiSystem& ui = UiSystem::Of(world);
    UiIcons::AddTo(*ui.Sprites());
    return ui;
}

}  // namespace Pegloom
