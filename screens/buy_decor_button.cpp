/*
 * Switches the parts of the buy button, skipping any whose reference is empty. The price and the
 * pressable state are independent: SetPrice leaves the background alone, and Enable and Disable
 * leave the label alone.
 */
#include "screens/buy_decor_button.h"

#include "services/coin_text.h"

namespace Pegloom::Screens {

void BuyDecorButton::Remap(const CloneMap& map) {
    map.Remap(_button);
    map.Remap(_backgroundShiny);
    map.Remap(_backgroundDisabled);
    map.Remap(_ads);
    map.Remap(_priceLabel);
}

void BuyDecorButton::SetPrice(int price) {
    // Only -1 counts as free; a price of 0 is shown as coins.
    bool free = price == kFree;
    if (Label* label = _priceLabel.Get()) label->SetText(free ? kFreeText : CoinText(price));
    if (Image* ads = _ads.Get()) ads->SetEnabled(free);
}

void BuyDecorButton::Enable() {
    if (Pegloom::Button* button = _button.Get()) button->SetInteractable(true);
    SetShiny(true);
}

void BuyDecorButton::Disable() {
    if (Pegloom::Button* button = _button.Get()) button->SetInteractable(false);
    SetShiny(false);
}

void BuyDecorButton::SetShiny(bool shown) {
    if (Image* shiny = _backgroundShiny.Get()) shiny->SetEnabled(shown);
}

}  // namespace Pegloom::Screens
