#include "screens/reward_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/emulated_ad_network.h"
#include "engine/loop/frame_driver.h"
#include "flow/skin_prefab.h"
#include "screens/reward_settings.h"
#include "services/ad_placements.h"
#include "services/camera_controller.h"
#include "services/rewarded_ad_wrapper.h"
#include "services/top_menu.h"
#include "support/game_world_test.h"
#include "support/gpu_world.h"

using Pegloom::Levels::Config::LevelConfig;
using Pegloom::Levels::Config::LevelPrefab;
using Pegloom::Screens::RewardItemConfig;
using Pegloom::Screens::RewardScreen;
using Pegloom::Screens::RewardScreenUI;

namespace {

bool IsUnder(const Loom::Transform* t, const Loom::GameObject& root) {
    for (; t; t = t->Parent())
        if (t == &root.transform()) return true;
    return false;
}

// The reward screen of the installed game, offering the shipped catalogue's rewards. A test's constructor
// may change what the emulated network and its scripted viewer do before the game is installed.
class RewardScreenTest : protected LoomTest::DataFolder, public LoomTest::UiWorldTest {
protected:
    static constexpr float kFrame = 1.0f / 50;

    struct Report {
        bool received;
        const LevelConfig* level;
        double at;  // game time
    };

    Pegloom::App::AdsConfig ads = LoomTest::QuickAds();
    Pegloom::CompositionRoot* root = nullptr;
    RewardScreen* screen = nullptr;
    RewardScreenUI* ui = nullptr;
    Loom::HeadlessDriver frames{world, kFrame};
    std::vector<Report> reports;

    void SetUp() override {
        UiWorldTest::SetUp();
        root = &LoomTest::InstallGame(world, data.Path(), LoomTest::ShippedContent(), ads);
        screen = &root->Get<RewardScreen>();
        ui = &screen->UI();
        screen->OnRewardComplete.Subscribe([this](bool received, const LevelConfig* level) {
            reports.push_back({received, level, world.time().Time()});
        });
        frames.Step();  // the network loads its adverts
    }

    const LevelConfig& Level(const std::string& name) const { return *root->Content().FindLevel(name); }
    Pegloom::RewardedAdWrapper& Ads() { return root->Get<Pegloom::RewardedAdWrapper>(); }
    Loom::EmulatedAdNetwork& Network() {
        return dynamic_cast<Loom::EmulatedAdNetwork&>(root->Get<Pegloom::IAdSdk>());
    }

    // The regular levels are played in order up to `name`, and the catalogue's offer after it is shown;
    // the interface opens at the end of the frame.
    const RewardItemConfig& Offer(const std::string& name) {
        auto& profile = root->Get<Pegloom::Profile::IProfileProvider>();
        for (const auto& level : root->Content().RegularLevels()) {
            profile.SaveLevelResult(Pegloom::Profile::LevelResult(level->LevelName()));
            if (level->LevelName() == name) break;
        }
        const RewardItemConfig* reward =
            root->Get<Pegloom::Screens::RewardSettings>().GetAvailableReward(name);
        EXPECT_NE(reward, nullptr) << name;
        return *reward;
    }
    void Open(const std::string& after, const RewardItemConfig& reward) {
        screen->Show(Level(after), reward);
        frames.Step();
    }
    void Open(const std::string& after) { Open(after, Offer(after)); }

    // Down for a frame, then up: the button clicks on the release.
    void Press(const Loom::Button& button) {
        world.input().SetPointerPosition(Centre(*button.gameObject().GetComponent<Loom::RectTransform>()));
        world.input().SetPointerDown(true);
        frames.Step();
        world.input().SetPointerDown(false);
        frames.Step();
    }
    // The reject button can be pressed once it has grown in.
    void Reject() {
        Loom::Transform& reject = ui->RejectButton()->transform();
        ASSERT_TRUE(frames.StepUntil([&] { return reject.LocalScale().x == 1; }, 300));
        Press(*ui->RejectButton());
    }
    bool StepUntilReported(int maxFrames = 300) {
        std::size_t before = reports.size();
        return frames.StepUntil([&] { return reports.size() > before; }, maxFrames);
    }
    std::vector<std::string> RewardedRequests() {
        std::vector<std::string> lines;
        for (const std::string& line : Network().Log().Lines())
            if (line.find("\"kind\":\"rewarded\"") != std::string::npos) lines.push_back(line);
        return lines;
    }
};

// Show turns the live view into the picture for the rest of the frame; at its end the camera draws to the
// screen again, the interface opens over the picture at full opacity and the showcase camera goes live.
TEST_F(RewardScreenTest, TakesThePictureInTheFrameOfShowThenOpensOverIt) {
    Loom::Camera* output = root->Get<Pegloom::CameraController>().OutputCamera();
    ASSERT_NE(output, nullptr);
    screen->Show(Level("Heart"), Offer("Heart"));
    EXPECT_EQ(output->target, screen->ScreenShotTexture());
    EXPECT_FALSE(ui->gameObject().ActiveSelf());
    ASSERT_NE(screen->ItemObject(), nullptr);
    EXPECT_EQ(screen->ItemObject()->transform().Parent(), &screen->Placeholder());

    frames.Step();
    EXPECT_EQ(output->target, nullptr);
    EXPECT_TRUE(ui->gameObject().ActiveSelf());
    EXPECT_EQ(ui->ScreenshotImage()->GetRenderTexture(), screen->ScreenShotTexture());
    EXPECT_FLOAT_EQ(ui->ScreenshotImage()->Alpha(), 1);
    EXPECT_TRUE(screen->ScreenCamera().gameObject().ActiveSelf());
    EXPECT_EQ(screen->ScreenShotTexture()->Width(), world.screen().Width());
    EXPECT_EQ(screen->ScreenShotTexture()->Height(), world.screen().Height());
}

struct TextsCase {
    const char* after;
    const char* title;
    const char* itemName;
    const char* description;
};

class RewardScreenTexts : public RewardScreenTest, public ::testing::WithParamInterface<TextsCase> {};

// A skin is named by its template, which reads as the player should see it, not by its reward name; without
// a description the top panel ends under the name.
TEST_P(RewardScreenTexts, ComeFromTheRewardsType) {
    const TextsCase& c = GetParam();
    float fullHeight = ui->TopRectTransform()->Height();
    Open(c.after);
    EXPECT_EQ(ui->TitleLabel()->Text(), c.title);
    EXPECT_EQ(ui->ItemNameLabel()->Text(), c.itemName);
    EXPECT_EQ(ui->ItemDescriptionLabel()->Text(), c.description);
    bool described = !std::string(c.description).empty();
    EXPECT_EQ(ui->TopRectTransform()->Height() == fullHeight, described);
}

INSTANTIATE_TEST_SUITE_P(Types, RewardScreenTexts,
                         ::testing::Values(TextsCase{"Heart", "SPECIAL ART!", "Golden Apple",
                                                     "Once you miss it, it may be gone forever!"},
                                           TextsCase{"Mushroom", "New Tool!", "Rose Gold Tweezers", ""}));

// One target per bead of the copy, stage by stage, row by row, column by column, weight 1 and radius 0,
// then the model's extra targets as they are; checked against the copy on show, whose targets they must be.
void ExpectFramesTheModel(const std::vector<Loom::CameraTarget>& targets, const Loom::GameObject& item) {
    const LevelPrefab* model = item.GetComponent<LevelPrefab>();
    ASSERT_NE(model, nullptr);
    std::size_t i = 0;
    for (const auto& matrix : model->StagesMatrices())
        for (int row = 0; row < matrix.RowsCount(); ++row)
            for (int column = 0; column < matrix.ColumnsCount(); ++column) {
                const Loom::MeshRenderer* bead = matrix(row, column).Get();
                if (!bead) continue;
                ASSERT_LT(i, targets.size());
                EXPECT_EQ(targets[i].target.Get(), &bead->transform()) << "target " << i;
                EXPECT_EQ(targets[i].weight, 1);
                EXPECT_EQ(targets[i].radius, 0);
                ++i;
            }
    EXPECT_GT(i, 0u);
    const auto& extra = model->AdditionalCameraTargets();
    ASSERT_EQ(targets.size(), i + extra.size());
    for (std::size_t k = 0; k < extra.size(); ++k, ++i) {
        EXPECT_EQ(targets[i].target.Get(), extra[k].target.Get());
        EXPECT_EQ(targets[i].weight, extra[k].weight);
        EXPECT_EQ(targets[i].radius, extra[k].radius);
    }
    for (const auto& t : targets) EXPECT_TRUE(IsUnder(t.target.Get(), item));
}

TEST_F(RewardScreenTest, ABonusLevelIsFramedBeadByBeadThenByTheModelsOwnTargets) {
    Open("Heart");
    ASSERT_NE(screen->ItemObject(), nullptr);
    ExpectFramesTheModel(screen->TargetGroup().targets, *screen->ItemObject());
}

TEST_F(RewardScreenTest, ASkinIsFramedByItsOwnTargets) {
    Open("Mushroom");
    Loom::GameObject* item = screen->ItemObject();
    ASSERT_NE(item, nullptr);
    const auto& expected = item->GetComponent<Pegloom::SkinPrefab>()->CameraTargets();
    const auto& targets = screen->TargetGroup().targets;
    ASSERT_EQ(targets.size(), expected.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        EXPECT_EQ(targets[i].target.Get(), expected[i].target.Get());
        EXPECT_TRUE(IsUnder(targets[i].target.Get(), *item)) << "the copy's, not the template's";
    }
}

// The second offer's group holds only the second model, and the first copy has gone with its screen.
TEST_F(RewardScreenTest, TwoBonusLevelsInARowFrameOnlyTheSecond) {
    Open("Heart");
    Reject();
    ASSERT_TRUE(StepUntilReported());
    EXPECT_EQ(screen->Placeholder().ChildCount(), 0);

    Open("PinkBunny");
    ASSERT_NE(screen->ItemObject(), nullptr);
    EXPECT_EQ(screen->Placeholder().ChildCount(), 1);
    ExpectFramesTheModel(screen->TargetGroup().targets, *screen->ItemObject());
}

TEST_F(RewardScreenTest, AnEntryWithoutABackdropKeepsTheOneBefore) {
    const Loom::TexturePtr own = screen->Backdrop().Sprite();
    const auto& content = root->Content();
    RewardItemConfig withBackdrop = RewardItemConfig::ForLevel(
        content.FindSharedLevel("Heart"), content.FindSharedLevel("GoldenApple"), Pegloom::UiIcons::kPanel);
    Open("Heart", withBackdrop);
    const Loom::TexturePtr shown = screen->Backdrop().Sprite();
    EXPECT_NE(shown, own);
    Reject();
    ASSERT_TRUE(StepUntilReported());

    Open("Mushroom");
    EXPECT_EQ(screen->Backdrop().Sprite(), shown);
}

// With times other than the defaults: the reject button is full size 2 x appear + 1.3 s after the interface
// opened; its press removes the reward at once and reports 2 x disappear later, panels out and the picture
// back, with the level passed to Show.
TEST_F(RewardScreenTest, RejectFollowsTheAuthoredTimes) {
    constexpr float kAppear = 0.5f, kDisappear = 0.4f;
    ui->SetTimes(kAppear, kDisappear);
    const RewardItemConfig& reward = Offer("Heart");
    Open("Heart", reward);
    Loom::Transform& reject = ui->RejectButton()->transform();
    EXPECT_EQ(reject.LocalScale().x, 0);
    const float growFrom = 2 * kAppear + RewardScreenUI::kRejectDelay;
    frames.StepSeconds(growFrom - kFrame);
    EXPECT_EQ(reject.LocalScale().x, 0);
    frames.StepSeconds(RewardScreenUI::kRejectGrowTime / 2);
    EXPECT_GT(reject.LocalScale().x, 0);
    frames.StepSeconds(RewardScreenUI::kRejectGrowTime / 2 + kFrame);
    EXPECT_FLOAT_EQ(reject.LocalScale().x, 1);

    Press(*ui->RejectButton());
    double pressed = world.time().Time();
    EXPECT_EQ(screen->ItemObject(), nullptr);
    EXPECT_EQ(screen->Placeholder().ChildCount(), 0);
    ASSERT_TRUE(StepUntilReported());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].received);
    EXPECT_EQ(reports[0].level, &Level("Heart"));
    EXPECT_NEAR(reports[0].at - pressed, 2 * kDisappear, kFrame + 1e-4);
    EXPECT_FALSE(ui->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(ui->ScreenshotImage()->Alpha(), 1);
    frames.StepSeconds(1);
    EXPECT_EQ(reports.size(), 1u);
}

// Hidden, nothing of a panel shows, even on a screen with a notch and a home bar.
TEST_F(RewardScreenTest, HiddenPanelsAreOffAScreenWithASafeArea) {
    world.screen().SetSafeAreaInsets({120, 90, 0, 0});
    frames.Step();
    ui->gameObject().SetActive(true);  // as Hide leaves the panels, but laid out
    for (const Loom::RectTransform* panel : {ui->TopRectTransform(), ui->BottomRectTransform()}) {
        std::vector<Loom::Image*> images;
        panel->gameObject().GetComponentsInChildren(images);
        ASSERT_FALSE(images.empty());
        for (const Loom::Image* image : images) {
            Loom::Rect r = image->GetRectTransform()->ScreenRect();
            bool off = r.y >= world.screen().Height() || r.y + r.height <= 0;
            EXPECT_TRUE(off) << image->gameObject().Name() << " at y " << r.y << ", height " << r.height;
        }
    }
}

// Shown, the offer's card stands clear of the top menu, which stays over it, on any phone.
TEST_F(RewardScreenTest, TheShownCardLeavesTheTopMenuClear) {
    struct Phone {
        int width, height;
        Loom::SafeAreaInsets insets;
    };
    const Phone phones[] = {{720, 1280, {}}, {1080, 1920, {}}, {1080, 2340, {110, 60, 0, 0}}};
    Open("Heart");
    frames.StepSeconds(2);
    const auto& menu = root->Get<Pegloom::TopMenu>();
    for (const Phone& phone : phones) {
        SCOPED_TRACE(std::to_string(phone.width) + "x" + std::to_string(phone.height));
        world.screen().SetSize(phone.width, phone.height);
        world.screen().SetSafeAreaInsets(phone.insets);
        frames.Step(2);
        Loom::Rect card{};
        std::vector<Loom::Image*> images;
        ui->TopRectTransform()->gameObject().GetComponentsInChildren(images);
        for (const Loom::Image* image : images)
            if (image->gameObject().Name() == "Back") card = image->GetRectTransform()->ScreenRect();
        ASSERT_GT(card.height, 0);
        const Loom::Rect settings =
            menu.SettingsButton()->gameObject().GetComponent<Loom::RectTransform>()->ScreenRect();
        const Loom::Rect counter = menu.CoinsRectTransform()->ScreenRect();
        for (const Loom::Rect& item : {settings, counter})
            EXPECT_GE(item.y, card.y + card.height) << "the card reaches up to " << card.y + card.height;
    }
}

struct VideoCase {
    Loom::HeadlessViewer::Watch watch;
    bool received;
};

class RewardScreenVideo : public RewardScreenTest, public ::testing::WithParamInterface<VideoCase> {
protected:
    RewardScreenVideo() { ads.viewer = {GetParam().watch, 0.3f}; }
};

// The request names the level just completed (the one before the next to play) and the get-it placement;
// the screen closes once, as the video reports, and listens to the advert service no longer. A second
// press while the video is up asks for nothing more.
TEST_P(RewardScreenVideo, GetItClosesAsTheVideoReports) {
    Open("Heart");
    Press(*ui->CollectButton());
    EXPECT_FALSE(ui->CollectButton()->Interactable());
    EXPECT_FALSE(ui->RejectButton()->Interactable());
    Press(*ui->CollectButton());
    ASSERT_TRUE(StepUntilReported());
    frames.StepSeconds(1);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].received, GetParam().received);
    EXPECT_EQ(reports[0].level, &Level("Heart"));
    EXPECT_EQ(screen->ItemObject(), nullptr);
    EXPECT_FALSE(Ads().OnRewardVideoClosed.HasListeners());
    std::vector<std::string> requests = RewardedRequests();
    ASSERT_EQ(requests.size(), 1u);
    std::string placement = std::string("\"placement\":\"") + Pegloom::AdPlacements::kGetIt + "\"";
    std::string level =
        "\"level\":" +
        std::to_string(root->Get<Pegloom::Levels::LevelsList>().GetLevelIndex(&Level("Heart")));
    EXPECT_NE(requests[0].find(placement), std::string::npos) << requests[0];
    EXPECT_NE(requests[0].find(level), std::string::npos) << requests[0];
}

INSTANTIATE_TEST_SUITE_P(Watches, RewardScreenVideo,
                         ::testing::Values(VideoCase{Loom::HeadlessViewer::Watch::ToTheEnd, true},
                                           VideoCase{Loom::HeadlessViewer::Watch::CloseEarly, false}));

class RewardScreenWithoutVideo : public RewardScreenTest {
protected:
    RewardScreenWithoutVideo() { ads.network.rewarded.fill = Loom::AdFill::NoFill; }
};

// No video, no close report to wait for: the offer stays as it was, both buttons answering, and the screen
// does not listen for a report that will not come.
TEST_F(RewardScreenWithoutVideo, GetItLeavesTheOfferStanding) {
    Open("Heart");
    frames.StepSeconds(2);
    Press(*ui->CollectButton());
    frames.StepSeconds(2);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(ui->gameObject().ActiveSelf());
    EXPECT_NE(screen->ItemObject(), nullptr);
    EXPECT_TRUE(ui->CollectButton()->Interactable());
    EXPECT_TRUE(ui->RejectButton()->Interactable());
    EXPECT_FALSE(Ads().OnRewardVideoClosed.HasListeners());

    Reject();
    ASSERT_TRUE(StepUntilReported());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].received);
}

// The real renderer: the first frame after Show shows the picture of the view Show was called on, though
// the showcase camera is live behind it; once the picture has faded the showcase is on the screen.
class RewardScreenPictureTest : public LoomTest::GpuWorldTest {
protected:
    LoomTest::TempFolder data;

    Loom::Bitmap Draw() {
        host->DrawNow();
        Loom::Bitmap image;
        EXPECT_TRUE(host->ReadFrame(image));
        return image;
    }
};

TEST_F(RewardScreenPictureTest, ThePictureIsTheViewItOpenedOn) {
    host->render().drawing = false;
    auto& root = LoomTest::InstallGame(world, data.Path());
    auto& screen = root.Get<RewardScreen>();
    const auto& level = *root.Content().FindLevel("Heart");
    const auto* reward = root.Get<Pegloom::Screens::RewardSettings>().GetAvailableReward("Heart");
    ASSERT_NE(reward, nullptr);
    // Long enough for the top menu's opening slide to have settled.
    for (int i = 0; i < 60; ++i) host->Frame(1.0f / 60);
    Loom::Bitmap before = Draw();

    screen.Show(level, *reward);
    host->Frame(1.0f / 60);
    ASSERT_TRUE(screen.ScreenCamera().gameObject().ActiveSelf());
    host->Frame(1.0f / 60);
    EXPECT_LE(LoomTest::MaxDifference(Draw(), before), 6);

    for (int i = 0; i < 30; ++i) host->Frame(1.0f / 60);
    EXPECT_GT(LoomTest::MaxDifference(Draw(), before), 60);
}

}  // namespace
