#pragma once
#include <string>
#include <vector>

#include "platform/scene.h"

namespace Pegloom::App {

// A headless run of the demo scene in which the output camera's brain blends from a high view of the
// pegboard to a low view of the colour boxes, written as one PNG per frame: a way to see that a blend
// moves the view smoothly.
class CameraBlendDemo {
public:
    struct Options {
        std::string outDir;
        int frames = 25;  // from the switch to the end of the blend, both included
        float seconds = 2;
        int width = 540;
        int height = 960;
    };
    // Each frame's file and the output camera's pose in it.
    struct Frame {
        std::string file;
        float elapsed = 0;
        Vec3 position;
    };

    explicit CameraBlendDemo(Options options) : _options(std::move(options)) {}

    // False with a one-line reason.
    bool Run(std::string& error);
    const std::vector<Frame>& Frames() const { return _frames; }

private:
    Options _options;
    std::vector<Frame> _frames;
};

}  // namespace Pegloom::App
