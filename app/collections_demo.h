#pragma once
#include <string>
#include <vector>

#include "app/commands.h"
#include "platform/result.h"

namespace Pegloom::App {

// The room with the seven collections' furniture, every slot holding a piece: the level's finished model
// where a level fills it, a plain square for the decor places. With a folder it writes one picture per
// overview camera, headless at phone size; without one it shows the room, going from collection to
// collection every few seconds.
class CollectionsDemo {
public:
    struct Options {
        std::string shots;
        // Slots in every collection; 0: its levels and kDecorSlots more.
        int slots = 0;
        int width = 1080;
        int height = 1920;
    };
    // Decor items each collection has room for beside its levels.
    static constexpr int kDecorSlots = 2;
    static constexpr float kSecondsPerCollection = 3.5f;

    CollectionsDemo(const GameOptions& game, Options options) : _game(game), _options(std::move(options)) {}

    Status Run();
    // The pictures written, in collection order.
    const std::vector<std::string>& Shots() const { return _written; }

private:
    const GameOptions& _game;
    Options _options;
    std::vector<std::string> _written;
};

}  // namespace Pegloom::App
