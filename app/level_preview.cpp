/*
 * Draws a still picture of a level: the model in the first square tile, then one flat board per
 * stage to its right. LevelPreview::Render settles the tile size, gets the model from a headless
 * host that lives just for that call, copies it into the output and has DrawStage paint the boards
 * onto the same bitmap. If the host can't open or its frame can't be read, the failure is returned
 * before the output bitmap is made.
 */
#include "app/level_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/backends/game_host.h"
#include "engine/loop/world.h"
#include "engine/render/render_system.h"
#include "platform/rendering.h"
#include "scene/level_model_builder.h"
#include "scene/room_builder.h"

namespace Pegloom::App {

namespace {

// The rectangle is half-open, x1 and y1 excluded, and is clipped to the bitmap, so callers may
// pass edges outside it. An inverted or empty one paints nothing.
void Fill(Bitmap& out, int x0, int y0, int x1, int y1, Color c) {
    auto byte = [](float v) {
        // Clamping comes first because a value above 1 would wrap in the cast to a byte; 0.5 gives
        // 127.5, which rounds to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (int y = std::max(0, y0); y < std::min(out.Height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(out.Width(), x1); ++x) {
            std::uint8_t* p = &out.Pixels()[(static_cast<std::size_t>(y) * out.Width() + x) * 4];
            p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = 255;
        }
}

// The finished model filling a square tile, lit as the room lights it.
Result<Bitmap> RenderModel(const Levels::Config::LevelConfig& level, int side) {
    Loom::World world;
    Loom::DeviceOptions device;
    device.headless = true;
    device.width = side;
    device.height = side;
    device.audio = false;
    std::string notice, error;
    // The host works on `world`, which is declared earlier so that it is destroyed after the host.
    std::unique_ptr<Loom::GameHost> host = Loom::GameHost::Open(world, device, &notice, &error);
    if (!host) return Failed(error);
    Scene& scene = world.scene();
    Loom::RenderSettings& settings = host->render().settings;
    settings.ambientSky = RoomBuilder::kAmbience.sky;
    settings.ambientGround = RoomBuilder::kAmbience.ground;
    settings.ambientIntensity = RoomBuilder::kAmbience.intensity;
    RoomBuilder::ApplyLight(scene.CreateObject("Sun").AddComponent<Light>());

    LevelModelBuilder models(scene);
    GameObject& model = scene.Instantiate(models.Build(level).gameObject());
    model.transform().SetPosition(Vec3::Zero());

    // The model faces -z with its larger side kModelSize: a camera on -z sees it whole with a margin.
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.clearColor = Color::Hex(LevelPreview::kGround);
    camera.fieldOfView = 30;
    const float halfView = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    // Half of 30 degrees has a tangent of about 0.268, so the camera stands about 2.43 model sizes
    // away. There it sees 0.65 of a size to each side of the centre, and the model needs 0.5.
    eye.transform().SetPosition({0, 0, -0.65f * LevelModelBuilder::kModelSize / halfView});
    eye.transform().LookAt(Vec3::Zero());

    host->Frame(1.0f / 60.0f);
    Bitmap frame;
    if (!host->ReadFrame(frame)) return Failed("the model's picture could not be read back");
    return frame;
}

// A skipped stage is never played: its beads show faded.
Color BeadColour(Color colour, const Levels::Config::LevelStage& stage) {
    return stage.SkipStage() ? Lerp(colour, Color::Hex(LevelPreview::kGround), 0.6f) : colour;
}

// A stage's board: free pegs as small squares, beads as squares of their colour, row 0 at the bottom.
void DrawStage(Bitmap& out, const Levels::Config::LevelConfig& level, const Levels::Config::LevelStage& stage,
               int left, int side) {
    const Common::ColorsMatrix& pixels = stage.Pixels();
    const int rows = pixels.RowsCount(), columns = pixels.ColumnsCount();
    // The tile stays bare ground, and the division below can't meet a zero.
    if (rows == 0 || columns == 0) return;
    const int margin = side / 16;
    // The longer side decides. With a side of 256 the margin is 16, so 20 rows by 32 columns get
    // cells of 224 / 32 = 7 pixels, and beads of 5 after the gap.
    const int cell = std::max(1, (side - 2 * margin) / std::max(rows, columns));
    const int x0 = left + (side - cell * columns) / 2, y0 = (out.Height() - cell * rows) / 2;
    // Small cells go without a gap: at 2 pixels, a gap of 1 on both sides would leave no bead.
    const int gap = cell >= 4 ? std::max(1, cell / 8) : 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int x = x0 + c * cell, y = y0 + r * cell;
            const int colour = pixels(r, c);
            // A cell that isn't Empty is used as an index into the level's palette.
            if (colour == Common::ColorsMatrix::Empty)
                Fill(out, x + cell / 3, y + cell / 3, x + cell - cell / 3, y + cell - cell / 3,
                     Color::Hex(LevelPreview::kPeg));
            else
                Fill(out, x + gap, y + gap, x + cell - gap, y + cell - gap,
                     BeadColour(level.Palette()[static_cast<std::size_t>(colour)]->GetColor(), stage));
        }
}

}  // namespace

Result<Bitmap> LevelPreview::Render(const Levels::Config::LevelConfig& level, int width, int height) {
    const int tiles = Tiles(level);
    // One size of zero or less replaces both: with three stages the picture becomes 1024 by 256.
    if (width <= 0 || height <= 0) width = kDefaultTile * tiles, height = kDefaultTile;
    const int side = std::min(height, width / tiles);
    // Checked before the model is rendered, so a hopeless size never opens a host.
    if (side < 16)
        return Failed("a preview of " + std::to_string(tiles) + " pictures needs at least " +
                      std::to_string(16 * tiles) + "x16 pixels");
    Result<Bitmap> model = RenderModel(level, side);
    if (!model) return model.failure();

    Bitmap out(width, height);
    Fill(out, 0, 0, width, height, Color::Hex(kGround));
    // What the tiles don't use is split evenly: 1000 by 300 with four tiles gives a side of 250
    // and 25 rows below.
    const int left = (width - side * tiles) / 2, bottom = (height - side) / 2;
    // Copied row by row, since a row of the output is wider than a row of the model's tile.
    for (int y = 0; y < side; ++y)
        std::copy_n(&model->Pixels()[static_cast<std::size_t>(y) * side * 4],
                    static_cast<std::size_t>(side) * 4,
                    &out.Pixels()[(static_cast<std::size_t>(bottom + y) * width + left) * 4]);
    const auto& stages = level.LevelStages();
    // Tile 0 is the model's, hence the s + 1.
    for (std::size_t s = 0; s < stages.size(); ++s)
        DrawStage(out, level, stages[s], left + side * static_cast<int>(s + 1), side);
    return out;
}

}  // namespace Pegloom::App
