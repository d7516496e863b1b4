#pragma once
// Little-endian loads and stores of N bytes; with N known each is one move on a little-endian host.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Loom::Nrbf {

template <std::size_t N>
inline std::uint64_t LoadLittle(const std::uint8_t* p) {
    std::uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, N);
    } else {
        for (std::size_t i = 0; i < N; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    }
    return v;
}

template <std::size_t N>
inline void StoreLittle(std::uint8_t* p, std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, N);
    } else {
        for (std::size_t i = 0; i < N; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// The same for a size of 1, 2, 4 or 8 bytes known only at run time.
inline std::uint64_t LoadLittle(const std::uint8_t* p, std::size_t n) {
    switch (n) {
        case 1:
            return p[0];
        case 2:
            return LoadLittle<2>(p);
        case 4:
            return LoadLittle<4>(p);
        default:
            return LoadLittle<8>(p);
    }
}

inline void StoreLittle(std::uint8_t* p, std::uint64_t v, std::size_t n) {
    switch (n) {
        case 1:
            p[0] = static_cast<std::uint8_t>(v);
            break;
        case 2:
            StoreLittle<2>(p, v);
            break;
        case 4:
            StoreLittle<4>(p, v);
            break;
        default:
            StoreLittle<8>(p, v);
    }
}

}  // namespace Loom::Nrbf
