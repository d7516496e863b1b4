#pragma once
#include <optional>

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

// Nothing drawn: the viewer follows its script, and tests read what it is showing.
class HeadlessAdPresenter : public IAdPresenter {
public:
    explicit HeadlessAdPresenter(HeadlessViewer viewer = {}) : _viewer(viewer) {}

    HeadlessViewer& Viewer() { return _viewer; }

    const std::optional<AdvertView>& CurrentAdvert() const { return _current; }
    float SecondsLeft() const { return _secondsLeft; }
    bool BannerShown() const { return _bannerShown; }
    std::optional<int> ConsentPrompt() const { return _consentPrompt; }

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
    std::optional<AdvertView> _current;
    float _secondsLeft = 0;
    bool _clickDue = false;
    bool _bannerShown = false;
    std::optional<int> _consentPrompt;
};

}  // namespace Loom
