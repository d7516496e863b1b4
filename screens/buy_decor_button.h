#pragma once
#include "platform/scene.h"
#include "platform/ui.h"

namespace Pegloom::Screens {

// The level selection's buy button: a shiny background over a disabled one, the shiny shown only while
// the button can be pressed, and a price label that reads the item's price in coins, or "FREE" beside a
// video mark when a rewarded video pays for it.
class BuyDecorButton : public ComponentOf<BuyDecorButton> {
public:
    static constexpr int kFree = -1;
    static constexpr const char* kFreeText = "FREE";

    struct Authored {
        Pegloom::Button* button = nullptr;
        Image* backgroundShiny = nullptr;
        Image* backgroundDisabled = nullptr;  // never switched: it shows wherever the shiny one does not
        Image* ads = nullptr;
        Label* priceLabel = nullptr;
    };

    BuyDecorButton() = default;
    explicit BuyDecorButton(const Authored& authored)
        : _button(authored.button),
          _backgroundShiny(authored.backgroundShiny),
          _backgroundDisabled(authored.backgroundDisabled),
          _ads(authored.ads),
          _priceLabel(authored.priceLabel) {}

    Pegloom::Button* Button() const { return _button.Get(); }
    Image* Ads() const { return _ads.Get(); }
    Image* BackgroundShiny() const { return _backgroundShiny.Get(); }
    Label* PriceLabel() const { return _priceLabel.Get(); }

    // kFree (-1) for the free-for-a-video state.
    void SetPrice(int price);
    void Enable();
    void Disable();

    void Remap(const CloneMap& map) override;

private:
    void SetShiny(bool shown);

    Ref<Pegloom::Button> _button;
    Ref<Image> _backgroundShiny;
    Ref<Image> _backgroundDisabled;
    Ref<Image> _ads;
    Ref<Label> _priceLabel;
};

}  // namespace Pegloom::Screens
