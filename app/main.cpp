#include <cstdio>

#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/tweening.h"

// Until the game and its renderer exist, the headless demo shows the engine core at work: a bead hops
// into its cell, the box punches, and the timeline is printed frame by frame.
int main() {
    Pegloom::World world;
    auto& scene = world.scene();
    auto& bead = scene.CreateObject("Bead");
    auto& box = scene.CreateObject("Box");
    bead.transform().SetPosition({0, 0, -5});

    auto seq = world.tweens().NewSequence();
    seq->Append(world.tweens().Jump(bead.transform(), {1, 0.1f, 2}, 0.3f, 1, 0.08f))
        .Append(world.tweens().MoveY(bead.transform(), 0.0f, 0.2f))
        .Join(world.tweens().PunchScale(box.transform(), {0.2f, 0.2f, 0.2f}, 0.16f))
        .OnComplete([] { std::printf("landed\n"); });

    Pegloom::HeadlessDriver driver(world, 1.0f / 30.0f);
    for (int frame = 1; frame <= 12; ++frame) {
        driver.Step();
        auto p = bead.transform().Position();
        std::printf("frame %2d  bead (%.3f, %.3f, %.3f)  box scale %.3f\n", frame, p.x, p.y, p.z,
                    box.transform().LocalScale().x);
    }
    return 0;
}
