/*
 * Answers polls from a script instead of a person, working out the time watched from the countdown
 * it is given.
 */
#include "engine/ads/headless_ad_presenter.h"

namespace Loom {

void HeadlessAdPresenter::ShowAdvert(const AdvertView& view) {
    _current = view;
    _secondsLeft = view.seconds;
    _clickDue = _viewer.click;
}

AdvertInput HeadlessAdPresenter::PollAdvert() {
    AdvertInput input;
    if (!_current) return input;
    // ShowAdvert arms the click and the first poll spends it.
    if (_clickDue) {
        input.click = true;
        _clickDue = false;
    }
    // Of 5 seconds with 4 left, 1 has been watched.
    float watched = _current->seconds - _secondsLeft;
    if (_viewer.watch == HeadlessViewer::Watch::CloseEarly && watched >= _viewer.closeAfterSeconds - 1e-4f)
        input.close = true;
    return input;
}

void HeadlessAdPresenter::ShowConsent(int prompt) {
    _consentPrompt = prompt;
}

ConsentAnswer HeadlessAdPresenter::PollConsent() {
    if (!_consentPrompt) return ConsentAnswer::None;
    return _viewer.consentAnswer;
}

}  // namespace Loom
