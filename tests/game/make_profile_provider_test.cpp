/*
 * Checks that the screen's editor flag decides which profile provider is made, and that the chosen
 * one stores its data under its own file name.
 */
#include "profile/make_profile_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "profile/device_profile_provider.h"
#include "profile/scriptable_debug_profile_provider.h"
#include "support/temp_folder.h"

using namespace Pegloom::Profile;

namespace {

TEST(MakeProfileProvider, DevelopmentModeChoosesTheDebugProfileAndADeviceTheProfileFile) {
    for (bool editor : {true, false}) {
        SCOPED_TRACE(editor ? "development mode" : "device");
        // A new folder for each pass keeps the first provider's file out of the second listing.
        LoomTest::TempFolder data;
        Pegloom::Screen screen;
        screen.SetEditor(editor);
        screen.SetDataFolder(data.Path());
        std::unique_ptr<IProfileProvider> provider = MakeProfileProvider(screen);
        EXPECT_EQ(dynamic_cast<ScriptableDebugProfileProvider*>(provider.get()) != nullptr, editor);
        EXPECT_EQ(dynamic_cast<DeviceProfileProvider*>(provider.get()) != nullptr, !editor);
        // Changing the coins makes the provider write its file, which the listing then shows.
        provider->SetCoinsCount(12);
        EXPECT_EQ(data.List(), std::vector<std::string>{editor ? "debug_profile.json" : "pegloom.profile"});
    }
}

}  // namespace
