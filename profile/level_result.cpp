/*
 * Starts a record from its name; other fields keep their in-class defaults.
 */
#include "profile/level_result.h"

#include <utility>

namespace Pegloom::Profile {

LevelResult::LevelResult(std::string levelName) : _levelName(std::move(levelName)) {}

}  // namespace Pegloom::Profile
