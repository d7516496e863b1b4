/*
 * Plays an ad network inside the game loop: it times loads, queues shows, runs the countdown of
 * the advert on screen and logs the outcomes. A full-screen request is judged at once but only
 * queued in _pending; a later OnInput raises its first callback and, if it has no error, moves it
 * to _current. There it stays until the viewer closes it or the countdown ends, when Finish sends
 * the unit back to loading and raises the last callbacks. Consent runs beside this, opened by
 * ShowConsentScreen and ended by an answer polled from the presenter.
 */
#include "engine/ads/emulated_ad_network.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/log.h"

namespace Loom {

namespace {

// Overwrites each visited field that has a value in the table; a value that does not read as the field's
// type is reported and leaves the field alone.
class RemoteVariableFiller : public RemoteVariableVisitor {
public:
    // Keeps a reference to the table, so the filler must not outlive it.
    explicit RemoteVariableFiller(const std::map<std::string, std::string>& values) : _values(values) {}

    void Field(std::string_view name, int& value) override {
        const std::string* text = Find(name);
        if (!text) return;
        int parsed = 0;
        auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), parsed);
        // Parsing stops at the first character that does not fit, so the end is compared too:
        // "12abc" is refused instead of read as 12.
        if (error == std::errc() && end == text->data() + text->size())
            value = parsed;
        else
            Refuse(name, *text, "an integer");
    }
    void Field(std::string_view name, float& value) override {
        const std::string* text = Find(name);
        if (!text) return;
        char* end = nullptr;
        float parsed = std::strtof(text->c_str(), &end);
        // For an empty text strtof stops at the start, which is also the end, so the end check
        // alone would accept it as 0.
        if (!text->empty() && end == text->c_str() + text->size())
            value = parsed;
        else
            Refuse(name, *text, "a number");
    }
    void Field(std::string_view name, bool& value) override {
        const std::string* text = Find(name);
        if (!text) return;
        if (*text == "true" || *text == "1")
            value = true;
        else if (*text == "false" || *text == "0")
            value = false;
        else
            Refuse(name, *text, "true or false");
    }
    void Field(std::string_view name, std::string& value) override {
        if (const std::string* text = Find(name)) value = *text;
    }

private:
    const std::string* Find(std::string_view name) const {
        auto it = _values.find(std::string(name));
        return it == _values.end() ? nullptr : &it->second;
    }
    static void Refuse(std::string_view name, const std::string& text, const char* expected) {
        LogLine("remote variable " + std::string(name) + ": \"" + text + "\" is not " + expected);
    }
    const std::map<std::string, std::string>& _values;
};

std::string_view FailureOutcome(int error) {
    switch (error) {
        case kAdNotReady:
            return "not ready";
        case kAdAlreadyShowing:
            return "already showing";
        default:
            return "failed";
    }
}

std::string_view AnswerName(ConsentAnswer answer) {
    switch (answer) {
        case ConsentAnswer::AcceptAll:
            return "accept";
        case ConsentAnswer::RejectAll:
            return "reject";
        case ConsentAnswer::AdsOnly:
            return "ads";
        case ConsentAnswer::AnalyticsOnly:
            return "analytics";
        case ConsentAnswer::Dismiss:
            return "dismiss";
        case ConsentAnswer::None:
            break;
    }
    return "none";
}

}  // namespace

EmulatedAdNetwork::EmulatedAdNetwork(World& world, AdSettings settings, IAdPresenter& presenter)
    : _world(world), _settings(std::move(settings)), _presenter(presenter), _log(world.screen()) {
    _world.AddSystem(*this);
}

EmulatedAdNetwork::~EmulatedAdNetwork() {
    _world.RemoveSystem(*this);
    // Shows cut off by the end of the run still get their line.
    if (_current) _log.WriteAdvert(_current->kind, _current->request.get(), "interrupted");
    for (const Show& s : _pending) _log.WriteAdvert(s.kind, s.request.get(), "interrupted");
}

AdUnitLoader& EmulatedAdNetwork::Loader(AdKind kind) {
    return kind == AdKind::Interstitial ? _interstitial : kind == AdKind::Rewarded ? _rewarded : _banner;
}

const AdUnitSettings& EmulatedAdNetwork::UnitSettings(AdKind kind) const {
    return kind == AdKind::Interstitial ? _settings.interstitial
           : kind == AdKind::Rewarded   ? _settings.rewarded
                                        : _settings.banner;
}

const char* EmulatedAdNetwork::UnitId(AdKind kind) const {
    return kind == AdKind::Interstitial ? kInterstitialUnit
           : kind == AdKind::Rewarded   ? kRewardedUnit
                                        : kBannerUnit;
}

// The order matters. Loads advance first, so a reload started by Finish begins to count in the
// next frame. A show delivered here is polled and counted down in the same frame.
void EmulatedAdNetwork::OnInput(World& world) {
    float delta = world.time().UnscaledDelta();
    UpdateLoading(delta);
    DeliverPending();
    UpdateAdvert(delta);
    UpdateConsent();
}

void EmulatedAdNetwork::UpdateLoading(float delta) {
    if (!_settings.enabled) return;
    if (!_initialized) {
        _sinceStart += delta;
        // The slack accepts a sum of frame deltas that rounding leaves just short of the limit.
        if (_sinceStart < _settings.initSeconds - 1e-6f) return;
        _initialized = true;
        // The code runs on into the updates below, so the new loads already count this frame's
        // delta.
        for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner})
            Loader(kind).StartLoading(UnitSettings(kind));
    }
    _interstitial.Update(delta, _settings.interstitial);
    _banner.Update(delta, _settings.banner);
    if (_rewarded.Update(delta, _settings.rewarded)) _rewardedLoaded.Raise(kRewardedUnit);
}

void EmulatedAdNetwork::ShowInterstitial(std::shared_ptr<AdRequest> request, int) {
    RequestShow(AdKind::Interstitial, std::move(request));
}

void EmulatedAdNetwork::ShowRewarded(std::shared_ptr<AdRequest> request, int) {
    RequestShow(AdKind::Rewarded, std::move(request));
}

void EmulatedAdNetwork::RequestShow(AdKind kind, std::shared_ptr<AdRequest> request) {
    if (!request) return;  // nobody to call back
    Show show{std::move(request), kind, 0, _settings.advertSeconds};
    bool busy = _current.has_value();
    // A queued show without an error is about to be displayed and counts as busy; one that has
    // already failed does not.
    for (const Show& p : _pending) busy = busy || p.error == 0;
    AdUnitLoader& loader = Loader(kind);
    // Readiness is tested before busy. After an interstitial has been accepted, a second one in
    // the same frame gets kAdNotReady, as the first took the advert. A loaded rewarded show gets
    // kAdAlreadyShowing and keeps its advert, since Take is not reached.
    if (!loader.Ready()) {
        show.error = kAdNotReady;
    } else if (busy) {
        // One full-screen advert at a time: two would save and restore the time scale out of order.
        show.error = kAdAlreadyShowing;
    } else {
        loader.Take();
        if (_settings.failToDisplay) show.error = kAdDisplayFailed;
    }
    // Failures are queued as well, so the caller hears of them from the frame loop and not from
    // inside its own call.
    _pending.push_back(std::move(show));
}

void EmulatedAdNetwork::DeliverPending() {
    // Callbacks may ask for new shows; those wait for the next frame.
    std::vector<Show> pending;
    // The swap also keeps the loop valid: a callback that asks for a show grows _pending, not the
    // vector being walked.
    pending.swap(_pending);
    for (Show& show : pending) {
        const char* unit = UnitId(show.kind);
        if (show.error != 0) {
            // Of the three errors only this one has used up the advert, so only here does the unit
            // have to load again.
            if (show.error == kAdDisplayFailed) Loader(show.kind).StartLoading(UnitSettings(show.kind));
            _log.WriteAdvert(show.kind, show.request.get(), FailureOutcome(show.error));
            show.request->OnFailedToDisplay.Raise(unit, show.error);
            continue;
        }
        AdvertView view{show.kind, show.request->Placement(), show.request->Level(), show.left, std::nullopt};
        if (show.kind == AdKind::Rewarded) view.reward = _settings.reward;
        // Moving the show into _current empties its pointer, so the callback goes through this
        // copy, which also keeps the request alive while handlers run.
        std::shared_ptr<AdRequest> request = show.request;
        _current = std::move(show);
        _presenter.ShowAdvert(view);
        request->OnDisplayed.Raise(unit);
    }
}

void EmulatedAdNetwork::UpdateAdvert(float delta) {
    if (!_current) return;
    AdvertInput input = _presenter.PollAdvert();
    if (input.click) {
        std::shared_ptr<AdRequest> request = _current->request;
        request->OnClicked.Raise(UnitId(_current->kind));
    }
    // Close is tested before the countdown, so closing in the very frame in which the time would
    // run out still ends as "closed", without a reward.
    if (input.close) return Finish("closed", false);
    // An advert of 5 seconds at 0.5 seconds a frame finishes on the tenth update, counting the
    // frame that displayed it.
    _current->left -= delta;
    _presenter.UpdateAdvert(_current->left > 0 ? _current->left : 0);
    if (_current->left <= 1e-6f) Finish(_current->kind == AdKind::Rewarded ? "rewarded" : "watched", true);
}

void EmulatedAdNetwork::Finish(std::string_view outcome, bool watched) {
    // The show is taken out and _current cleared before the callbacks, so a handler that asks for
    // another advert does not find this one still showing.
    Show show = std::move(*_current);
    _current.reset();
    _presenter.HideAdvert();
    Loader(show.kind).StartLoading(UnitSettings(show.kind));
    _log.WriteAdvert(show.kind, show.request.get(), outcome);
    const char* unit = UnitId(show.kind);
    if (watched && show.kind == AdKind::Rewarded)
        show.request->OnReceivedReward.Raise(unit, _settings.reward);
    show.request->OnHidden.Raise(unit);
}

// Unlike a full-screen show, the banner appears within the call, with no queue and no callbacks.
// Take leaves its unit idle and nothing here loads it again, so a second call is logged as not
// ready.
void EmulatedAdNetwork::ShowBanner(std::shared_ptr<AdRequest> request) {
    if (!_banner.Ready()) {
        _log.WriteAdvert(AdKind::Banner, request.get(), "not ready");
        return;
    }
    _banner.Take();
    _bannerShowing = true;
    _presenter.ShowBanner();
    _log.WriteAdvert(AdKind::Banner, request.get(), "shown");
}

void EmulatedAdNetwork::FillRemoteVariables(IRemoteVariables& target) {
    // The filler lives only for this call, so the target must not keep the visitor it is given.
    RemoteVariableFiller filler(_settings.remoteVariables);
    target.VisitRemoteVariables(filler);
}

void EmulatedAdNetwork::ShowConsentPrompt(int prompt) {
    if (!_consentOpen) return;  // a prompt belongs to the consent screen
    _presenter.ShowConsent(prompt);
    _log.WriteConsentPrompt(prompt);
}

void EmulatedAdNetwork::UpdateConsent() {
    if (!_consentOpen) return;
    ConsentAnswer answer = _presenter.PollConsent();
    if (answer == ConsentAnswer::None) return;
    // Dismiss closes the screen without recording a choice: the three consent settings keep their
    // earlier values.
    if (answer != ConsentAnswer::Dismiss) {
        _settings.consentFlowCompleted = true;
        // AdsOnly grants adverts and withdraws analytics, AnalyticsOnly the reverse, and RejectAll
        // clears both.
        _settings.adConsentGranted = answer == ConsentAnswer::AcceptAll || answer == ConsentAnswer::AdsOnly;
        _settings.analyticsConsentGranted =
            answer == ConsentAnswer::AcceptAll || answer == ConsentAnswer::AnalyticsOnly;
    }
    _consentOpen = false;
    _presenter.HideConsent();
    _log.WriteConsentAnswer(AnswerName(answer));
}

void EmulatedAdNetwork::LevelStart(const std::string& levelName) {
    _log.WriteEvent("level_start", levelName, std::nullopt);
}

void EmulatedAdNetwork::LevelComplete(const std::string& levelName, std::optional<int> score) {
    _log.WriteEvent("level_complete", levelName, score);
}

}  // namespace Loom
