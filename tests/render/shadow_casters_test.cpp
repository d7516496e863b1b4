#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/render_queue.h"
#include "engine/render/shadow_casters.h"

using namespace Loom;

namespace {

// Two casters and a receiver that casts nothing; each case changes one thing about the next frame.
struct Scene {
    MeshPtr box = Primitives::Box({1, 1, 1});
    MeshPtr tube = Primitives::MorphingTube(0.4f, 0.2f, 0.5f, 12, 2);
    Material lit{"Lit", Color::White()};
    Material unlit{"Unlit", Color::White()};
    Mat4 boxAt = Mat4::Translation({1, 0, 0});
    Mat4 tubeAt = Mat4::Translation({-1, 0, 0});
    Color color = Color::White();
    float weight = 0.5f;
    Mat4 light = Mat4::Orthographic(-5, 5, -5, 5, 1, 20);
    int mapSize = 1024;
    bool instanced = true;
    Mat4 floorAt = Mat4::Translation({0, -1, 0});

    Scene() { unlit.SetUnlit(true); }
    void Fill(RenderQueue& q) const {
        q.Clear();
        q.Add(*box, 0, lit, boxAt, color, 0, 5);
        q.Add(*tube, 0, lit, tubeAt, color, weight, 6);
        q.Add(*box, 0, lit, floorAt, color, 0, 7, false);  // receives only
        q.Add(*box, 0, unlit, floorAt, color, 0, 8);       // unlit: never in the map
        q.Build(instanced);
    }
};

TEST(ShadowCasters, ReportAChangeOnlyWhenWhatTheMapShowsChanges) {
    const struct {
        const char* what;
        std::function<void(Scene&)> change;
        bool changed;
    } cases[] = {
        {"nothing", [](Scene&) {}, false},
        {"a caster's colour", [](Scene& s) { s.color = Color::Hex(0x336699); }, false},
        {"the receiver's place",
         [](Scene& s) {
             s.floorAt = Mat4::Translation({0, -2, 0});
         },
         false},
        {"a caster's place",
         [](Scene& s) {
             s.boxAt = Mat4::Translation({1, 0.01f, 0});
         },
         true},
        {"a caster's blend", [](Scene& s) { s.weight = 0.6f; }, true},
        {"a caster's mesh edited", [](Scene& s) { s.tube->MarkChanged(); }, true},
        {"the light", [](Scene& s) { s.light = Mat4::Orthographic(-6, 6, -6, 6, 1, 20); }, true},
        {"the map's size", [](Scene& s) { s.mapSize = 2048; }, true},
        {"the way of drawing", [](Scene& s) { s.instanced = false; }, true},
    };
    for (const auto& c : cases) {
        Scene scene;
        RenderQueue queue;
        ShadowCasters casters;
        scene.Fill(queue);
        EXPECT_TRUE(casters.Changed(queue, scene.light, scene.mapSize, scene.instanced)) << "first frame";
        c.change(scene);
        scene.Fill(queue);
        EXPECT_EQ(casters.Changed(queue, scene.light, scene.mapSize, scene.instanced), c.changed) << c.what;
    }
}

// The light looks down on a 10 x 10 area onto a 1024 map: a unit is about 102 texels.
TEST(ShadowCasters, OnlyWhereChangedCastersWereAndAreIsDrawnAgain) {
    const struct {
        const char* what;
        std::function<void(Scene&)> change;
        ShadowUpdate::Kind kind;
    } cases[] = {
        {"nothing", [](Scene&) {}, ShadowUpdate::Kind::Keep},
        {"the box moved",
         [](Scene& s) {
             s.boxAt = Mat4::Translation({1.5f, 0, 0});
         },
         ShadowUpdate::Kind::Patch},
        {"the tube's blend", [](Scene& s) { s.weight = 0.9f; }, ShadowUpdate::Kind::Patch},
        {"the box moved across the map",
         [](Scene& s) {
             s.boxAt = Mat4::Translation({-4, 4, 0});
         },
         ShadowUpdate::Kind::Redraw},
        {"the light", [](Scene& s) { s.light = Mat4::Orthographic(-6, 6, -6, 6, 1, 20); },
         ShadowUpdate::Kind::Redraw},
        {"a caster's mesh edited", [](Scene& s) { s.tube->MarkChanged(); }, ShadowUpdate::Kind::Redraw},
    };
    // Texel column of a world x under this light.
    auto column = [](float x) { return (x / 5 + 1) * 512; };
    for (const auto& c : cases) {
        Scene scene;
        RenderQueue queue;
        ShadowCasters casters;
        scene.Fill(queue);
        EXPECT_EQ(casters.Compare(queue, scene.light, scene.mapSize, true).kind, ShadowUpdate::Kind::Redraw);
        c.change(scene);
        scene.Fill(queue);
        ShadowUpdate update = casters.Compare(queue, scene.light, scene.mapSize, true);
        EXPECT_EQ(update.kind, c.kind) << c.what;
        if (update.kind != ShadowUpdate::Kind::Patch) continue;
        const bool box = scene.weight == 0.5f;
        // The box moved from x 1 to 1.5 (a unit wide), the tube at x -1 changed shape in place.
        const float from = box ? column(0.5f) : column(-1.4f), to = box ? column(2) : column(-0.6f);
        EXPECT_LE(update.x0, from) << c.what;
        EXPECT_GE(update.x1, to) << c.what;
        EXPECT_GT(update.x0, box ? column(-0.5f) : 0) << c.what << ": the other caster is left alone";
        EXPECT_LT(update.x1, box ? 1024 : column(0)) << c.what;
    }
}

// A row of boxes at one depth; one hops, and being nearer now it is drawn first of its batch. The boxes it
// passed in the batch are where they were: only its own footprint is drawn again.
TEST(ShadowCasters, ACasterThatOnlyChangedItsPlaceInItsBatchIsNoChange) {
    Scene scene;
    RenderQueue queue;
    ShadowCasters casters;
    auto fill = [&](float hop) {
        queue.Clear();
        for (int i = 0; i < 8; ++i) {
            const bool hopping = i == 5;
            Mat4 at = Mat4::Translation({i - 3.5f, hopping ? hop : 0.0f, 0});
            queue.Add(*scene.box, 0, scene.lit, at, scene.color, 0, hopping ? 5 - hop : 5);
        }
        queue.Build(true);
    };
    fill(0);
    casters.Compare(queue, scene.light, scene.mapSize, true);
    fill(0.1f);
    ShadowUpdate update = casters.Compare(queue, scene.light, scene.mapSize, true);
    ASSERT_EQ(update.kind, ShadowUpdate::Kind::Patch);
    auto column = [](float x) { return (x / 5 + 1) * 512; };
    EXPECT_GT(update.x0, column(0.5f));  // the hopping box is at x 1.5, its neighbour at 0.5
    EXPECT_LT(update.x1, column(2.5f));
}

TEST(ShadowCasters, ForgettingMakesTheNextFrameAChange) {
    Scene scene;
    RenderQueue queue;
    ShadowCasters casters;
    scene.Fill(queue);
    casters.Changed(queue, scene.light, scene.mapSize, true);
    casters.Forget();
    EXPECT_TRUE(casters.Changed(queue, scene.light, scene.mapSize, true));
    EXPECT_FALSE(casters.Changed(queue, scene.light, scene.mapSize, true));
}

}  // namespace
