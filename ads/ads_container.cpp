#include "ads/ads_container.h"

#include <utility>

namespace Pegloom {

AdsContainer::AdsContainer(const AdsPlatform& platform) : _platform(platform) {}

AdsContainer::AdsContainer(const AdsPlatform& platform, std::shared_ptr<AdRequest> request,
                           std::function<void()> onHidden)
    : AdsContainer(platform) {
    Setup(std::move(request), std::move(onHidden));
}

AdsContainer::~AdsContainer() {
    Dispose();
    *_alive = false;
}

bool AdsContainer::TryShow() {
    if (!CanShow()) return false;
    ShowWithPause();
    return true;
}

bool AdsContainer::CanShow() const {
    // A disposed container has no request left to show and nobody to tell when it goes.
    return !_disposed && _platform.sdk.IsInitialized();
}

void AdsContainer::ShowWithPause() {
    // A disposed container would never restore the scale; a second pause would save the 0 it set.
    if (_disposed) return;
    if (_pauseOnShow && !_paused) {
        // A hold, not a plain set: an advert started from another's callback would otherwise save the
        // other's 0 and put it back for good.
        _platform.time.HoldAtZero();
        _paused = true;
    }
    Show();
}

void AdsContainer::Setup(std::shared_ptr<AdRequest> request, std::function<void()> onHidden) {
    if (_request || _onHidden) Dispose();
    _request = std::move(request);
    _onHidden = std::move(onHidden);
    if (_request) Subscribe();
}

void AdsContainer::Subscribe() {
    _shownToken = _request->OnDisplayed.Subscribe([this](const std::string& id) { Shown(id); });
    _hiddenToken = _request->OnHidden.Subscribe([this](const std::string& id) { Hidden(id); });
    _clickedToken = _request->OnClicked.Subscribe([this](const std::string& id) { Clicked(id); });
    _failedToken =
        _request->OnFailedToDisplay.Subscribe([this](const std::string& id, int code) { Failed(id, code); });
}

void AdsContainer::Unsubscribe() {
    _request->OnDisplayed.Unsubscribe(_shownToken);
    _request->OnHidden.Unsubscribe(_hiddenToken);
    _request->OnClicked.Unsubscribe(_clickedToken);
    _request->OnFailedToDisplay.Unsubscribe(_failedToken);
}

void AdsContainer::Shown(const std::string&) {
    _isShowing = true;
    _wasShown = true;
    OnShown.Raise();
}

void AdsContainer::Clicked(const std::string&) {
    OnClicked.Raise();
}

void AdsContainer::Hidden(const std::string&) {
    _isShowing = false;
    std::shared_ptr<bool> alive = _alive;
    CallHidden();
    if (*alive) Dispose();
}

void AdsContainer::Failed(const std::string&, int) {
    _isShowing = false;
    std::shared_ptr<bool> alive = _alive;
    OnFailedToShow.Raise();
    if (!*alive) return;
    CallHidden();
    if (*alive) Dispose();
}

void AdsContainer::CallHidden() {
    std::shared_ptr<bool> alive = _alive;
    // A copy: the callback may dispose of this container, which empties _onHidden while it runs.
    if (std::function<void()> callback = _onHidden) callback();
    if (*alive) OnHidden.Raise();
}

void AdsContainer::Dispose() {
    if (_disposed) return;
    if (_request) Unsubscribe();
    _request.reset();
    _onHidden = nullptr;
    if (_paused) {
        _platform.time.ReleaseHold();
        _paused = false;
    }
    _disposed = true;
}

}  // namespace Pegloom
