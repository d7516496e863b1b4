/*
 * Converts a profile to and from bytes in two steps, with an object graph in between. Both
 * directions work in the members' reused memory, so one formatter serves one call at a time.
 */
#include "profile/profile_formatter.h"

namespace Pegloom::Profile {

bool ProfileFormatter::Serialize(const PlayerProfile& profile, std::vector<std::uint8_t>& out,
                                 std::string& error) {
    _builder.Build(profile, _graph);
    bool ok = _writer.Write(_graph, out);
    if (!ok) error = _writer.Error();
    return ok;
}

bool ProfileFormatter::Deserialize(std::span<const std::uint8_t> bytes, PlayerProfile& profile,
                                   std::string& error) {
    Nrbf::ReadResult read = _reader.Read(bytes);
    if (!read.Ok()) {
        error = read.error.Describe();
        return false;
    }
    // A 1,000-byte stream gets 1,048,576 + 16 * 1,000 = 1,064,576 bytes.
    std::uint64_t budget = kMemoryAllowance + kMemoryPerInputByte * bytes.size();
    bool ok = _graphReader.Read(*read.graph, budget, profile, error);
    // The graph goes back for reuse even when reading failed; the profile holds copies, so it does
    // not need the graph any longer.
    _reader.Recycle(std::move(*read.graph));
    return ok;
}

}  // namespace Pegloom::Profile
