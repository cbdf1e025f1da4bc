/*
 * Runs the countdown of a free gift against the wall clock and keeps its start in the save file.
 * Initialize must come first: it sets the wait, the save key and the last-open time that the other
 * methods use. OpenChest hands out the gift through ShopPanel and, if that succeeds, restarts the
 * wait and saves it. Update refreshes the label each frame from the same two values, so label and
 * claim follow one rule.
 */
#include "ui/shop/DailyShopItem.h"

#include <cmath>

#include "content/Palette.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/SaveStore.h"
#include "progress/GiftTime.h"
#include "ui/shop/ShopPanel.h"

namespace {

// Cannot clash with a countdown, whose whole seconds are 0 or more.
constexpr int64_t kShownFree = -1;
constexpr double kSecondsPerDay = 86400;

engine::SaveStore& Store() {
    return engine::SaveStore::For(Data::SaveSettings());
}

// Long enough to recognise a damaged value, short enough to keep the log line readable.
std::string Clipped(const std::string& text) {
    constexpr size_t kMax = 40;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

}  // namespace

void DailyShopItem::Initialize() {
    secondsToWait = static_cast<int>(std::lround(Data::FreeGiftTimer));
    // Each kind has its own key, so the gifts count down apart; two items with the same ToBuy
    // would share one stored time.
    switch (ToBuy) {
        case Data::ResourcesType::Hearts:
            id = Data::heartsFreeGift_save_key;
            break;
        case Data::ResourcesType::Gems:
            id = Data::gemsFreeGift_save_key;
            break;
        case Data::ResourcesType::Coins:
            id = Data::coinsFreeGift_save_key;
            break;
    }
    const std::string stored = Store().LoadText(id, "");
    // A made-up opening one day ago, which counts as ready as long as the wait is shorter than a
    // day: with a wait of 43200 seconds, 86400 have already passed.
    const engine::DateTime ready =
        GiftTime::WholeSeconds(engine::WallClock::Now()).AddSeconds(-kSecondsPerDay);
    if (stored.empty()) {
        lastOpenTime = ready;
        SaveLastOpenTime();
    } else if (const auto parsed = GiftTime::Parse(stored)) {
        lastOpenTime = GiftTime::WholeSeconds(*parsed);
    } else {
        // Left in the file: the next claim writes a good time over it.
        engine::Log::Error("DailyShopItem: the last-open time \"" + Clipped(stored) + "\" under " +
                           id + " cannot be read; the gift is ready to claim");
        lastOpenTime = ready;
    }
    // Matches neither the free mark nor a countdown, so the next line redraws the label even when
    // Initialize runs again.
    m_shownSeconds = -2;
    UpdateTimeToWaitText();
}

void DailyShopItem::OpenChest() {
    // One reading serves both the test and the saved time, so the new wait starts at the moment
    // that was judged.
    const engine::DateTime now = engine::WallClock::Now();
    const double elapsed = now - lastOpenTime;
    if (elapsed >= secondsToWait) {
        engine::Log::Info("Item Claimed!");
        // A gift that could not be paid for stays ready, rather than closing on nothing.
        if (ShopPanel::GetItem(*this)) {
            // The wait restarts from the claim, not from when the gift became ready: with a wait
            // of 3600 seconds, a claim after 5000 still starts a full 3600.
            lastOpenTime = GiftTime::WholeSeconds(now);
            SaveLastOpenTime();
        }
    } else {
        engine::Log::Info("Chest cannot be opened yet. Wait for " +
                          GiftTime::SecondsText(secondsToWait - elapsed) + " seconds.");
    }
    UpdateTimeToWaitText();
}

bool DailyShopItem::IsReady() const {
    return IsReadyAt(engine::WallClock::Now());
}

bool DailyShopItem::IsReadyAt(const engine::DateTime& now) const {
    // Reaching the wait exactly is enough, as in OpenChest and in the label.
    return now - lastOpenTime >= secondsToWait;
}

void DailyShopItem::UpdateTimeToWaitText() {
    const double elapsed = engine::WallClock::Now() - lastOpenTime;
    engine::Text* label = timeToWaitText.Get();
    if (label == nullptr) return;
    const double remaining = secondsToWait - elapsed;
    // Fractions are cut off, so 59.7 seconds left count as 59, and the last part-second counts as
    // 0, not yet as free.
    const int64_t shown =
        elapsed >= secondsToWait ? kShownFree : static_cast<int64_t>(std::trunc(remaining));
    // An empty label is filled even if the seconds have not changed. The face's colour below is
    // set at the same moments as the text.
    if (shown == m_shownSeconds && !label->text.empty()) return;
    m_shownSeconds = shown;
    label->text = shown == kShownFree ? "FREE" : "Claim After: " + FormatTime(remaining);
    if (engine::Image* face = claimFace.Get()) {
        face->color = shown == kShownFree ? Palette::UiButtonGreen : Palette::UiDisabled;
    }
}

std::string DailyShopItem::FormatTime(double totalSeconds) {
    return GiftTime::FormatTime(totalSeconds);
}

void DailyShopItem::SaveLastOpenTime() {
    Store().SaveText(id, GiftTime::Format(lastOpenTime));
}

void DailyShopItem::Update() {
    UpdateTimeToWaitText();
}

void DailyShopItem::RemapReferences(const engine::CloneMap& map) {
    ShopItem::RemapReferences(map);
    map.Remap(timeToWaitText);
    map.Remap(claimFace);
}
