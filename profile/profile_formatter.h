#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "profile/player_profile.h"
#include "profile/profile_graph_builder.h"
#include "profile/profile_graph_reader.h"

namespace Pegloom::Profile {

// The profile file's format: a PlayerProfile as one MS-NRBF stream. Keeps its graphs and buffers between
// calls, so that the save after every change reuses memory instead of touching fresh memory.
class ProfileFormatter {
public:
    using Binder = ProfileGraphReader::Binder;

    void SetBinder(Binder binder) { _graphReader.SetBinder(std::move(binder)); }

    // The whole profile as one stream into `out`; false, with the reason, when it cannot be written
    // (a name that is not valid UTF-8).
    bool Serialize(const PlayerProfile& profile, std::vector<std::uint8_t>& out, std::string& error);
    // Fills `profile`, a new one, from a stream; false, with the reason, when the stream is not a
    // readable profile (then `profile` holds part of it: throw it away).
    bool Deserialize(std::span<const std::uint8_t> bytes, PlayerProfile& profile, std::string& error);

    // How much memory a stream may make the profile take, as the object reader allows for its graph.
    static constexpr std::uint64_t kMemoryPerInputByte = 16;
    static constexpr std::uint64_t kMemoryAllowance = 1 << 20;

private:
    ProfileGraphBuilder _builder;
    ProfileGraphReader _graphReader;
    Nrbf::Graph _graph;
    Nrbf::Writer _writer;
    Nrbf::Reader _reader;
};

}  // namespace Pegloom::Profile
