/*
 * Fills a test world with renderers and cameras, runs RenderSystem over it and inspects the queue
 * of the camera drawn last. The tests follow a draw from its material, shared or copied on demand,
 * through the choice of cameras, culling and detail level to its batch and its place in the
 * drawing order. Most results are read as counts of draws and batches, so the scenes are arranged
 * to make each mistake change a number. Matrices are read with the translation in elements 12 to
 * 14.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/test_world.h"

using namespace Loom;

namespace {

class RendererTest : public LoomTest::WorldTest {
protected:
    // One mesh and one material shared by the cells of a test, so that cells can fall into one
    // batch.
    MeshPtr cube = Primitives::Box({1, 1, 1});
    MaterialPtr palette = MakeMaterial("Palette", Color::Hex(0x808080));

    MeshRenderer& Cell(const char* name = "Cell") {
        return scene.CreateObject(name).AddComponent<MeshRenderer>(cube, palette);
    }
    Camera& AddCamera() {
        auto& o = scene.CreateObject("Camera");
        // The camera keeps its default rotation and looks along +z, so cells at the origin are ten
        // units in front of it.
        o.transform().SetPosition({0, 0, -10});
        return o.AddComponent<Camera>();
    }
    // Orthographic over a 64 x 64 patch of the xy plane: everything seen, and all of one size on screen,
    // so neither culling nor detail levels split what batching would group.
    Camera& AddOverviewCamera() {
        Camera& cam = AddCamera();
        cam.transform().SetPosition({32, 32, -10});
        cam.orthographic = true;
        cam.orthographicSize = 60;
        return cam;
    }
};

// GetMaterial gives the renderer a private copy the first time, while SharedMaterial shows what is
// assigned without making one. Tinting through the first therefore leaves the palette and the
// other cells alone.
TEST_F(RendererTest, OwnMaterialIsCopiedOnFirstAskSoTintingOneCellLeavesTheOthers) {
    MeshRenderer& a = Cell();
    MeshRenderer& b = Cell();
    MaterialPtr own = a.GetMaterial();
    EXPECT_NE(own, palette);
    EXPECT_EQ(a.GetMaterial(), own);  // the same copy every later time
    own->SetColor(Color::Hex(0xff0000));
    EXPECT_EQ(palette->GetColor(), Color::Hex(0x808080));
    EXPECT_EQ(b.SharedMaterial(), palette);
    // Putting the own material back keeps it own; assigning the palette shares it again.
    a.SetMaterial(own);
    EXPECT_EQ(a.GetMaterial(), own);
    a.SetMaterial(palette);
    EXPECT_EQ(a.SharedMaterial(), palette);
    // Assigning the palette gave up the earlier private copy, so asking again makes a new one
    // instead of handing out the palette.
    EXPECT_NE(a.GetMaterial(), palette);
}

TEST_F(RendererTest, InstantiatedCopySharesUntilItAsksForItsOwn) {
    auto& tmpl = scene.CreateTemplate("Bead");
    auto& r = tmpl.AddComponent<MeshRenderer>(cube, palette);
    MaterialPtr templateOwn = r.GetMaterial();
    auto& copy = *scene.Instantiate(tmpl).GetComponent<MeshRenderer>();
    // The copy points at the template's private material, not at the palette, but does not count
    // as its owner. That is why its first GetMaterial clones once more and the template keeps its
    // own.
    EXPECT_EQ(copy.SharedMaterial(), templateOwn);
    MaterialPtr copyOwn = copy.GetMaterial();
    EXPECT_NE(copyOwn, templateOwn);
    EXPECT_EQ(r.GetMaterial(), templateOwn);
}

TEST_F(RendererTest, SlotsBeyondTheMeshPartsDrawTheLastPartAgain) {
    AddCamera();
    MeshRenderer& box = Cell("Box");
    box.SetMaterial(MakeMaterial("Inset", Color::Hex(0x00ff00)), 1);
    box.SetMaterial(MakeMaterial("Glaze", Color(1, 1, 1, 0.3f)), 2);
    RenderSystem render;
    render.Render(world);
    // Three material slots on a mesh with one part give three draws, all of part 0.
    EXPECT_EQ(render.LastQueue().DrawCount(), 3u);
    for (const DrawBatch& b : render.LastQueue().Batches()) EXPECT_EQ(b.subMesh, 0);  // one part only
}

TEST_F(RendererTest, ColoursThatDifferShareOneBatchAndTransparentDrawsComeLastFarthestFirst) {
    AddOverviewCamera();
    for (int i = 0; i < 50; ++i) {
        MeshRenderer& c = Cell();
        c.transform().SetPosition({float(i % 10), float(i / 10), 0});
        // GetMaterial gives these cubes fifty different material objects. They can still share a
        // batch because batching does not go by material identity or colour.
        c.GetMaterial()->SetColor(Color(i / 50.0f, 0.5f, 0.5f));
    }
    auto glass = MakeMaterial("Glass", Color(1, 1, 1, 0.5f));
    glass->SetTransparent(true);
    // The depths are added out of order on purpose, so that the expected 5, 3, 1 can come only
    // from sorting.
    for (float z : {1.0f, 5.0f, 3.0f}) {
        MeshRenderer& g = Cell("Glass");
        g.SetMaterial(glass);
        g.transform().SetPosition({0, 0, z});
    }
    RenderSystem render;
    render.Render(world);
    const auto& batches = render.LastQueue().Batches();
    ASSERT_EQ(batches.size(), 2u);  // the glass cubes share a key, so their sorted run is one batch too
    EXPECT_FALSE(batches[0].transparent);
    EXPECT_EQ(batches[0].instanceCount, 50u);
    EXPECT_TRUE(batches[1].transparent);
    const auto& inst = render.LastQueue().Instances();
    float z0 = inst[batches[1].firstInstance].model[14], z2 = inst[batches[1].firstInstance + 2].model[14];
    EXPECT_EQ(z0, 5.0f);
    EXPECT_EQ(z2, 1.0f);
    // Colour travels per instance.
    EXPECT_NE(inst[0].color[0], inst[1].color[0]);

    // Without instancing a batch holds a single draw: 50 cubes and 3 glass cubes make 53.
    render.instancing = false;
    render.Render(world);
    EXPECT_EQ(render.LastQueue().Batches().size(), 53u);
}

TEST_F(RendererTest, OnlyLiveActiveEnabledRenderersOnTheCamerasLayersAreDrawn) {
    Camera& cam = AddCamera();
    Cell("Shown");
    Cell("Inactive").gameObject().SetActive(false);
    Cell("Disabled").SetEnabled(false);
    scene.CreateTemplate("Template").AddComponent<MeshRenderer>(cube, palette);
    auto& parent = scene.CreateObject("Hidden Parent");
    parent.SetActive(false);
    scene.CreateObject("Child", &parent.transform()).AddComponent<MeshRenderer>(cube, palette);
    MeshRenderer& ui = Cell("Other Layer");
    ui.gameObject().SetLayer(5);
    // Clears bit 5 alone, so the camera sees every layer but that one. Of the six renderers just
    // the first is drawn; with the full mask the one on layer 5 joins it, making two.
    cam.cullingMask = ~(1u << 5);
    RenderSystem render;
    render.Render(world);
    EXPECT_EQ(render.LastQueue().DrawCount(), 1u);
    cam.cullingMask = ~0u;
    render.Render(world);
    EXPECT_EQ(render.LastQueue().DrawCount(), 2u);
}

TEST_F(RendererTest, TheEarliestMainCameraStaysMainWhenAnEarlierObjectGoes) {
    // Created before both cameras so that its removal leaves a hole ahead of them. Filling the
    // hole with the last object would put the second camera in front of the first.
    auto& spare = scene.CreateObject("Spare");
    Camera& first = AddCamera();
    first.gameObject().SetTag("MainCamera");
    Camera& second = AddCamera();
    second.gameObject().SetTag("MainCamera");
    scene.Destroy(spare);
    // Destroy is followed by a step so that the removal has taken effect before the main camera is
    // looked up.
    Step();
    EXPECT_EQ(Camera::Main(scene), &first);
    // Cameras of one depth draw in creation order too: the last one drawn is the later one.
    first.cullingMask = 0;
    Cell();
    RenderSystem render;
    render.Render(world);
    EXPECT_EQ(render.LastQueue().DrawCount(), 1u);
}

// The renderer keeps no scene walk for cameras: it follows each camera's enabling, disabling and
// destruction, its object's activation, and copies, and draws only the cameras of its own world.
TEST_F(RendererTest, TheCamerasDrawnFollowEnablingActivationAndDestruction) {
    // Camera `a` sees one cell and `b` two: the last queue says which of two of one depth drew last.
    auto onLayer = [&](int layer) { Cell().gameObject().SetLayer(layer); };
    // One cell on layer 1 and two on layer 2 make the draw count a signature: 1 means that a drew
    // last, 2 means b.
    onLayer(1);
    onLayer(2);
    onLayer(2);
    auto& rig = scene.CreateObject("Rig");
    Camera& a = AddCamera();
    a.transform().SetParent(&rig.transform());
    a.cullingMask = 1u << 1;
    Camera& b = AddCamera();
    b.cullingMask = 1u << 2;
    // Neither this template camera nor the one in the other world may appear in the counts below.
    scene.CreateTemplate("Template").AddComponent<Camera>();
    World elsewhere;
    elsewhere.scene().CreateObject("Camera").AddComponent<Camera>();
    RenderSystem render;
    struct Drawn {
        int cameras;
        std::size_t lastDraws;
    };
    // Renders anew at each call, so that a result reflects the changes made just before it.
    auto drawn = [&] {
        render.Render(world);
        return Drawn{render.Stats().cameras, render.LastQueue().DrawCount()};
    };
    auto expect = [&](Drawn got, int cameras, std::size_t lastDraws, const char* after) {
        EXPECT_EQ(got.cameras, cameras) << after;
        EXPECT_EQ(got.lastDraws, lastDraws) << after;
    };
    expect(drawn(), 2, 2, "both made, b last");
    b.SetEnabled(false);
    expect(drawn(), 1, 1, "b disabled");
    b.SetEnabled(true);
    expect(drawn(), 2, 2, "b enabled again, last");
    // Switching a off and on again moves it behind b among cameras of equal depth, so the last
    // queue drops from two draws to one.
    a.SetEnabled(false);
    a.SetEnabled(true);
    expect(drawn(), 2, 1, "a enabled again, now last");
    rig.SetActive(false);
    expect(drawn(), 1, 2, "a's parent inactive");
    rig.SetActive(true);
    // Depth goes before the order of enabling: at -1, b is drawn first and a is left as the last.
    b.depth = -1;
    expect(drawn(), 2, 1, "a deeper");
    // The copy takes over b's layer mask and so sees two cells; its depth of 1 puts it after both
    // others.
    Camera& copy = scene.Instantiate(b);
    copy.depth = 1;
    expect(drawn(), 3, 2, "a copy of b over both");
    // The two calls cover both ways for a camera to go: with its whole object, and as a component
    // whose object stays. Just b remains.
    scene.Destroy(copy.gameObject());
    scene.Destroy(a);
    Step();
    expect(drawn(), 1, 2, "the copy and a destroyed");
}

TEST_F(RendererTest, BoardOfCellsAndBeadsIsAHandfulOfBatches) {
    AddOverviewCamera();
    auto bead = Primitives::MorphingTube(0.45f, 0.2f, 0.6f);
    MaterialPtr colours[6];
    for (int i = 0; i < 6; ++i) colours[i] = MakeMaterial("Colour", Color(i / 6.0f, 0.4f, 0.7f));
    auto hint = MakeMaterial("Hint", Color(1, 1, 1, 0.25f));
    hint->SetTransparent(true);
    // The 4096 cells have a private material each and the beads share six, yet the two meshes may
    // cost no more than one batch each. The rows run away from the camera in depth, which an
    // orthographic view shows at one size, so no bead switches to a coarser version.
    for (int i = 0; i < 64 * 64; ++i) {
        auto& cell = scene.CreateObject("Cell");
        cell.transform().SetPosition({float(i % 64), 0, float(i / 64)});
        cell.AddComponent<MeshRenderer>(cube, hint)
            .GetMaterial()
            ->SetColor(Color(0.5f, 0.5f, i % 7 / 7.0f, 0.5f));
        scene.CreateObject("Bead", &cell.transform()).AddComponent<MeshRenderer>(bead, colours[i % 6]);
    }
    RenderSystem render;
    render.Render(world);
    EXPECT_EQ(render.Stats().instances, 2 * 64 * 64);
    EXPECT_LE(render.LastQueue().Batches().size(), 2u);
}

TEST_F(RendererTest, OutOfViewDrawsAreLeftOutUnlessTheirShadowMayFallIn) {
    AddCamera();  // at z = -10 looking down +z
    Cell("Seen");
    auto away = [&](const char* name) -> MeshRenderer& {
        MeshRenderer& r = Cell(name);
        r.transform().SetPosition({60, 0, 0});
        return r;
    };
    // Of the four objects far to the side, this one alone is kept, marked as drawn for its shadow.
    // The others cast none, by their flag, by being transparent or by being unlit, so they are
    // dropped: two draws remain with the one in view.
    away("Caster");
    away("Receiver").castShadows = false;
    auto glass = MakeMaterial("Glass", Color(1, 1, 1, 0.5f));
    glass->SetTransparent(true);
    away("Glass").SetMaterial(glass);
    auto unlit = MakeMaterial("Unlit", Color::White());
    unlit->SetUnlit(true);
    away("Unlit").SetMaterial(unlit);
    RenderSystem render;
    render.Render(world);
    const RenderQueue& queue = render.LastQueue();
    EXPECT_EQ(queue.DrawCount(), 2u);
    ASSERT_EQ(queue.Batches().size(), 2u);
    int shadowOnly = 0;
    for (const DrawBatch& b : queue.Batches())
        if (b.shadowOnly) {
            ++shadowOnly;
            EXPECT_TRUE(b.CastsShadow());
            EXPECT_EQ(queue.Instances()[b.firstInstance].model[12], 60);
        }
    EXPECT_EQ(shadowOnly, 1);
    // The shadow map still covers every opaque object, seen or not.
    Vec3 min, max;
    ASSERT_TRUE(queue.OpaqueBounds(min, max));
    // The bound is 60 and not 60.5, so it spans the objects' positions without the half width of
    // the cube.
    EXPECT_EQ(max.x, 60);
}

TEST_F(RendererTest, AMeshFarAwayIsDrawnWithACoarserVersion) {
    AddCamera();
    auto bead = Primitives::MorphingTube(0.45f, 0.2f, 0.6f);
    ASSERT_FALSE(bead->lods.empty());
    auto place = [&](Vec3 at) {
        auto& o = scene.CreateObject("Bead");
        o.transform().SetPosition(at);
        o.AddComponent<MeshRenderer>(bead, palette);
    };
    // The camera is at z -10, so the two beads are 2 and 410 units away.
    place({0, 0, -8});   // two units from the camera
    place({0, 0, 400});  // a few pixels
    RenderSystem render;
    render.Render(world);
    const auto& batches = render.LastQueue().Batches();
    // The full mesh and its coarser version are separate meshes, so they cannot share a batch.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].mesh, bead.get());  // nearest first
    EXPECT_EQ(batches[1].mesh, bead->lods.back().mesh.get());
}

// Beads split by detail into a near and a far group must not let what lies under the far ones (their
// cells) be drawn between the two groups, where the depth test cannot reject it.
TEST_F(RendererTest, TheCoarserVersionsOfAShapeAreDrawnWithItBeforeAFartherShape) {
    AddCamera();
    auto bead = Primitives::MorphingTube(0.45f, 0.2f, 0.6f);
    auto place = [&](const MeshPtr& mesh, Vec3 at) {
        auto& o = scene.CreateObject("Thing");
        o.transform().SetPosition(at);
        o.AddComponent<MeshRenderer>(mesh, palette);
    };
    place(bead, {0, 0, -8});
    place(bead, {0, 0, 400});
    // The distances are 2 and 410 for the beads and 30 for the cube. Sorted by its own distance,
    // the far bead would come after the cube; it must come before it.
    place(cube, {0, 0, 20});
    RenderSystem render;
    render.Render(world);
    const auto& batches = render.LastQueue().Batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].mesh, bead.get());
    EXPECT_EQ(batches[1].mesh, bead->lods.back().mesh.get());
    EXPECT_EQ(batches[2].mesh, cube.get());
    // The coarser batch carries the nearest distance of the whole shape, here that of the full
    // mesh, which is what keeps the two together in the order.
    EXPECT_EQ(batches[1].shapeNearest, batches[0].nearest);
}

TEST(SpriteRenderer, GivesEachSpriteItsOwnTextureSlotAndScalesTheQuad) {
    World world;
    auto& cam = world.scene().CreateObject("Camera");
    cam.AddComponent<Camera>();
    auto tex = Texture::SoftCircle(8);
    auto& a = world.scene().CreateObject("A").AddComponent<SpriteRenderer>(tex, Vec2{4, 2});
    auto& b = world.scene().CreateObject("B").AddComponent<SpriteRenderer>();
    EXPECT_EQ(a.SharedMaterial()->GetTexture(), tex);
    EXPECT_EQ(b.SharedMaterial()->GetTexture(), nullptr);
    RenderSystem render;
    render.Render(world);
    ASSERT_EQ(render.LastQueue().DrawCount(), 2u);
    bool found = false;
    // The order of the two sprites is left open, so the instances are searched. Without rotation,
    // elements 0 and 5 are the x and y scale, here the sprite's size of 4 by 2.
    for (const InstanceData& d : render.LastQueue().Instances())
        if (d.model[0] == 4 && d.model[5] == 2) found = true;
    EXPECT_TRUE(found);
}

}  // namespace
