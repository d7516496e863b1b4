// The profile file through the device provider: save and load of a profile with 200 level results of 3
// stages with 10 wrong beads each (and 30 decor items, 10 rewards). "Save" and "Load" are the whole
// operation (a change until its file is written, flushed and renamed; the file read and mapped);
// "Serialize" and "Deserialize" are the part of it in memory, with the formatter kept between calls as
// the provider keeps it for its saves.
//
// "SaveFrameCost" is what one save costs the frame thread, the file being written by the provider's
// writer thread: busy_writer:0 when the previous save is on the disk already (the win screen's ten a
// second), busy_writer:1 when changes come back to back. "SavesSustained" makes changes back to back for a
// while: changes_per_second is how many the frame thread can make, files_per_second how many files reach
// the disk meanwhile. "SnapshotCopy" is the frame thread's share of handing the profile over as a copy, to
// set against "Serialize", its share of handing it over as bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "profile/device_profile_provider.h"
#include "profile/nrbf_profile_store.h"
#include "profile/profile_formatter.h"
#include "profile/profile_provider.h"

namespace {

using namespace Pegloom::Profile;
using Pegloom::Result;
using Pegloom::Status;

void FillLargeProfile(IProfileProvider& p) {
    for (int l = 0; l < 200; ++l) {
        LevelResult level("Level_" + std::to_string(l + 1));
        for (int s = 0; s < 3; ++s) {
            level.WrongStagesColors().emplace_back();
            for (int b = 0; b < 10; ++b)
                level.WrongStagesColors().back().WrongBeadColors().push_back(
                    {b, (b * 7 + s) % 16, (l + b) % 12});
        }
        p.SaveLevelResult(std::move(level));
    }
    for (int d = 0; d < 30; ++d) p.AddDecor("Decor_" + std::to_string(d));
    for (int r = 0; r < 10; ++r) p.AddReward("Reward_" + std::to_string(r));
    p.SetCoinsCount(987654);
}

PlayerProfile LargeProfile() {
    PlayerProfile p;
    FillLargeProfile(p);
    return p;
}

// A data folder of its own, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pegloom-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

std::size_t FileSize(const BenchFolder& folder) {
    std::error_code ec;
    return static_cast<std::size_t>(std::filesystem::file_size(folder.path + "/pegloom.profile", ec));
}

void ProfileSave(benchmark::State& state) {
    BenchFolder folder;
    DeviceProfileProvider provider(folder.path);
    FillLargeProfile(provider);
    int coins = 0;
    for (auto _ : state) {
        provider.SetCoinsCount(++coins);
        provider.Flush();
    }
    if (provider.SaveFailing()) state.SkipWithError("the save failed");
    state.counters["file_bytes"] = static_cast<double>(FileSize(folder));
}
BENCHMARK(ProfileSave)->Unit(benchmark::kMicrosecond);

void ProfileSaveFrameCost(benchmark::State& state) {
    const bool busyWriter = state.range(0) != 0;
    BenchFolder folder;
    DeviceProfileProvider provider(folder.path);
    FillLargeProfile(provider);
    provider.Flush();
    int coins = 0;
    for (auto _ : state) {
        provider.SetCoinsCount(++coins);
        if (busyWriter) continue;
        state.PauseTiming();
        provider.Flush();
        state.ResumeTiming();
    }
    provider.Flush();
    if (provider.SaveFailing()) state.SkipWithError("the save failed");
    state.counters["file_bytes"] = static_cast<double>(FileSize(folder));
}
BENCHMARK(ProfileSaveFrameCost)->ArgName("busy_writer")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The device provider's store, counting the files it writes.
class CountingStore : public IProfileStore {
public:
    explicit CountingStore(const std::string& folder)
        : _store(folder, DeviceProfileProvider::kFileName, DeviceProfileProvider::kUnreadableFileName,
                 nullptr) {}
    std::atomic<long> written{0};

    Result<StoredProfile> Load() override { return _store.Load(); }
    Result<bool> Claim() override { return _store.Claim(); }
    Status Save(const PlayerProfile& profile) override {
        Status saved = _store.Save(profile);
        if (saved) ++written;
        return saved;
    }
    Result<std::string> MoveAside() override { return _store.MoveAside(); }
    const std::string& Path() const override { return _store.Path(); }
    std::string_view Name() const override { return _store.Name(); }

private:
    NrbfProfileStore _store;
};

void ProfileSavesSustained(benchmark::State& state) {
    BenchFolder folder;
    auto owned = std::make_unique<CountingStore>(folder.path);
    CountingStore& store = *owned;
    ProfileProvider provider(std::move(owned));
    FillLargeProfile(provider);
    provider.Flush();
    const long before = store.written;
    int coins = 0;
    for (auto _ : state) provider.SetCoinsCount(++coins);
    provider.Flush();
    if (provider.SaveFailing()) state.SkipWithError("the save failed");
    state.counters["changes_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["files_per_second"] =
        benchmark::Counter(static_cast<double>(store.written - before), benchmark::Counter::kIsRate);
}
BENCHMARK(ProfileSavesSustained)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMicrosecond);

void ProfileLoad(benchmark::State& state) {
    BenchFolder folder;
    FillLargeProfile(*std::make_unique<DeviceProfileProvider>(folder.path));
    for (auto _ : state) {
        DeviceProfileProvider provider(folder.path);
        benchmark::DoNotOptimize(provider.LevelResults().size());
        if (provider.LevelResults().size() != 200) state.SkipWithError("the profile did not load");
    }
    state.counters["file_bytes"] = static_cast<double>(FileSize(folder));
}
BENCHMARK(ProfileLoad)->Unit(benchmark::kMicrosecond);

void ProfileSerialize(benchmark::State& state) {
    PlayerProfile profile = LargeProfile();
    ProfileFormatter formatter;
    std::vector<std::uint8_t> bytes;
    std::string error;
    formatter.Serialize(profile, bytes, error);
    std::size_t before = PegloomBench::AllocationCount();
    for (auto _ : state)
        if (!formatter.Serialize(profile, bytes, error)) state.SkipWithError(error.c_str());
    state.counters["allocs_per_save"] = static_cast<double>(PegloomBench::AllocationCount() - before) /
                                        static_cast<double>(state.iterations());
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(ProfileSerialize)->Unit(benchmark::kMicrosecond);

void ProfileSnapshotCopy(benchmark::State& state) {
    PlayerProfile profile = LargeProfile();
    PlayerProfile snapshot;
    snapshot = profile;
    std::size_t before = PegloomBench::AllocationCount();
    for (auto _ : state) {
        snapshot = profile;
        benchmark::DoNotOptimize(snapshot.LevelResults().size());
    }
    state.counters["allocs_per_save"] = static_cast<double>(PegloomBench::AllocationCount() - before) /
                                        static_cast<double>(state.iterations());
}
BENCHMARK(ProfileSnapshotCopy)->Unit(benchmark::kMicrosecond);

void ProfileDeserialize(benchmark::State& state) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    ProfileFormatter formatter;
    formatter.Serialize(LargeProfile(), bytes, error);
    std::size_t before = PegloomBench::AllocationCount();
    for (auto _ : state) {
        PlayerProfile profile;
        if (!formatter.Deserialize(bytes, profile, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(profile.LevelResults().size());
    }
    state.counters["allocs_per_load"] = static_cast<double>(PegloomBench::AllocationCount() - before) /
                                        static_cast<double>(state.iterations());
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(ProfileDeserialize)->Unit(benchmark::kMicrosecond);

}  // namespace
