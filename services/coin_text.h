#pragma once
#include <charconv>
#include <string>

namespace Pegloom {

// The icon tag in front of every amount of coins.
inline constexpr const char* kCoinTag = "<sprite=\"icon_coin\" index=0>";

// How an amount of coins is written into a label: the coin icon tag followed by the digits, no space.
// Written into `text`, whose storage is reused: a label that counts coins allocates nothing per change.
inline void WriteCoinText(std::string& text, int coins) {
    char digits[16];
    std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, coins);
    text.assign(kCoinTag);
    text.append(digits, end.ptr);
}

inline std::string CoinText(int coins) {
    std::string text;
    WriteCoinText(text, coins);
    return text;
}

}  // namespace Pegloom
