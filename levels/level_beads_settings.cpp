/*
 * Sets only the name and the pitch; the templates are filled in later.
 */
#include "levels/level_beads_settings.h"

#include <utility>

namespace Pegloom::Levels::Config {

LevelBeadsSettings::LevelBeadsSettings(std::string name, float beadSize)
    : _name(std::move(name)), _beadSize(beadSize) {}

}  // namespace Pegloom::Levels::Config
