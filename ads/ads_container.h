#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/ads_platform.h"
#include "platform/events.h"

namespace Pegloom {

// One attempt to show one full-screen advert: owns the attempt's ad request, pauses the game while the
// advert is up, calls the caller back once when it has gone (watched, closed or failed), then restores the
// time scale and disposes of itself. Used once.
class AdsContainer {
public:
    AdsContainer(const AdsPlatform& platform, std::shared_ptr<AdRequest> request,
                 std::function<void()> onHidden);
    // Disposes first, so a container dropped while paused never leaves the game frozen.
    virtual ~AdsContainer();
    AdsContainer(const AdsContainer&) = delete;
    AdsContainer& operator=(const AdsContainer&) = delete;

    const std::shared_ptr<AdRequest>& Request() const { return _request; }
    bool PauseOnShow() const { return _pauseOnShow; }
    void SetPauseOnShow(bool pause) { _pauseOnShow = pause; }
    bool IsShowing() const { return _isShowing; }
    bool WasShown() const { return _wasShown; }
    bool Disposed() const { return _disposed; }

    Event<> OnShown;
    Event<> OnClicked;
    Event<> OnHidden;
    Event<> OnFailedToShow;

    bool TryShow();
    void ShowWithPause();
    // Safe to call any number of times; only the first does anything.
    void Dispose();

    virtual bool CanShow() const;

protected:
    // For the two kinds, which run Setup from their own constructors so that their Subscribe is the one used.
    explicit AdsContainer(const AdsPlatform& platform);

    virtual void Show() {}
    virtual void Subscribe();
    virtual void Unsubscribe();
    virtual void Setup(std::shared_ptr<AdRequest> request, std::function<void()> onHidden);

    const AdsPlatform& Platform() const { return _platform; }

    void Shown(const std::string& adId);
    void Hidden(const std::string& adId);
    void Failed(const std::string& adId, int errorCode);
    void Clicked(const std::string& adId);

private:
    void CallHidden();

    AdsPlatform _platform;
    std::shared_ptr<AdRequest> _request;
    std::function<void()> _onHidden;
    bool _pauseOnShow = true;
    bool _paused = false;
    bool _isShowing = false;
    bool _wasShown = false;
    bool _disposed = false;
    EventToken _shownToken;
    EventToken _hiddenToken;
    EventToken _clickedToken;
    EventToken _failedToken;
    // Cleared on destruction: the caller's callback may drop the last owner of this container.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Pegloom
