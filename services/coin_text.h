#pragma once
#include <string>

namespace Pegloom {

// How an amount of coins is written into a label: the coin icon tag followed by the digits, no space.
inline std::string CoinText(int coins) {
    return "<sprite=\"icon_coin\" index=0>" + std::to_string(coins);
}

}  // namespace Pegloom
