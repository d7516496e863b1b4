#pragma once
// The profile file a run left in its data folder, read as the game reads it.
#include <gtest/gtest.h>

#include <string>

#include "profile/device_profile_provider.h"
#include "support/temp_folder.h"

namespace LoomTest {

// A file that does not read is a failure of the calling test (with the reader's words); the profile is
// then the empty one.
inline Pegloom::Profile::PlayerProfile ProfileOnDisk(const TempFolder& data) {
    Pegloom::Profile::PlayerProfile profile;
    std::string error;
    EXPECT_EQ(
        Pegloom::Profile::DeviceProfileProvider::ReadProfileFile(data / "pegloom.profile", profile, error),
        Pegloom::Files::ReadStatus::Ok)
        << error;
    return profile;
}

}  // namespace LoomTest
