/*
 * Checks how a finished model is put on show: a copy is made from a template, its beads and extra
 * targets go to the camera's target group, the copy is moved to a layer of its own and its preview
 * animation starts. The fixture builds the template and the stand once per test, and each test
 * then calls Show and inspects the copy or the target group. Hide comes last and has to take the
 * copy away while the stand stays active.
 */
#include "screens/level_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "support/test_world.h"

using Pegloom::Levels::Config::LevelPrefab;
using Pegloom::Screens::LevelPreview;

namespace {

// A finished model of two 3 x 3 stages with five beads each (the second stage's last one under an
// inactive object), a preview to play, and one extra target, the lamp above it.
class LevelPreviewTest : public LoomTest::WorldTest {
protected:
    // Row and column of each bead, listed row by row. The framing test expects the camera targets
    // in this same order.
    static constexpr int kBeads[5][2] = {{0, 0}, {0, 2}, {1, 1}, {2, 0}, {2, 2}};

    LevelPreviewTest() {
        Loom::GameObject& root = scene.CreateTemplate("Model");
        Loom::GameObject& drawer = scene.CreateObject("Drawer", &root.transform());
        // Inactive, so the bead placed under it shows whether framing and layering also reach
        // objects that are switched off.
        drawer.SetActive(false);
        LevelPrefab::Authored authored;
        for (int stage = 0; stage < 2; ++stage) {
            Pegloom::Common::MeshRenderersMatrix& matrix = authored.stagesMatrices.emplace_back(3, 3);
            for (int i = 0; i < 5; ++i) {
                bool hidden = stage == 1 && i == 4;
                auto& bead = scene.CreateObject("Bead", hidden ? &drawer.transform() : &root.transform());
                // Columns run along x, rows along y and stages along z: bead {0, 2} of stage 1
                // sits at (2, 0, 1).
                bead.transform().SetLocalPosition({float(kBeads[i][1]), float(kBeads[i][0]), float(stage)});
                matrix(kBeads[i][0], kBeads[i][1]) =
                    &bead.AddComponent<Loom::MeshRenderer>(Loom::Primitives::Box(Loom::Vec3::One()),
                                                           Loom::MakeMaterial("Bead", Loom::Color::White()));
            }
        }
        Loom::GameObject& lamp = scene.CreateObject("Lamp", &root.transform());
        // Weight 2 and radius 1.5 differ from the values expected for beads, so a target given the
        // bead defaults would be noticed.
        authored.additionalCameraTargets = {{&lamp.transform(), 2, 1.5f}};
        auto controller = std::make_shared<Loom::AnimatorController>();
        int trigger = controller->AddTrigger("Preview");
        controller->SetDefaultState(controller->AddState("Rest"));
        // The model starts in Rest and this transition is the one way into the Preview state, so
        // being there proves that the trigger was set.
        controller->AddTransition(Loom::AnimatorController::kAnyState, controller->AddState("Preview"))
            .When(trigger);
        authored.animator = &root.AddComponent<Loom::Animator>(controller);
        root.AddComponent<LevelPrefab>(authored);
        model = &root;

        Loom::GameObject& stand = scene.CreateObject("Preview");
        auto& group =
            scene.CreateObject("Camera", &stand.transform()).AddComponent<Loom::CameraTargetGroup>();
        // The group starts with a target that is not part of the model. Show has to drop it, or
        // the count of entries would be one too high.
        group.targets = {{&stand.transform(), 1, 1}};
        auto& placeholder = scene.CreateObject("Placeholder", &stand.transform());
        preview = &stand.AddComponent<LevelPreview>(&group, &placeholder.transform());
        targets = &group;
    }

    Loom::GameObject* model = nullptr;
    LevelPreview* preview = nullptr;
    Loom::CameraTargetGroup* targets = nullptr;
};

TEST_F(LevelPreviewTest, FramesEveryBeadStageByStageThenTheModelsOwnTargets) {
    preview->Show(*model);
    preview->Show(*model);  // rebuilt, not added to
    LevelPrefab* shown = preview->Model();
    ASSERT_NE(shown, nullptr);
    // The preview must work on a copy; the template itself is never what is shown.
    ASSERT_NE(&shown->gameObject(), model);
    const std::vector<Loom::CameraTarget>& entries = targets->targets;
    // Two stages of five beads plus the lamp. Entries kept from the first Show would make it 21,
    // and the stand's own entry would add one more.
    ASSERT_EQ(entries.size(), 11u);
    for (int stage = 0; stage < 2; ++stage)
        for (int i = 0; i < 5; ++i) {
            const Loom::CameraTarget& entry = entries[static_cast<std::size_t>(stage * 5 + i)];
            SCOPED_TRACE(std::to_string(stage) + " " + std::to_string(i));
            // Compared with the copy's renderers: a target still pointing into the template would
            // frame the wrong object.
            EXPECT_EQ(entry.target.Get(),
                      &shown->StagesMatrices()[stage](kBeads[i][0], kBeads[i][1])->transform());
            EXPECT_EQ(entry.weight, 1);
            EXPECT_FLOAT_EQ(entry.radius, LevelPreview::kBeadRadius);
        }
    const Loom::CameraTarget& lamp = entries.back();
    EXPECT_EQ(lamp.target.Get(), shown->transform().Find("Lamp"));
    EXPECT_EQ(lamp.weight, 2);
    EXPECT_FLOAT_EQ(lamp.radius, 1.5f);
}

TEST_F(LevelPreviewTest, PutsTheWholeCopyOnItsLayerAndPlaysThePreview) {
    preview->Show(*model);
    Loom::GameObject& shown = preview->Model()->gameObject();
    // Gathers the whole hierarchy breadth first. The list grows while it is walked, so the outer
    // loop goes by index; push_back may move the storage and would invalidate an iterator.
    std::vector<Loom::GameObject*> all{&shown};
    for (std::size_t i = 0; i < all.size(); ++i)
        for (Loom::Transform* child : all[i]->transform().Children()) all.push_back(&child->gameObject());
    ASSERT_EQ(all.size(), 13u) << "root, drawer, ten beads, lamp";
    for (Loom::GameObject* o : all) EXPECT_EQ(o->Layer(), LevelPreview::kLayer) << o->Name();
    EXPECT_EQ(model->Layer(), 0) << "the template is left alone";
    // The animator needs a frame to act on the trigger before its state is looked at.
    Step();
    EXPECT_TRUE(preview->Model()->Animator()->IsInState("Preview"));
}

TEST_F(LevelPreviewTest, HideDestroysTheModelAndLeavesTheShowcaseOn) {
    preview->Show(*model);
    // Ref turns false once its object is destroyed, where a plain pointer would dangle and could
    // not be tested.
    Loom::Ref<Loom::GameObject> shown(preview->Model()->gameObject());
    preview->Hide();
    // Gives the destruction a frame to take effect before the reference is checked.
    Step();
    EXPECT_FALSE(shown);
    EXPECT_EQ(preview->Model(), nullptr);
    EXPECT_TRUE(preview->gameObject().ActiveSelf());
    preview->Hide();  // nothing left to hide
}

}  // namespace
