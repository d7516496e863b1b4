#pragma once
#include <string>

namespace Pegloom::Levels {

// One thing wrong with authored content, located as precisely as the fault allows. Every member has an
// initializer so that a fault can be written with designated initializers naming only what is known.
struct ContentFault {
    std::string file{};   // relative to the content folder
    std::string level{};  // the level's name when known, else empty
    std::string entry{};  // the name of a catalogue's entry when the fault is in one, else empty
    int stage = -1;       // stage index, -1 when the fault is not in one stage
    int row = -1;         // as the game counts: row 0 is the bottom line, the last written line
    int column = -1;      // 0 is the first character of a line
    std::string message{};

    // "levels/apple.json: level "Apple", stage 0, row 5, column 2: <message>" or
    // "rewards.json: entry "GoldenApple": <message>", leaving out what is unknown.
    std::string ToString() const;
};

}  // namespace Pegloom::Levels
