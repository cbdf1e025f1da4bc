#pragma once
// A free gift of the shop: its offer can be claimed once every Data::FreeGiftTimer seconds of
// wall-clock time, and it remembers when it was last opened in the save file under its own key.

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/shop/ShopItem.h"

class DailyShopItem : public ShopItem {
public:
    ENGINE_CLONEABLE(DailyShopItem)

    // The save key of the last-open time; set from ToBuy by Initialize.
    std::string id;
    int secondsToWait = 0;
    engine::Ref<engine::Text> timeToWaitText;
    // The claim button's face: greyed while the gift counts down.
    engine::Ref<engine::Image> claimFace;
    // Local time, to whole seconds: what the save file holds.
    engine::DateTime lastOpenTime;

    // Reads the last-open time; a player who never opened the gift can claim it at once.
    void Initialize();
    // The gift button's action.
    void OpenChest();
    // The wait since the last claim is over (now, or at the given reading of the clock).
    bool IsReady() const;
    bool IsReadyAt(const engine::DateTime& now) const;
    // "FREE", or "Claim After: " and the time left.
    void UpdateTimeToWaitText();
    static std::string FormatTime(double totalSeconds);
    void SaveLastOpenTime();

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The whole seconds the text shows, so the per-frame refresh rewrites it only when it changes.
    int64_t m_shownSeconds = -2;
};
