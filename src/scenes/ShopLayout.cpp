/*
 * Builds the widget trees of the shop and upgrades panels from small constant tables. Each public
 * function makes a panel, hangs a card under its Holder, then adds headings and one row or tile
 * per table entry, placed by index. The row builders copy the authored numbers or type into a game
 * component on the row object, then give that component or its AffordHint the labels and faces it
 * works with. Button listeners keep a Ref to the component and check it on each press before
 * calling into it.
 */
#include "scenes/ShopLayout.h"

#include <string>

#include "content/Icons.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Styles.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"
#include "scenes/UiBuild.h"
#include "ui/AffordHint.h"
#include "ui/UI_Panel.h"
#include "ui/shop/DailyShopItem.h"
#include "ui/shop/ShopItem.h"
#include "ui/shop/ShopPanel.h"
#include "ui/shop/UpgradeObject.h"

namespace scenes::ui {

using namespace engine;
using Resources = Data::ResourcesType;

namespace {

// The card fills the screen between the resources bar and the toolbar, like the other options.
constexpr float kCardTop = -160;
// Everything below is placed downward from the card's top, so 1400 is the depth budget: the last
// offer row ends at 780 + 305 + 290 = 1375, the last upgrade row at 240 + 2 * 360 + 330 = 1290.
constexpr Vector2 kCardSize{1000, 1400};
constexpr float kTitleY = -30;
constexpr float kTitleTextSize = 96;
constexpr float kHeadingTextSize = 42;
constexpr float kInnerWidth = 920;

// Gifts: full-width rows, the claim button under the right thumb, wide enough for the countdown.
constexpr float kGiftHeadingY = -160;
constexpr float kGiftTop = -225;
// Row height 140 plus a gap of 15. The third gift starts at -225 - 310 = -535 and ends at -675,
// leaving 40 above the offers heading; a fourth gift would run into it.
constexpr float kGiftPitch = 155;
constexpr Vector2 kGiftSize{kInnerWidth, 140};
// With its 15 margin the button starts at 920 - 470 - 15 = 435 across the row, just past the
// amount label, which ends at 160 + 260 = 420.
constexpr Vector2 kGiftButtonSize{470, 110};
constexpr float kGiftButtonTextSize = 34;

// Offers: a two-by-two grid of tiles, each with its own buy button.
constexpr float kOfferHeadingY = -715;
constexpr float kOfferTop = -780;
constexpr Vector2 kOfferSize{450, 290};
// Leaves 20 between columns and 15 between rows. Two columns span 470 + 450 = 920, exactly the
// inner width, so change the pitch and the tile size together.
constexpr Vector2 kOfferPitch{470, 305};
constexpr Vector2 kOfferButtonSize{400, 110};

// Upgrades: one tall row each, the buy button at the right.
constexpr float kUpgradeHeadingY = -160;
constexpr float kUpgradeTop = -240;
constexpr float kUpgradePitch = 360;
constexpr Vector2 kUpgradeSize{kInnerWidth, 330};
constexpr Vector2 kUpgradeButtonSize{300, 170};

constexpr float kIconSize = 110;
constexpr float kPriceIconSize = 64;
constexpr float kAmountTextSize = 64;

// The gifts open every Data::FreeGiftTimer seconds; the price stays 0 so a claim always pays.
struct AuthoredGift {
    // Used as the name of the row's object; the player never sees it.
    const char* name;
    Resources resource;
    int amount;
};
// The order matters: MakeShopPanel assigns the built gifts to the panel's coins, gems and hearts
// fields by position.
constexpr AuthoredGift kGifts[] = {
    {"CoinsGift", Resources::Coins, 100},
    {"GemsGift", Resources::Gems, 2},
    {"HeartsGift", Resources::Hearts, 1},
};

// Coins buy upgrades, gems are the rare currency (boss bonuses, gifts) and a heart buys a
// continue; hearts a player has no continue for sell for coins. Selling back yields less than
// buying costs, so no chain of trades loops into profit.
struct AuthoredOffer {
    const char* name;
    Resources toBuy;
    int valueToBuy;
    Resources toPay;
    int valueToPay;
};
// A gem costs 250 / 5 = 50 coins but sells for 150 / 5 = 30. Starting with 250 coins, gems and
// back returns 150, and gems, then a heart, then coins returns 50. Recheck each such loop when
// changing a number.
constexpr AuthoredOffer kOffers[] = {
    {"GemsForCoins", Resources::Gems, 5, Resources::Coins, 250},
    {"CoinsForGems", Resources::Coins, 150, Resources::Gems, 5},
    {"HeartForGems", Resources::Hearts, 1, Resources::Gems, 5},
    {"CoinsForHeart", Resources::Coins, 50, Resources::Hearts, 1},
};

struct AuthoredUpgrade {
    const char* name;
    const char* title;
    const char* detail;
    Data::UpgradeType type;
    IconKind icon;
};
// The type decides which upgrade a row drives, while title, detail and icon are only shown, so
// keep the four in step within an entry.
constexpr AuthoredUpgrade kUpgrades[] = {
    {"DamageRow", "DAMAGE", "per bullet", Data::UpgradeType::Damage, Icons::DoubleDamage},
    {"RateRow", "FIRE RATE", "shots per second", Data::UpgradeType::Rate, Icons::DoubleRate},
    {"IncomeRow", "INCOME", "coins per block", Data::UpgradeType::Income, Icons::Coin},
};

IconKind IconOf(Resources resource) {
    // There is no default case, so a compiler can warn when a new resource is added without an
    // icon. Coins leave the switch and share the final return, which also covers a value outside
    // the enum.
    switch (resource) {
        case Resources::Gems:
            return Icons::Gem;
        case Resources::Hearts:
            return Icons::Heart;
        case Resources::Coins:
            break;
    }
    return Icons::Coin;
}

// "+100". Appended rather than added: g++ 12 warns falsely on "+" + std::to_string(...).
std::string Gain(int amount) {
    std::string text = "+";
    text += std::to_string(amount);
    return text;
}

// Returns the image so that callers can turn on raycastTarget where the face must catch taps; the
// card and the buttons do, the rows and tiles leave it alone.
Image* AddFace(RectTransform* rect, Color color, float cornerRadius, std::string_view style) {
    auto* face = rect->gameObject()->AddComponent<Image>();
    face->color = color;
    face->cornerRadius = cornerRadius;
    face->style = std::string(style);
    return face;
}

Image* AddIcon(const char* name, Transform* parent, Vector2 anchor, Vector2 position, IconKind icon,
               float size) {
    auto* image =
        Widget(name, parent, anchor, position, {size, size})->gameObject()->AddComponent<Image>();
    // The sprite is requested at the widget's own square size, so one number sets both the box and
    // the drawing.
    image->sprite = Sprite::Icon(icon, size, size);
    image->preserveAspect = true;
    return image;
}

// Shared by the texts in both panels. The returned label matters only where a component has to
// change it later, as with timers, prices and upgrade values.
Text* AddLabel(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
               const std::string& text, float textSize, TextAlign alignment,
               Color color = Palette::UiText) {
    Text* label = AddText(Widget(name, parent, anchor, position, size), text, textSize);
    label->alignment = alignment;
    label->color = color;
    return label;
}

// A tappable face without a label of its own; its caller lays out what it shows.
Button* AddFaceButton(RectTransform* rect, Color color) {
    Image* face = AddFace(rect, color, 40, Styles::kButton);
    face->raycastTarget = true;
    // The button sits on the same object as its face, which lets MakeGift fetch the Image back
    // from that object afterwards.
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->targetGraphic = face;
    return button;
}

// The price on a buy button: the currency's icon, then the amount; the text is returned.
Text* AddPrice(Transform* button, Vector2 buttonSize, IconKind currency, float textSize) {
    AddIcon("PriceIcon", button, {0, 0.5f}, {30, 0}, currency, kPriceIconSize);
    // Icon margin, icon and gap give 30 + 64 + 12 = 106. With 24 kept free at the right, the text
    // gets 270 on an offer button (400 wide) and 170 on an upgrade button (300 wide).
    const float left = 30 + kPriceIconSize + 12;
    return AddLabel("Price", button, {0, 0.5f}, {left, 0}, {buttonSize.x - left - 24, buttonSize.y},
                    "", textSize, TextAlign::Left);
}

// The button dims as a whole (face, icon and price) while its price cannot be paid.
AffordHint* AddHint(RectTransform* button, Text* price, Resources currency) {
    // The amount is not set here: an offer's is fixed and MakeOffer fills it in, while an upgrade
    // row passes the hint on to its UpgradeObject.
    auto* hint = button->gameObject()->AddComponent<AffordHint>();
    hint->face = button->gameObject()->AddComponent<CanvasGroup>();
    hint->price = price;
    hint->currency = currency;
    return hint;
}

// A template because the two panels have different types; all it needs is a Holder whose Get()
// gives an object. The card hangs under that Holder, and its transform is returned as the parent
// for the content.
template <class Panel>
Transform* MakeCard(Panel* panel, const std::string& title) {
    RectTransform* card =
        Widget("Card", panel->Holder.Get()->transform(), {0.5f, 1}, {0, kCardTop}, kCardSize);
    // A cover: taps on the card stay on the card.
    AddFace(card, Palette::UiPanel, 48, Styles::kPanel)->raycastTarget = true;
    AddLabel("Title", card->transform(), {0.5f, 1}, {0, kTitleY}, {kCardSize.x - 100, 120}, title,
             kTitleTextSize, TextAlign::Center);
    return card->transform();
}

// As wide as the rows and aligned left, so a heading lines up with their left edge.
void AddHeading(Transform* card, float y, const std::string& text) {
    AddLabel("Heading", card, {0.5f, 1}, {0, y}, {kInnerWidth, 60}, text, kHeadingTextSize,
             TextAlign::Left, Palette::UiTextDim);
}

DailyShopItem* MakeGift(const AuthoredGift& authored, Transform* card, int index) {
    // Indices 0, 1 and 2 give y = -225, -380 and -535.
    RectTransform* row = Widget(authored.name, card, {0.5f, 1},
                                {0, kGiftTop - kGiftPitch * static_cast<float>(index)}, kGiftSize);
    AddFace(row, Palette::UiPanelLight, 36, Styles::kPanel);
    auto* gift = row->gameObject()->AddComponent<DailyShopItem>();
    gift->ToBuy = authored.resource;
    gift->ValueToBuy = authored.amount;
    gift->ToPay = Resources::Coins;
    gift->ValueToPay = 0;

    Transform* node = row->transform();
    AddIcon("Icon", node, {0, 0.5f}, {30, 0}, IconOf(authored.resource), kIconSize);
    AddLabel("Amount", node, {0, 0.5f}, {160, 0}, {260, kGiftSize.y}, Gain(authored.amount),
             kAmountTextSize, TextAlign::Left);

    RectTransform* buttonRect = Widget("Claim", node, {1, 0.5f}, {-15, 0}, kGiftButtonSize);
    Button* button = AddFaceButton(buttonRect, Palette::UiButtonGreen);
    // AddFaceButton returns only the button, so the face is looked up on the same object. The gift
    // keeps it along with the label to show its state.
    gift->claimFace = buttonRect->gameObject()->GetComponent<Image>();
    // The label fills the whole button because it is used for a countdown as well as for the
    // starting word.
    gift->timeToWaitText =
        AddLabel("Timer", buttonRect->transform(), {0.5f, 0.5f}, {0, 0}, kGiftButtonSize, "FREE",
                 kGiftButtonTextSize, TextAlign::Center);
    // The listener captures a Ref instead of the raw pointer, so a press after the gift is gone
    // does nothing.
    button->AddListener([owner = Ref<DailyShopItem>(gift)] {
        if (DailyShopItem* live = owner.Get()) live->OpenChest();
    });
    return gift;
}

void MakeOffer(const AuthoredOffer& authored, Transform* card, int index) {
    // The remainder picks the column and the integer division the row: index 3 gives x = 235 and y
    // = -780 - 305 = -1085, the lower right tile.
    const Vector2 position{(index % 2 == 0 ? -0.5f : 0.5f) * kOfferPitch.x,
                           kOfferTop - kOfferPitch.y * static_cast<float>(index / 2)};
    RectTransform* tile = Widget(authored.name, card, {0.5f, 1}, position, kOfferSize);
    AddFace(tile, Palette::UiPanelLight, 36, Styles::kPanel);
    auto* offer = tile->gameObject()->AddComponent<ShopItem>();
    offer->ToBuy = authored.toBuy;
    offer->ValueToBuy = authored.valueToBuy;
    offer->ToPay = authored.toPay;
    offer->ValueToPay = authored.valueToPay;

    Transform* node = tile->transform();
    AddIcon("Icon", node, {0.5f, 1}, {-70, -25}, IconOf(authored.toBuy), kIconSize);
    AddLabel("Amount", node, {0.5f, 1}, {70, -25}, {200, kIconSize}, Gain(authored.valueToBuy),
             kAmountTextSize, TextAlign::Left);

    RectTransform* buttonRect = Widget("Buy", node, {0.5f, 0}, {0, 25}, kOfferButtonSize);
    Button* button = AddFaceButton(buttonRect, Palette::UiButton);
    Text* price = AddPrice(buttonRect->transform(), kOfferButtonSize, IconOf(authored.toPay), 56);
    // The authored price goes to three places: the item that trades, this text, and the hint's
    // amount below. They must agree, or the button would show or dim by a price other than the one
    // charged.
    price->text = std::to_string(authored.valueToPay);
    AffordHint* hint = AddHint(buttonRect, price, authored.toPay);
    hint->amount = authored.valueToPay;
    button->AddListener([owner = Ref<ShopItem>(offer), hint = Ref<AffordHint>(hint)] {
        ShopItem* live = owner.Get();
        // A successful trade ends here. Only a refused one goes on to the hint, which has its own
        // Ref and is checked separately.
        if (live == nullptr || ShopPanel::GetItem(*live)) return;
        if (const AffordHint* why = hint.Get()) why->Explain();
    });
}

void MakeUpgradeRow(const AuthoredUpgrade& authored, Transform* card, int index) {
    RectTransform* row =
        Widget(authored.name, card, {0.5f, 1},
               {0, kUpgradeTop - kUpgradePitch * static_cast<float>(index)}, kUpgradeSize);
    AddFace(row, Palette::UiPanelLight, 40, Styles::kPanel);
    auto* upgrade = row->gameObject()->AddComponent<UpgradeObject>();
    upgrade->upgradeType = authored.type;

    Transform* node = row->transform();
    AddIcon("Icon", node, {0, 0.5f}, {30, 0}, authored.icon, 140);
    const float textLeft = 200;
    // 920 - 200 - 300 - 40 = 380, so the name and detail end at 580, short of the button, which
    // starts at 920 - 300 - 25 = 595.
    const float textWidth = kUpgradeSize.x - textLeft - kUpgradeButtonSize.x - 40;
    AddLabel("Name", node, {0, 1}, {textLeft, -35}, {textWidth, 80}, authored.title, 60,
             TextAlign::Left);
    AddLabel("Detail", node, {0, 1}, {textLeft, -115}, {textWidth, 50}, authored.detail, 36,
             TextAlign::Left, Palette::UiTextDim);
    // Now, an arrow, and after the next level.
    upgrade->text_PreviousValue = AddLabel("Previous", node, {0, 0}, {textLeft, 40}, {170, 100},
                                           "100%", 56, TextAlign::Left, Palette::UiTextDim);
    AddLabel("Arrow", node, {0, 0}, {textLeft + 165, 40}, {60, 100}, "\xE2\x86\x92", 56,
             TextAlign::Center, Palette::UiTextDim);
    // These percentages are only starting text; both labels are handed to the UpgradeObject, as is
    // the price, which starts empty.
    upgrade->text_CurrentValue = AddLabel("Current", node, {0, 0}, {textLeft + 230, 40}, {170, 100},
                                          "110%", 56, TextAlign::Left, Palette::UiButtonGreen);

    RectTransform* buttonRect = Widget("Buy", node, {1, 0.5f}, {-25, 0}, kUpgradeButtonSize);
    Button* button = AddFaceButton(buttonRect, Palette::UiButton);
    upgrade->text_Price = AddPrice(buttonRect->transform(), kUpgradeButtonSize, Icons::Coin, 64);
    // Upgrades are paid in coins, so this currency has to match the coin icon given to AddPrice
    // above.
    upgrade->hint = AddHint(buttonRect, upgrade->text_Price.Get(), Resources::Coins);
    // Unlike an offer's listener, this one does not look at the outcome; the row's UpgradeObject
    // holds the hint itself.
    button->AddListener([owner = Ref<UpgradeObject>(upgrade)] {
        if (UpgradeObject* live = owner.Get()) live->Upgrade();
    });
}

}  // namespace

ShopPanel* MakeShopPanel(Transform* root) {
    auto* panel = MakePanel<ShopPanel>("ShopPanel", root, false);
    Transform* card = MakeCard(panel, "SHOP");
    // The hours are plain text, not computed from Data::FreeGiftTimer, so a change to the timer
    // needs a change here too.
    AddHeading(card, kGiftHeadingY, "FREE GIFTS, EVERY 12 HOURS");
    DailyShopItem* gifts[3] = {};
    for (int i = 0; i < 3; ++i) gifts[i] = MakeGift(kGifts[i], card, i);
    panel->CoinsDailyItem = gifts[0];
    panel->GemsDailyItem = gifts[1];
    panel->HeartsDailyItem = gifts[2];
    AddHeading(card, kOfferHeadingY, "OFFERS");
    // The loop bounds in both panels are written out, so adding a table entry also means raising
    // the bound and finding room on the card.
    for (int i = 0; i < 4; ++i) MakeOffer(kOffers[i], card, i);
    return panel;
}

// Uses the plain UI_Panel, since each row carries its own UpgradeObject and the panel needs no
// links to them.
UI_Panel* MakeUpgradesPanel(Transform* root) {
    auto* panel = MakePanel<UI_Panel>("UpgradesPanel", root, false);
    Transform* card = MakeCard(panel, "UPGRADES");
    AddHeading(card, kUpgradeHeadingY, "EACH LEVEL ADDS 10%");
    for (int i = 0; i < 3; ++i) MakeUpgradeRow(kUpgrades[i], card, i);
    return panel;
}

}  // namespace scenes::ui
