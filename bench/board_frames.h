#pragma once
// What the board frame benchmarks share: a phone-sized headless frame, the view of a 64 x 64 board and its
// sun, and two ways of drawing timed against each other.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backends/game_host.h"
#include "engine/loop/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"

namespace PegloomBench {

// 1080x1920 on the headless device; null without a GL context.
inline std::unique_ptr<Loom::GameHost> OpenPhoneFrame(Loom::World& world) {
    Loom::DeviceOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    std::string notice, error;
    return Loom::GameHost::Open(world, options, &notice, &error);
}

// A camera high over a 64 x 64 board of pitch 1 centred on the origin, and the sun.
inline void AddBoardViewAndSun(Loom::Scene& scene) {
    auto& cam = scene.CreateObject("Camera");
    cam.AddComponent<Loom::Camera>().fieldOfView = 40;
    cam.transform().SetPosition({0, 150, -70});
    cam.transform().LookAt({0, 0, -4});
    auto& sun = scene.CreateObject("Sun");
    sun.AddComponent<Loom::Light>();
    sun.transform().SetEulerAngles({58, -28, 0});
}

// Two ways of drawing one frame timed in alternation, so that machine noise hits both alike: the mean of
// each, in milliseconds, and how many times faster the first is, as the benchmark's counters.
template <class First, class Second>
void TimeInAlternation(benchmark::State& state, const std::string& firstName, First first,
                       const std::string& secondName, Second second) {
    double a = 0, b = 0;
    for (auto _ : state) {
        a += first();
        b += second();
    }
    auto n = static_cast<double>(state.iterations());
    state.counters[firstName + "_ms"] = a / n;
    state.counters[secondName + "_ms"] = b / n;
    state.counters["speedup"] = b / a;
}

}  // namespace PegloomBench
