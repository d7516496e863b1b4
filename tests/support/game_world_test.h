#pragma once
#include "support/game_world.h"
#include "support/temp_folder.h"
#include "support/ui_test_world.h"

namespace LoomTest {

// The data folder comes first, so it is still there while the world's profile writes its last save.
struct DataFolder {
    TempFolder data;
};

// A test on the game's world: the shipped content installed as the player gets it, stepped at a fixed
// delta, with UI helpers to tap.
class GameWorldTest : protected DataFolder, public UiWorldTest {
protected:
    Pegloom::CompositionRoot& root = InstallGame(world, data.Path());

    template <class T>
    T& Get() {
        return root.Get<T>();
    }
};

}  // namespace LoomTest
