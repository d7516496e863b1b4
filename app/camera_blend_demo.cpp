/*
 * Renders a blend between two virtual cameras at a fixed time step and saves each step as a
 * picture. Run opens a headless host, adds a brain and both cameras to the demo scene, and leaves
 * the rest to the loop's callback, which makes the switch after the first frame and takes a
 * picture after each later one.
 */
#include "app/camera_blend_demo.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/demo_scene.h"
#include "engine/backends/game_host.h"
#include "engine/backends/host_loop.h"
#include "platform/rendering.h"
#include "platform/result.h"
#include "platform/virtual_cameras.h"

namespace Pegloom::App {

namespace {

// The position is set before LookAt, which works out the rotation from where the object stands.
VirtualCamera& AddVirtualCamera(Scene& scene, const char* name, Vec3 position, Vec3 lookAt, float fov) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(position);
    o.transform().LookAt(lookAt);
    VirtualCamera& cam = o.AddComponent<VirtualCamera>();
    cam.fieldOfView = fov;
    return cam;
}

// Zero padding keeps the files in frame order when sorted by name: index 7 gives blend_007.png.
std::string FrameFile(const std::string& dir, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "blend_%03d.png", index);
    return (std::filesystem::path(dir) / name).string();
}

}  // namespace

bool CameraBlendDemo::Run(std::string& error) {
    const Options& o = _options;
    // Written as !(seconds > 0) so that NaN is turned down too; seconds <= 0 would let it through.
    if (o.frames < 2 || !(o.seconds > 0))
        return error = "needs at least 2 frames and a blend longer than 0 s", false;
    std::error_code ec;
    std::filesystem::create_directories(o.outDir, ec);
    if (ec) return error = "cannot create " + o.outDir + ": " + ec.message(), false;

    Loom::World world;
    Loom::DeviceOptions device;
    device.headless = true;
    device.width = o.width;
    device.height = o.height;
    device.audio = false;
    std::string notice;
    auto host = Loom::GameHost::Open(world, device, &notice, &error);
    if (!host) return false;

    DemoScene scene(world);
    Scene& s = world.scene();
    GameObject& output = scene.MainCamera().gameObject();
    CameraBrain& brain = output.AddComponent<CameraBrain>();
    // The blend is looked up by these two names, so they must match the names given to the cameras
    // below.
    brain.Blends().Set("Board Camera", "Boxes Camera", {Loom::Ease::InOutSine, o.seconds});
    // The first view is where the demo scene put its camera; the second looks along the boxes.
    VirtualCamera& board =
        AddVirtualCamera(s, "Board Camera", output.transform().Position(), {0, 0, -3.2f}, 40);
    VirtualCamera& boxes = AddVirtualCamera(s, "Boxes Camera", {-6, 13, -22}, {1.5f, 0, -6}, 50);
    boxes.gameObject().SetActive(false);

    // The first frame brings the first live camera in with a cut; the switch follows it, and the brain
    // starts the blend in the frame of the switch and advances it from the next one.
    Loom::LoopOptions loop;
    loop.frames = o.frames + 1;
    // N pictures have N - 1 gaps between them. With 25 frames over 2 s the step is 2 / 24, about
    // 0.083 s, and the last picture falls at 2 s. The check for at least 2 frames keeps the
    // divisor above zero.
    loop.fixedDelta = o.seconds / static_cast<float>(o.frames - 1);
    loop.drawEveryFrame = true;
    _frames.clear();
    Status written;
    Loom::HostLoop run(*host, loop, [&](Loom::HostLoop& l) {
        if (l.FramesRun() == 1) {
            board.gameObject().SetActive(false);
            boxes.gameObject().SetActive(true);
            return false;
        }
        // Frame 1 went to the cut, so frame 2 is picture 0 at 0 s, and with 25 pictures frame 26
        // is picture 24.
        int i = l.FramesRun() - 2;
        Frame f{FrameFile(o.outDir, i), static_cast<float>(i) * loop.fixedDelta,
                output.transform().Position()};
        written = l.Screenshot(f.file);
        _frames.push_back(f);
        // True ends the loop, so the first failed screenshot stops the run and its error is the
        // one reported.
        return !written;
    });
    if (Status ran = run.Run(); !ran) return error = ran.error(), false;
    if (!written) return error = written.error(), false;
    if (brain.IsBlending()) return error = "the blend did not end in its time", false;
    return true;
}

}  // namespace Pegloom::App
