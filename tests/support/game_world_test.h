#pragma once
#include "support/game_world.h"
#include "support/temp_folder.h"
#include "support/ui_test_world.h"

namespace LoomTest {

// A test on the game's world: the shipped content installed as the player gets it, stepped at a fixed
// delta, with UI helpers to tap.
class GameWorldTest : public UiWorldTest {
protected:
    TempFolder data;
    Pegloom::CompositionRoot& root = InstallGame(world, data.Path());

    template <class T>
    T& Get() {
        return root.Get<T>();
    }
};

}  // namespace LoomTest
