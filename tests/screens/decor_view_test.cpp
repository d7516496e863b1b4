// What the player sees of a newly bought item: drawn by the real renderer on the headless device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backends/game_host.h"
#include "engine/render/bitmap.h"
#include "screens/decor_prefab.h"
#include "screens/decor_screen.h"
#include "screens/decor_settings.h"
#include "support/game_world.h"
#include "support/temp_folder.h"

namespace {

// Pixels of the middle third of the view (in both directions) that differ by more than a faint shade.
int ChangedInTheMiddle(const Loom::Bitmap& a, const Loom::Bitmap& b) {
    int changed = 0;
    for (int y = a.Height() / 3; y < a.Height() * 2 / 3; ++y)
        for (int x = a.Width() / 3; x < a.Width() * 2 / 3; ++x) {
            std::size_t i = (static_cast<std::size_t>(y) * a.Width() + x) * 4;
            int worst = 0;
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(a.Pixels()[i + c]) - int(b.Pixels()[i + c])));
            changed += worst > 12;
        }
    return changed;
}

// Every shipped item, once its show has ended, fills a good part of the middle of its slot's close-up: it
// is neither inside the board nor behind its shelf nor out of the camera's view.
TEST(DecorView, EveryShippedItemIsSeenInTheMiddleOfItsCloseUp) {
    // Coarse: a frame draws and costs the same whatever its length.
    constexpr float kStep = 0.1f;
    Loom::World world;
    Loom::DeviceOptions options;
    options.headless = true;
    options.width = 90;
    options.height = 160;
    options.audio = false;
    std::string notice, error;
    auto host = Loom::GameHost::Open(world, options, &notice, &error);
    ASSERT_TRUE(host) << error;
    host->render().settings.samples = 1;
    LoomTest::TempFolder data;
    Pegloom::CompositionRoot& root = LoomTest::InstallGame(world, data.Path());
    auto& screen = root.Get<Pegloom::Screens::DecorScreen>();
    int completions = 0;
    screen.OnDecorShowComplete.Subscribe([&] { ++completions; });

    for (const auto& item : root.Get<Pegloom::Screens::DecorSettings>().DecorItemConfigs()) {
        SCOPED_TRACE(item.DecorName());
        int before = completions;
        screen.Show(item.DecorName());
        for (int frame = 0; completions == before && frame < 80; ++frame) host->Frame(kStep);
        ASSERT_GT(completions, before);
        Loom::Bitmap with, without;
        host->Frame(kStep);
        ASSERT_TRUE(host->ReadFrame(with));
        screen.Decor()->gameObject().SetActive(false);
        host->Frame(kStep);
        ASSERT_TRUE(host->ReadFrame(without));
        screen.Decor()->gameObject().SetActive(true);
        const int middle = (with.Width() / 3) * (with.Height() / 3);
        EXPECT_GT(ChangedInTheMiddle(with, without), middle / 5);
    }
}

}  // namespace
