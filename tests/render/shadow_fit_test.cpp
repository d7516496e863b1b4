#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_view.h"
#include "engine/render/shadow_fit.h"

using namespace Loom;

namespace {

// A row of boxes 20 units wide, seen from `depth` away by a camera 1000 pixels high.
struct Row {
    MeshPtr box = Primitives::Box({1, 1, 1});
    Material lit{"Lit", Color::White()};
    RenderQueue queue;
    RenderView view;

    Row(float depth, bool orthographic = false) {
        view.position = {0, 0, -depth};
        view.view = Mat4::Translation({0, 0, depth});
        view.projection = orthographic ? Mat4::Orthographic(-10, 10, -10, 10, 0.1f, 500)
                                       : Mat4::Perspective(60, 1, 0.1f, 500);
        for (int i = 0; i <= 20; ++i)
            queue.Add(*box, 0, lit, Mat4::Translation({static_cast<float>(i) - 10, 0, 0}), Color::White(), 0,
                      view.DepthOf({static_cast<float>(i) - 10, 0, 0}));
        queue.Build(true);
    }
};

TEST(ShadowFit, CoversTheOpaqueDrawsAndKnowsItsTexel) {
    Row row(10);
    ShadowFit fit = ShadowFit::Around(row.queue, {0, -1, 0.2f}, 1024);
    for (float x : {-10.0f, 0.0f, 10.0f}) {
        Vec3 p = fit.lightViewProjection.MultiplyPoint({x, 0, 0});
        EXPECT_LE(std::abs(p.x), 1.0f);
        EXPECT_LE(std::abs(p.y), 1.0f);
        EXPECT_LE(std::abs(p.z), 1.0f);
    }
    // Twenty units of origins, a unit of padding each side, then a step of the snapping grid (a half for
    // a radius of 11): 23 units over 1024 texels.
    EXPECT_NEAR(fit.texelSize, 23.0f / 1024, 1e-5f);
}

TEST(ShadowFit, AMoveInsideTheBoundsKeepsTheView) {
    // The row with its first box a little out of line, and its middle one lifted by `lift`: the origins'
    // bounds grow a little with the lift, the snapped view does not.
    MeshPtr box = Primitives::Box({1, 1, 1});
    Material lit{"Lit", Color::White()};
    auto fitWith = [&](float lift) {
        RenderQueue queue;
        for (int i = 0; i <= 20; ++i)
            queue.Add(*box, 0, lit,
                      Mat4::Translation({static_cast<float>(i) - 10, i == 10 ? lift : 0, i == 0 ? 0.3f : 0}),
                      Color::White(), 0, 10);
        queue.Build(true);
        return ShadowFit::Around(queue, {0, -1, 0.2f}, 1024).lightViewProjection;
    };
    Mat4 still = fitWith(0), lifted = fitWith(0.2f);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(lifted.m[i], still.m[i]) << i;
}

TEST(ShadowFit, OneTapWhereTexelsAreSmallerThanPixelsAtTheNearestDraw) {
    const struct {
        float depth;
        bool orthographic;
        int mapSize;
        int taps;
    } cases[] = {
        // 20 units across at depth 10: a pixel is about 0.0115 units, a texel of a 2048 map 0.0107.
        {10, false, 2048, 1}, {10, false, 1024, 4},
        {2, false, 2048, 4},  // closer: pixels smaller than texels
        {40, false, 512, 1},  // far: pixels of 0.046 units
        {10, true, 2048, 1},  // 20 units on 1000 pixels at any depth: 0.02
        {10, true, 512, 4},
    };
    for (const auto& c : cases) {
        Row row(c.depth, c.orthographic);
        ShadowFit fit = ShadowFit::Around(row.queue, {0, -1, 0.2f}, c.mapSize);
        EXPECT_EQ(fit.TapsFor(row.view, row.queue, 1000), c.taps)
            << c.depth << (c.orthographic ? " ortho " : " ") << c.mapSize;
    }
    RenderQueue empty;
    EXPECT_EQ(ShadowFit::Around(empty, {0, -1, 0}, 2048).TapsFor(Row(10).view, empty, 1000), 4);
}

}  // namespace
