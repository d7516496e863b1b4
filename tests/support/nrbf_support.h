#pragma once
// Helpers for the MS-NRBF tests: sample files and a byte assembler for hand-made streams.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/graph.h"
#include "engine/nrbf/reader.h"
#include "support/nrbf_graph_comparison.h"

namespace LoomTest {

// A missing fixture fails the test that asked for it, never reads as an empty stream.
inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the fixture " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The streams .NET's BinaryFormatter wrote (tests/fixtures/nrbf/dotnet, with their origin and licence).
inline std::string SamplePath(std::string_view name) {
    return std::string(PEGLOOM_SOURCE_DIR) + "/tests/fixtures/nrbf/dotnet/" + std::string(name);
}

// Assembles a stream byte by byte, so a test can say exactly which record is damaged and how.
class StreamBytes {
public:
    using RT = Loom::Nrbf::RecordType;

    StreamBytes& U8(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    StreamBytes& Record(RT t) { return U8(static_cast<std::uint8_t>(t)); }
    StreamBytes& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // A length-prefixed string with the usual 7-bit length.
    StreamBytes& Str(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? (b | 0x80) : b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBytes& Raw(std::initializer_list<std::uint8_t> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }
    StreamBytes& Header(std::int32_t root = 1) {
        return Record(RT::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0);
    }
    StreamBytes& Library(std::int32_t id, std::string_view name = "Game, Version=1.0.0.0") {
        return Record(RT::BinaryLibrary).I32(id).Str(name);
    }
    StreamBytes& End() { return Record(RT::MessageEnd); }
    // ClassWithMembersAndTypes whose members are all Int32; their values follow.
    StreamBytes& IntClass(std::int32_t id, std::string_view name,
                          std::initializer_list<std::string_view> members, std::int32_t library = 2) {
        Record(RT::ClassWithMembersAndTypes).I32(id).Str(name).I32(static_cast<std::int32_t>(members.size()));
        for (auto m : members) Str(m);
        for (std::size_t i = 0; i < members.size(); ++i) U8(0);
        for (std::size_t i = 0; i < members.size(); ++i) U8(8);
        return I32(library);
    }

    std::vector<std::uint8_t> bytes;
};

}  // namespace LoomTest
