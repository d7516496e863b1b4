#pragma once
#include <optional>
#include <vector>

#include "engine/ads/ad_presenter.h"

namespace Loom {

// How the scripted viewer treats what it is shown.
struct HeadlessViewer {
    enum class Watch { ToTheEnd, CloseEarly };
    Watch watch = Watch::ToTheEnd;
    float closeAfterSeconds = 1;  // CloseEarly: seconds of the countdown watched before closing
    bool click = false;           // clicks every advert once, when it appears
    ConsentAnswer consentAnswer = ConsentAnswer::None;  // None leaves the dialog open
};

// Nothing drawn: the viewer follows a script, and tests may act for it at any frame. Remembers what it was
// shown so tests can look.
class HeadlessAdPresenter : public IAdPresenter {
public:
    explicit HeadlessAdPresenter(HeadlessViewer viewer = {}) : _viewer(viewer) {}

    HeadlessViewer& Viewer() { return _viewer; }

    // Acted on at the next poll.
    void PressClose() { _pending.close = true; }
    void ClickAdvert() { _pending.click = true; }
    void Answer(ConsentAnswer answer) { _pendingAnswer = answer; }

    const std::optional<AdvertView>& CurrentAdvert() const { return _current; }
    float SecondsLeft() const { return _secondsLeft; }
    const std::vector<AdvertView>& AdvertsShown() const { return _shown; }
    bool BannerShown() const { return _bannerShown; }
    std::optional<int> ConsentPrompt() const { return _consentPrompt; }
    const std::vector<int>& ConsentPromptsShown() const { return _prompts; }

    void ShowAdvert(const AdvertView& view) override;
    void UpdateAdvert(float secondsLeft) override { _secondsLeft = secondsLeft; }
    void HideAdvert() override { _current.reset(); }
    AdvertInput PollAdvert() override;
    void ShowBanner() override { _bannerShown = true; }
    void ShowConsent(int prompt) override;
    void HideConsent() override { _consentPrompt.reset(); }
    ConsentAnswer PollConsent() override;

private:
    HeadlessViewer _viewer;
    AdvertInput _pending;
    std::optional<ConsentAnswer> _pendingAnswer;
    std::optional<AdvertView> _current;
    float _secondsLeft = 0;
    bool _clickDue = false;
    std::vector<AdvertView> _shown;
    bool _bannerShown = false;
    std::optional<int> _consentPrompt;
    std::vector<int> _prompts;
};

}  // namespace Loom
