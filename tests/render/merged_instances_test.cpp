/*
 * Checks that a batch of instances can be merged into one vertex array and one index array. Each
 * test fills a render queue with a row of copies and works on its front batch. The merged copies
 * are compared with the blend and transform done by hand, and a second Update after a single
 * change shows whether, and how much, was rewritten. The last test varies a batch to see which
 * ones are refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/material.h"
#include "engine/render/merged_instances.h"
#include "engine/render/primitives.h"
#include "engine/render/render_queue.h"
#include "support/test_world.h"

using namespace Loom;
using LoomTest::ExpectNear;

namespace {

// A row of small tubes, moved, turned, stretched and blended differently.
struct Row {
    MeshPtr tube = Primitives::MorphingTube(0.4f, 0.2f, 0.5f, 6, 1);  // 63 vertices
    Material material{"Bead", Color::White()};
    RenderQueue queue;
    int count = 20;
    float weight = 0.5f;
    Vec3 lastAt{19, 0, 0};

    // The last copy stands at lastAt rather than at its index, so a test can move it alone. With
    // 20 copies the default x of 19 is where index 19 would stand anyway.
    Mat4 ModelOf(int i) const {
        Vec3 at = i == count - 1 ? lastAt : Vec3{static_cast<float>(i), 0, 0};
        return Mat4::TRS(at, Quat::Euler(0, 20.0f * static_cast<float>(i), 30), {1, 1.5f, 1});
    }
    // Builds the queue afresh from the current fields: change a field, then call this again. The
    // returned batch belongs to the queue, so use it only until the next call.
    const DrawBatch& Fill() {
        queue.Clear();
        for (int i = 0; i < count; ++i)
            queue.Add(*tube, 0, material, ModelOf(i), Color(0.05f * static_cast<float>(i), 0.5f, 1), weight,
                      static_cast<float>(i));
        queue.Build(true);
        return queue.Batches().front();
    }
};

Vec3 At(const std::vector<float>& v, std::size_t vertex, int offset) {
    const float* f = &v[vertex * MergedInstances::kFloatsPerVertex + static_cast<std::size_t>(offset)];
    return {f[0], f[1], f[2]};
}

TEST(MergedInstances, EachCopyIsTheMeshMovedBlendedAndColouredAsItsInstance) {
    Row row;
    const DrawBatch& batch = row.Fill();
    ASSERT_TRUE(MergedInstances::Suits(batch));
    MergedInstances merged;
    ASSERT_TRUE(merged.Update(batch, row.queue.Instances()));
    const Mesh& mesh = *row.tube;
    std::size_t n = mesh.vertices.size();
    ASSERT_EQ(merged.Vertices().size(), row.count * n * MergedInstances::kFloatsPerVertex);
    ASSERT_EQ(merged.Indices().size(), row.count * mesh.indices.size());
    for (int c : {0, 7, row.count - 1}) {
        // Instances are sorted front to back; here depth is the index, so copy c is instance c.
        const InstanceData& d = row.queue.Instances()[static_cast<std::size_t>(c)];
        Mat4 model;
        std::copy(d.model, d.model + 16, model.m);
        for (std::size_t i : {std::size_t{0}, n / 2, n - 1}) {
            std::size_t k = static_cast<std::size_t>(c) * n + i;
            // At weight 0.5 this is the midpoint between the vertex and its morph position.
            Vec3 p = Lerp(mesh.vertices[i].position, mesh.morphPositions[i], row.weight);
            ExpectNear(At(merged.Vertices(), k, 0), model.MultiplyPoint(p), 1e-4f);
            ExpectNear(At(merged.Vertices(), k, 8), model.MultiplyPoint(p), 1e-4f);  // no blend left to do
            // The 1.5 stretch in y can leave a transformed normal off unit length, so the merged
            // one must be normalised.
            EXPECT_NEAR(At(merged.Vertices(), k, 3).Length(), 1, 1e-4f);
            ExpectNear(At(merged.Vertices(), k, 14), {d.color[0], d.color[1], d.color[2]});
            EXPECT_EQ(merged.Vertices()[k * MergedInstances::kFloatsPerVertex + 18], 0);  // morph weight
        }
        // Indices address the whole merged array, so each copy's are shifted by the vertices
        // before it: at 63 a tube, copy 7 starts from 441.
        EXPECT_EQ(merged.Indices()[static_cast<std::size_t>(c) * mesh.indices.size()],
                  static_cast<std::uint32_t>(c) * n + mesh.indices[0]);
    }
}

TEST(MergedInstances, RebuildsOnlyWhenTheCopiesOrTheMeshChange) {
    const struct {
        const char* what;
        std::function<void(Row&)> change;
        bool rebuilt;
    } cases[] = {
        {"nothing", [](Row&) {}, false},
        {"a copy moved",
         [](Row& r) {
             r.lastAt = {19, 0.5f, 0};
         },
         true},
        {"the blend", [](Row& r) { r.weight = 0.75f; }, true},
        {"one copy more", [](Row& r) { ++r.count; }, true},
        {"the mesh edited", [](Row& r) { r.tube->MarkChanged(); }, true},
    };
    for (const auto& c : cases) {
        Row row;
        MergedInstances merged;
        // This first Update only sets the state to compare with; the answer of the second is what
        // the case tests.
        merged.Update(row.Fill(), row.queue.Instances());
        c.change(row);
        EXPECT_EQ(merged.Update(row.Fill(), row.queue.Instances()), c.rebuilt) << c.what;
    }
}

// Moving a copy rewrites that copy alone, and leaves the arrays as a fresh build would make them; a change
// of shape rebuilds them whole.
TEST(MergedInstances, AMovedCopyIsRewrittenAloneAsAFreshBuildWouldMakeIt) {
    const struct {
        const char* what;
        std::function<void(Row&)> change;
        bool whole;
        // Counted in copies: moving index 19 touches one, a new weight touches all 20 in place,
        // and a 21st copy changes the array sizes, so everything is rebuilt.
        std::size_t first, count;
    } cases[] = {
        {"the last copy moved",
         [](Row& r) {
             r.lastAt = {19, 0.5f, 0};
         },
         false, 19, 1},
        {"the blend of all", [](Row& r) { r.weight = 0.75f; }, false, 0, 20},
        {"one copy more", [](Row& r) { ++r.count; }, true, 0, 21},
    };
    for (const auto& c : cases) {
        Row row;
        MergedInstances merged;
        merged.Update(row.Fill(), row.queue.Instances());
        c.change(row);
        const DrawBatch& batch = row.Fill();
        ASSERT_TRUE(merged.Update(batch, row.queue.Instances())) << c.what;
        EXPECT_EQ(merged.RebuiltWhole(), c.whole) << c.what;
        EXPECT_EQ(merged.FirstChanged(), c.first) << c.what;
        EXPECT_EQ(merged.ChangedCount(), c.count) << c.what;
        MergedInstances fresh;
        fresh.Update(batch, row.queue.Instances());
        // Exact equality, with no tolerance: rewriting some copies must give the very same floats
        // as building them all.
        EXPECT_EQ(merged.Vertices(), fresh.Vertices()) << c.what;
        EXPECT_EQ(merged.Indices(), fresh.Indices()) << c.what;
    }
}

TEST(MergedInstances, SuitOnlyManyOpaqueCopiesOfASmallMesh) {
    Row row;
    // Taken by value, so each variant below differs from an accepted batch in just one field.
    DrawBatch batch = row.Fill();
    EXPECT_TRUE(MergedInstances::Suits(batch));
    DrawBatch few = batch;
    few.instanceCount = MergedInstances::kMinInstances - 1;
    EXPECT_FALSE(MergedInstances::Suits(few));
    DrawBatch glass = batch;
    glass.transparent = true;
    EXPECT_FALSE(MergedInstances::Suits(glass));
    auto large = Primitives::Sphere(1);
    ASSERT_GT(large->vertices.size(), MergedInstances::kMaxVertices);
    DrawBatch big = batch;
    big.mesh = large.get();
    EXPECT_FALSE(MergedInstances::Suits(big));
}

}  // namespace
