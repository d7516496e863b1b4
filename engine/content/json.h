#pragma once
// Authored content is JSON; the one library that reads it is named here.
#include <nlohmann/json.hpp>

#include "engine/content/json_fwd.h"
