#include <gtest/gtest.h>

#include "engine/ui/ui_effect.h"
#include "services/animated_button.h"
#include "support/ui_test_world.h"

using namespace Loom;
using Pegloom::AnimatedButton;

namespace {

// Frames of 0.02 s, so the 0.1 s fade takes five of them.
class AnimatedButtonTest : public LoomTest::UiWorldTest {
protected:
    static constexpr float kFrame = 0.02f;
    void SetUp() override {
        LoomTest::UiWorldTest::SetUp();
        Canvas& canvas = MakeCanvas();
        button = &MakeButton(canvas, "Undo", {0, 0});
        animated = &button->gameObject().AddComponent<AnimatedButton>();
        effect = button->gameObject().GetComponent<UiEffect>();
        clicks = 0;
        button->OnClick.Subscribe([this] { ++clicks; });
    }
    void Frames(int n) { fine.Step(n); }
    float Factor() const { return effect->EffectFactor(); }
    // Out-quad, the tween system's default ease, of a fade at `frames` into its 0.1 s.
    static float Eased(int frames) {
        float t = static_cast<float>(frames) * kFrame / AnimatedButton::kFadeTime;
        return 1 - (1 - t) * (1 - t);
    }

    HeadlessDriver fine{world, kFrame};
    Button* button = nullptr;
    AnimatedButton* animated = nullptr;
    UiEffect* effect = nullptr;
    int clicks = 0;
};

TEST_F(AnimatedButtonTest, StartsDisabledAndGreyWhateverTheSceneSaid) {
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(animated->Button(), button);
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(effect->GetEffectMode(), EffectMode::Grayscale);
    EXPECT_EQ(effect->GetColorMode(), UiColorMode::Multiply);
    EXPECT_FLOAT_EQ(effect->ColorFactor(), 1);
    EXPECT_FLOAT_EQ(Factor(), 0.8f);
}

TEST_F(AnimatedButtonTest, EnableOnAFreshButtonFadesTheGreyOutWithinATenth) {
    animated->Enable();
    EXPECT_TRUE(button->Interactable());
    EXPECT_FLOAT_EQ(Factor(), 0.8f);
    Frames(2);
    EXPECT_NEAR(Factor(), 0.8f * (1 - Eased(2)), 1e-5f);
    Frames(3);
    EXPECT_FLOAT_EQ(Factor(), 0);
}

TEST_F(AnimatedButtonTest, EnableTwiceNeitherRestartsNorCompletesTheFade) {
    animated->Enable();
    Frames(2);
    float midway = Factor();
    animated->Enable();
    EXPECT_FLOAT_EQ(Factor(), midway);
    Frames(2);
    EXPECT_NEAR(Factor(), 0.8f * (1 - Eased(4)), 1e-5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Factor(), 0);
}

TEST_F(AnimatedButtonTest, DisableRightAfterEnableRefusesClicksAndEndsGrey) {
    animated->Enable();
    animated->Disable();
    EXPECT_FALSE(button->Interactable());
    Frames(1);
    // Both fades write; the later one has the last word each frame.
    EXPECT_NEAR(Factor(), 0.8f * Eased(1), 1e-5f);
    Frames(4);
    EXPECT_FLOAT_EQ(Factor(), 0.8f);
    Frames(5);
    EXPECT_FLOAT_EQ(Factor(), 0.8f);
}

TEST_F(AnimatedButtonTest, EnableRightAfterDisableCompletesTheGreyInFirst) {
    animated->Enable();
    Frames(6);
    animated->Disable();
    Frames(2);
    animated->Enable();
    EXPECT_FLOAT_EQ(Factor(), 0.8f);
    Frames(2);
    EXPECT_NEAR(Factor(), 0.8f * (1 - Eased(2)), 1e-5f);
    Frames(3);
    EXPECT_FLOAT_EQ(Factor(), 0);
}

// Any fade that ends lets go of the handle, even while a newer one runs: Enable then has nothing to
// complete and fades out over the grey-in, which the newer fade outwrites each frame.
TEST_F(AnimatedButtonTest, AFadeThatEndsLetsGoOfTheHandle) {
    animated->Enable();
    Frames(2);
    animated->Disable();  // the grey-out fade runs on for three more frames
    Frames(4);            // ... and ends; the grey-in fade is four frames in
    animated->Enable();
    EXPECT_NEAR(Factor(), 0.8f * Eased(4), 1e-5f) << "the grey-in was not completed";
    Frames(1);
    EXPECT_NEAR(Factor(), 0.8f * (1 - Eased(1)), 1e-5f);
    Frames(4);
    EXPECT_FLOAT_EQ(Factor(), 0);
}

TEST_F(AnimatedButtonTest, ClicksFollowTheCallNotTheFade) {
    Vec2 at = Centre(*button->gameObject().GetComponent<RectTransform>());
    Tap(at);
    EXPECT_EQ(clicks, 0);
    animated->Enable();
    Tap(at);
    EXPECT_EQ(clicks, 1);
    animated->Disable();
    Tap(at);  // the grey is still fading in
    EXPECT_EQ(clicks, 1);
}

TEST_F(AnimatedButtonTest, WithoutAButtonItOnlyGreys) {
    auto& bare =
        MakeRect(*button->gameObject().GetComponent<RectTransform>(), "Bare", {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& a = bare.gameObject().AddComponent<AnimatedButton>();
    EXPECT_EQ(a.Button(), nullptr);
    a.Enable();
    a.Disable();
    EXPECT_FLOAT_EQ(bare.gameObject().GetComponent<UiEffect>()->EffectFactor(), 0.8f);
}

}  // namespace
