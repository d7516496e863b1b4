/*
 * Renders small scenes on a real graphics context and judges them by the pixels read back. Tests
 * place cameras, lights and meshes, draw a frame, and look up the pixel where the camera projects
 * a known world point. Where the renderer takes a shortcut, such as instancing, merging or reusing
 * a shadow map, the picture is compared with one drawn the plain way. The statistics are read
 * beside it, since a matching picture alone would not show that the shortcut was taken. They
 * describe the latest frame, so they have to be read before the next one is drawn.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/deformable_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_texture.h"
#include "support/gpu_world.h"

using namespace Loom;
using LoomTest::ExpectColorNear;

namespace {

class GlRenderTest : public LoomTest::GpuWorldTest {
protected:
    // Returns the renderer so that a test can turn or move the cube later. The position is the
    // cube's centre, so its faces lie half of size away from it.
    MeshRenderer& Cube(Vec3 at, MaterialPtr m, float size = 1) {
        auto& o = world.scene().CreateObject("Cube");
        o.transform().SetPosition(at);
        return o.AddComponent<MeshRenderer>(Primitives::Box({size, size, size}), std::move(m));
    }
    // The projected point and the bitmap both count rows from the bottom, so no flip is needed.
    // The fraction is cut off, which picks the pixel that contains the point.
    static Color PixelAt(const Bitmap& image, Vec3 screen) {
        return image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

TEST_F(GlRenderTest, ObjectShowsItsColourAtItsProjectedPixel) {
    Camera& cam = AddCamera({0, 3, -6}, {0, 0, 0});
    const struct {
        Vec3 at;
        Color color;
    } cubes[] = {{{-1.5f, 0, 0}, Color::Hex(0xff2040)},
                 {{1.5f, 0, 1}, Color::Hex(0x20c060)},
                 {{0, 1.2f, 2}, Color::Hex(0x3050ff)}};
    // Unlit materials keep each colour exactly as given, so it can be compared without regard to
    // light or shading.
    for (auto& c : cubes) Cube(c.at, Unlit(c.color), 0.8f);
    Bitmap image = Frame();
    for (auto& c : cubes) ExpectColorNear(PixelAt(image, cam.WorldToScreenPoint(c.at)), c.color);
    // Away from every cube the clear colour shows.
    ExpectColorNear(image.At(1, 1), Color::Black());
}

// A white cube turned on black: multisampling leaves pixels part covered along its edges, one sample
// a pixel only black and white.
TEST_F(GlRenderTest, MultisamplingSoftensEdges) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    Cube({0, 0, 0}, Unlit(Color::White()), 1.5f).transform().SetEulerAngles({0, 0, 20});
    for (int samples : {1, 4}) {
        host->render().settings.samples = samples;
        Bitmap image = Frame();
        int between = 0;
        // Steps over four bytes a pixel and looks at red alone, which is enough for a white cube
        // on black. Values from 21 to 234 count as part covered.
        for (std::size_t i = 0; i < image.Pixels().size(); i += 4)
            between += image.Pixels()[i] > 20 && image.Pixels()[i] < 235 ? 1 : 0;
        if (samples == 1)
            EXPECT_EQ(between, 0);
        else
            EXPECT_GT(between, 40) << "the edges of a cube some 40 pixels wide";
    }
}

TEST_F(GlRenderTest, DepthTestKeepsTheNearerObjectInFront) {
    Camera& cam = AddCamera({0, 0, -5}, {0, 0, 0});
    // Both cubes cover the middle pixel. Seen from z = -5, the blue front face is at 2 - 0.75 =
    // 1.25 and the red one at -0.25, so red is nearer.
    Cube({0, 0, 2}, Unlit(Color::Hex(0x0000ff)), 1.5f);
    Cube({0, 0, 0}, Unlit(Color::Hex(0xff0000)), 0.5f);
    Bitmap image = Frame();
    ExpectColorNear(PixelAt(image, cam.WorldToScreenPoint({0, 0, 0})), Color::Hex(0xff0000));
}

TEST_F(GlRenderTest, LitSceneIsNotBlankAndFacesTowardsTheLightAreBrighter) {
    AddCamera({0, 4, -4}, {0, 0, 0}, Color::Hex(0x202020));
    auto& sun = world.scene().CreateObject("Sun");
    sun.AddComponent<Light>();
    sun.transform().SetEulerAngles({90, 0, 0});  // straight down
    Camera* cam = Camera::Main(world.scene());
    Cube({0, 0, 0}, MakeMaterial("Grey", Color::Hex(0xc0c0c0)), 1.5f);
    Bitmap image = Frame();
    std::set<std::uint32_t> colours;
    // Packs red, green and blue into one number so that the set counts distinct colours. A scene
    // drawn flat would give only the background and a cube colour or two.
    for (std::size_t i = 0; i < image.Pixels().size(); i += 4)
        colours.insert(image.Pixels()[i] << 16 | image.Pixels()[i + 1] << 8 | image.Pixels()[i + 2]);
    EXPECT_GT(colours.size(), 3u);
    // The cube's half size is 0.75, so this is the middle of its top face, which meets the light
    // square on. The second point lies on the face turned to the camera, which the light only
    // grazes.
    Color top = PixelAt(image, cam->WorldToScreenPoint({0, 0.75f, 0}));
    Color front = PixelAt(image, cam->WorldToScreenPoint({0, -0.1f, -0.75f}));
    EXPECT_GT(top.r, front.r + 0.1f);
}

// The first light made is the one used, whatever went from the scene before it.
TEST_F(GlRenderTest, TheEarliestLightStaysInUseWhenAnEarlierObjectGoes) {
    Camera& cam = AddCamera({0, 4, -4}, {0, 0, 0});
    Cube({0, 0, 0}, MakeMaterial("White", Color::White()), 1.5f);
    // Made before both lights, so that destroying it takes an object out from in front of them in
    // the scene.
    auto& spare = world.scene().CreateObject("Spare");
    for (Color c : {Color::Hex(0xff0000), Color::Hex(0x0000ff)}) {
        auto& sun = world.scene().CreateObject("Sun");
        sun.AddComponent<Light>().color = c;
        sun.transform().SetEulerAngles({90, 0, 0});
    }
    world.scene().Destroy(spare);
    Frame();
    Color top = PixelAt(Frame(), cam.WorldToScreenPoint({0, 0.75f, 0}));
    // Red was made first and must still light the top face; had blue taken over, the difference
    // would be negative.
    EXPECT_GT(top.r, top.b + 0.2f);
}

// A face the light does not reach shows the ambient gradient: the light's own when it brings one.
TEST_F(GlRenderTest, ALightThatBringsAnAmbientGradientTintsTheFacesInShadow) {
    Camera& cam = AddCamera({0, 0, -4}, {0, 0, 0});
    Cube({0, 0, 0}, MakeMaterial("White", Color::White()), 1.5f);
    auto& sun = world.scene().CreateObject("Sun");
    Light& light = sun.AddComponent<Light>();
    sun.transform().SetEulerAngles({0, 180, 0});  // towards the camera: the face it sees is unlit
    // With shadows off, the face is dark only because it is turned from the light, so the ambient
    // gradient is what colours it.
    light.castShadows = false;
    const Vec3 face = cam.WorldToScreenPoint({0, 0, -0.75f});
    Color plain = PixelAt(Frame(), face);
    light.overridesAmbient = true;
    // Sky and ground get the same colour, so the tint does not depend on which way the face
    // points. Full red and no blue give the clear gap tested below.
    light.ambientSky = light.ambientGround = Color::Hex(0xff4000);
    light.ambientIntensity = 0.8f;
    Color warm = PixelAt(Frame(), face);
    EXPECT_GT(warm.r, warm.b + 0.3f);
    EXPECT_GT(plain.b, plain.r - 0.1f);  // the settings' default is cool
}

TEST_F(GlRenderTest, RenderTextureCameraDrawsIntoItsTextureNotTheScreen) {
    // The screen camera sees a red cube; the texture camera, far away, a green one.
    Camera& screenCam = AddCamera({0, 0, -4}, {0, 0, 0});
    Cube({0, 0, 0}, Unlit(Color::Hex(0xff0000)));
    // Fifty units to the side, so neither camera has the other's cube in its picture.
    Cube({50, 0, 0}, Unlit(Color::Hex(0x00ff00)));
    auto& o = world.scene().CreateObject("Texture Camera");
    auto& rtCam = o.AddComponent<Camera>();
    rtCam.target = std::make_shared<RenderTexture>(64, 32);
    rtCam.clearColor = Color::Hex(0x000080);
    o.transform().SetPosition({50, 0, -4});

    Bitmap screen = Frame();
    Bitmap texture;
    // The texture camera drew in the same frame as the screen, so its picture is read from the
    // target without drawing again.
    ASSERT_TRUE(host->gpu().ReadRenderTexture(rtCam.target, texture));
    ASSERT_EQ(texture.Width(), 64);
    ASSERT_EQ(texture.Height(), 32);
    ExpectColorNear(texture.At(32, 16), Color::Hex(0x00ff00));
    ExpectColorNear(texture.At(1, 1), Color::Hex(0x000080));
    ExpectColorNear(PixelAt(screen, screenCam.WorldToScreenPoint({0, 0, 0})), Color::Hex(0xff0000));
    // The texture's aspect, not the screen's, shapes its projection: a point projected by the texture
    // camera lands on the cube's pixels in the texture.
    Vec3 edge = rtCam.WorldToScreenPoint({50.45f, 0.45f, -0.5f});
    // The point is 0.05 inside the corner of the front face, whose half size is 0.5. So close to
    // the edge, a projection shaped for the wrong aspect would be likely to miss the cube.
    ExpectColorNear(texture.At(int(edge.x), int(edge.y)), Color::Hex(0x00ff00));
}

TEST_F(GlRenderTest, SurfaceShowsARenderTextureDrawnEarlierInTheSameFrame) {
    Camera& screenCam = AddCamera({0, 0, -4}, {0, 0, 0});
    // At three units wide the cube fills the middle of the texture, so the quad's centre shows
    // green and not the clear colour.
    Cube({50, 0, 0}, Unlit(Color::Hex(0x00ff00)), 3);
    auto& o = world.scene().CreateObject("Texture Camera");
    auto& rtCam = o.AddComponent<Camera>();
    rtCam.target = std::make_shared<RenderTexture>(32, 32);
    o.transform().SetPosition({50, 0, -4});
    auto& screenQuad = world.scene().CreateObject("Raw Image");
    // White leaves the texture's colours as they are when the two are multiplied.
    auto& quad = screenQuad.AddComponent<MeshRenderer>(Primitives::Quad(), Unlit(Color::White()));
    quad.GetMaterial()->SetRenderTexture(rtCam.target);
    // A single frame has to do both: the texture is filled first, and then the quad that shows it
    // is drawn.
    ExpectColorNear(PixelAt(Frame(), screenCam.WorldToScreenPoint({0, 0, 0})), Color::Hex(0x00ff00));
}

TEST_F(GlRenderTest, InstancingDrawsTheSamePictureAsOneDrawPerObject) {
    AddCamera({0, 9, -9}, {0, 0, 0});
    auto& sun = world.scene().CreateObject("Sun");
    sun.AddComponent<Light>();
    sun.transform().SetEulerAngles({60, 30, 0});
    auto bead = Primitives::MorphingTube(0.4f, 0.18f, 0.6f);
    auto base = MakeMaterial("Bead", Color::White());
    // An 8 by 8 grid centred on the origin. Colour changes with each bead, and the weight runs
    // through 0, 0.5 and 1, so instances that took each other's data would show in the comparison.
    for (int i = 0; i < 64; ++i) {
        auto& o = world.scene().CreateObject("Bead");
        o.transform().SetPosition({(i % 8 - 3.5f), 0, (i / 8 - 3.5f)});
        auto& r = o.AddComponent<DeformableRenderer>(bead, base);
        r.GetMaterial()->SetColor(Color(0.2f + 0.01f * i, 0.8f - 0.01f * i, 0.5f));
        r.SetWeight((i % 3) * 0.5f);
    }
    auto mat = MakeMaterial("Glass", Color(0.3f, 0.6f, 1.0f, 0.5f));
    // Blending depends on what is already drawn, so the glass has to come after the beads in both
    // ways of drawing.
    mat->SetTransparent(true);
    Cube({0, 0.5f, 0}, mat, 2);

    host->render().instancing = true;
    Bitmap instanced = Frame();
    RenderStats batched = host->render().Stats();
    host->render().instancing = false;
    Bitmap single = Frame();
    RenderStats perObject = host->render().Stats();

    EXPECT_LE(LoomTest::MaxDifference(instanced, single), 1);
    // Both ways draw the same number of objects; only the number of calls that carry them may
    // differ.
    EXPECT_EQ(batched.instances, perObject.instances);
    EXPECT_LT(batched.drawCalls, 6);  // beads + glass, each also drawn into the shadow map
    // 64 beads and one glass cube need a call each, which makes 65 before any shadow calls are
    // counted.
    EXPECT_GE(perObject.drawCalls, 65);
}

TEST_F(GlRenderTest, ManySmallCopiesMergedIntoOneDrawShowWhatOneDrawEachShows) {
    AddCamera({0, 9, -9}, {0, 0, 0});
    auto& sun = world.scene().CreateObject("Sun");
    sun.AddComponent<Light>();
    sun.transform().SetEulerAngles({60, 30, 0});
    auto box = Primitives::Box({0.6f, 0.3f, 0.6f});
    auto base = MakeMaterial("Tile", Color::White());
    Transform* lifted = nullptr;
    // Height, turn and scale differ from tile to tile, so a merged copy placed with a wrong or
    // partial transform would change the picture.
    for (int i = 0; i < 64; ++i) {
        auto& o = world.scene().CreateObject("Tile");
        // Tile 27 is in column 3 and row 3, near the middle of the grid, so it has neighbours on
        // every side when it moves.
        if (i == 27) lifted = &o.transform();
        o.transform().SetPosition({(i % 8 - 3.5f), 0.2f * (i % 3), (i / 8 - 3.5f)});
        o.transform().SetEulerAngles({0, 11.0f * i, 0});
        o.transform().SetLocalScale({1, 1 + 0.1f * (i % 4), 1});
        o.AddComponent<MeshRenderer>(box, base).GetMaterial()->SetColor(Color(0.2f + 0.01f * i, 0.5f, 0.9f));
    }
    host->render().instancing = true;
    Bitmap merged = Frame();
    EXPECT_EQ(host->render().Stats().drawCalls, 2);  // the shadow map and the view
    host->render().instancing = false;
    Bitmap single = Frame();
    EXPECT_LE(LoomTest::MaxDifference(merged, single), 1);

    // One tile lifted: only its copy goes up again, and the picture is still the one of a draw each.
    host->render().instancing = true;
    // Draws the merged scene once with the tile in its old place, so that the next frame has a
    // shadow map to patch.
    Frame();
    lifted->SetPosition(lifted->Position() + Vec3{0.2f, 0.3f, 0});
    Bitmap patched = Frame();
    EXPECT_EQ(host->render().Stats().shadowMapsPatched, 1);  // drawn from the runs of merged copies near it
    host->render().instancing = false;
    EXPECT_LE(LoomTest::MaxDifference(patched, Frame()), 1);
}

// A cube floating over a floor under a light straight down.
class GlShadowTest : public GlRenderTest {
protected:
    // Points at a component owned by its scene object; it is set in SetUp and holds while that
    // object lives.
    MeshRenderer* cube = nullptr;

    void SetUp() override {
        // Comes first, because the objects below are created in the world that the base fixtures
        // prepare.
        GlRenderTest::SetUp();
        auto& sun = world.scene().CreateObject("Sun");
        sun.AddComponent<Light>().shadowStrength = 0.8f;
        sun.transform().SetEulerAngles({90, 0, 0});
        world.scene().CreateObject("Floor").AddComponent<MeshRenderer>(Primitives::Plane(12, 12),
                                                                       MakeMaterial("Floor", Color::White()));
        cube = &Cube({0, 3, 0}, MakeMaterial("Cube", Color::Hex(0x4080ff)));
    }
};

TEST_F(GlShadowTest, ShadowMapIsKeptWhileNothingMovesAndFollowsTheCasterWhenItDoes) {
    Camera& cam = AddCamera({0, 6, -6}, {0, 0, 0});
    // With light straight down, the shadow lies at the cube's own x and z. The view line to the
    // origin passes height 3 at z = -3, well in front of the cube, so the floor pixel is not
    // hidden by it.
    Vec3 under = cam.WorldToScreenPoint({0, 0, 0}), aside = cam.WorldToScreenPoint({2.5f, 0, 0});
    Bitmap first = Frame();
    EXPECT_GT(host->render().Stats().shadowDrawCalls, 0);
    EXPECT_LT(PixelAt(first, under).r, PixelAt(first, aside).r - 0.2f);

    Bitmap again = Frame();
    // Nothing moved since the last frame: the map is reused without a shadow draw, and the picture
    // must be identical to the last value.
    EXPECT_EQ(host->render().Stats().shadowMapsKept, 1);
    EXPECT_EQ(host->render().Stats().shadowDrawCalls, 0);
    EXPECT_EQ(LoomTest::MaxDifference(first, again), 0);

    cube->transform().SetPosition({2.5f, 3, 0});
    Bitmap moved = Frame();
    EXPECT_GT(host->render().Stats().shadowDrawCalls, 0);
    // The cube now stands over the second point, so the comparison turns round. A stale map would
    // still darken the first.
    EXPECT_LT(PixelAt(moved, aside).r, PixelAt(moved, under).r - 0.2f);
}

// A row of cubes over the floor; the middle one moves a little, inside the row's bounds. The map drawn
// again only round it must show what a map drawn whole does.
TEST_F(GlShadowTest, APatchedShadowMapShowsWhatARedrawnOneDoes) {
    AddCamera({0, 6, -6}, {0, 0, 0});
    for (float x : {-3.0f, -1.5f, 1.5f, 3.0f}) Cube({x, 2, 0}, MakeMaterial("Cube", Color::Hex(0x40ff80)));
    cube->transform().SetPosition({0, 2, 0});
    Frame();
    // From 0 to 0.4 the cube stays between its neighbours at -1.5 and 1.5. The bounds of all
    // casters are unchanged, so a patch is enough.
    cube->transform().SetPosition({0.4f, 2, 0});
    Bitmap patched = Frame();
    EXPECT_EQ(host->render().Stats().shadowMapsPatched, 1);
    // Another map size and back: the map is drawn whole.
    host->render().settings.shadowMapSize = 1024;
    Frame();
    // Returns to the default size, so the redrawn map has the same resolution as the patched one
    // and the two pictures can be compared exactly.
    host->render().settings.shadowMapSize = RenderSettings{}.shadowMapSize;
    Bitmap redrawn = Frame();
    EXPECT_EQ(host->render().Stats().shadowMapsPatched, 0);
    EXPECT_GT(host->render().Stats().shadowDrawCalls, 0);
    EXPECT_EQ(LoomTest::MaxDifference(patched, redrawn), 0);
}

TEST_F(GlShadowTest, ACasterOutOfViewStillShadowsTheFloorInView) {
    // Low and narrow: the floor ahead fills the view, the cube three units up is well above it.
    Camera& cam = AddCamera({0, 0.5f, -4}, {0, 0, 0});
    cam.fieldOfView = 20;
    Vec3 middle = cam.WorldToScreenPoint({0, 0, 0});
    Color shadowed = PixelAt(Frame(), middle);
    // The cube must still be queued, marked as drawn for the shadow only. Dropping it with the
    // other culled objects would take its shadow off the visible floor.
    bool culled = false;
    for (const DrawBatch& b : host->render().LastQueue().Batches()) culled = culled || b.shadowOnly;
    EXPECT_TRUE(culled);
    // Hiding the cube gives the same floor pixel without a shadow as the reference.
    cube->gameObject().SetActive(false);
    Color open = PixelAt(Frame(), middle);
    EXPECT_LT(shadowed.r, open.r - 0.2f);
}

TEST_F(GlRenderTest, SquashedTubeIsLowerThanAnUprightOne) {
    Camera& cam = AddCamera({0, 0.2f, -3}, {0, 0.2f, 0});
    auto& o = world.scene().CreateObject("Bead");
    auto& r = o.AddComponent<DeformableRenderer>(Primitives::MorphingTube(0.5f, 0.2f, 0.8f),
                                                 Unlit(Color::Hex(0xff8000)));
    // Just under the top rim of the upright bead.
    Vec3 nearTop = cam.WorldToScreenPoint({0, 0.36f, -0.5f});
    ExpectColorNear(PixelAt(Frame(), nearTop), Color::Hex(0xff8000));
    r.SetWeight(1);
    ExpectColorNear(PixelAt(Frame(), nearTop), Color::Black());
}

TEST_F(GlRenderTest, SecondMaterialSlotColoursTheSecondPart) {
    // The small offset in z keeps the camera from looking exactly straight down, where the view
    // direction would be parallel to the up axis.
    Camera& cam = AddCamera({0, 5, 0.01f}, {0, 0, 0});
    auto mesh = std::make_shared<Mesh>();
    mesh->Append(*Primitives::Box({2, 0.5f, 2}), Mat4::Identity(), true);
    // Appended as a part of its own, with its own material slot. It is 0.2 high around 0.35, so it
    // sits on the lower box's top at 0.25 and ends at 0.45, the height sampled below.
    mesh->Append(*Primitives::Box({1, 0.2f, 1}), Mat4::Translation({0, 0.35f, 0}), true);
    auto& o = world.scene().CreateObject("Box");
    auto& r = o.AddComponent<MeshRenderer>(mesh, Unlit(Color::White()));
    r.SetMaterial(Unlit(Color::Hex(0x00c0ff)), 1);
    Bitmap image = Frame();
    ExpectColorNear(PixelAt(image, cam.WorldToScreenPoint({0, 0.45f, 0})), Color::Hex(0x00c0ff));
    // At 0.8 the point is outside the upper box, which reaches 0.5, and still on the lower one,
    // which reaches 1.
    ExpectColorNear(PixelAt(image, cam.WorldToScreenPoint({0.8f, 0.25f, 0.8f})), Color::White());
}

}  // namespace
