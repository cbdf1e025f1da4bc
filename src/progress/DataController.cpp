/*
 * Keeps the player's progress in memory and writes it to the save store key by key.
 * InitializeController fills the fields through LoadCount, which brings stored counts into range.
 * From then on the game-state callbacks move the score, the level index and the counters, while
 * shop and upgrade events arrive over the event bus and pass through a check, a payment and a
 * purchase. Currencies and upgrades are saved as they change; play, loss, continue and retry
 * change the counters in memory alone, and OnQuit writes those once loading has set
 * m_progressLoaded.
 */
#include "progress/DataController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "engine/storage/SaveStore.h"
#include "levels/LevelBalance.h"
#include "levels/LevelController.h"
#include "progress/ProgressLimits.h"
#include "ui/CommonUI.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"
#include "ui/UI_ResourcesBar.h"

namespace {

// Every integer the progress keeps is a count from 0 up.
int LoadCount(std::string_view key, int defaultValue) {
    // The default goes through the same range check as a stored value. A corrected value lives
    // only in memory until the next save of its key, so the log line comes back at each load until
    // then.
    return ProgressLimits::Loaded(
        key, engine::SaveStore::For(Data::SaveSettings()).LoadInt(key, defaultValue));
}

// The bar lives in the UI scene, which may not be loaded yet (or at all, in a bare scene).
UI_ResourcesBar* ResourcesBar() {
    // Looked up again on each call, since any link of the chain may be empty; null tells the
    // caller there is no bar to redraw, and the payment still goes through.
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr) return nullptr;
    UIRef* uiRef = manager->uIRef.Get();
    if (uiRef == nullptr) return nullptr;
    CommonUI* commonUI = uiRef->commonUI.Get();
    if (commonUI == nullptr) return nullptr;
    return commonUI->resourcesBar.Get();
}

}  // namespace

void DataController::OnEnable() {
    // Both handlers are registered with this object as their owner, which is the handle OnDisable
    // uses to remove them.
    engine::EventBus& events = engine::Engine::Current().Events();
    events.Subscribe<Data::ShopEvent>(this, [this](Data::ShopEvent& shop) { OnShopEvent(shop); });
    events.Subscribe<Data::UpgradeEvent>(
        this, [this](Data::UpgradeEvent& upgrade) { OnUpgradeEvent(upgrade); });
}

void DataController::OnDisable() {
    // The handlers capture a bare pointer to this object, so they have to leave the bus before it
    // goes away.
    engine::EventBus& events = engine::Engine::Current().Events();
    events.Unsubscribe<Data::ShopEvent>(this);
    events.Unsubscribe<Data::UpgradeEvent>(this);
}

// The counters change on every play, loss and continue but are written only at a win or a skip;
// the quit keeps them across a restart, so the third start of a level still offers the skip.
void DataController::OnQuit() {
    // Just the counters are written below. Points of an unfinished attempt are left out, so the
    // next start finds the score as it was last saved.
    if (!m_progressLoaded) return;
    Save_Level_State();
}

void DataController::InitializeController() {
    LoadResources(Data::ResourcesType::Coins);
    LoadResources(Data::ResourcesType::Gems);
    LoadResources(Data::ResourcesType::Hearts);
    LoadUpgrade(Data::UpgradeType::Damage);
    LoadUpgrade(Data::UpgradeType::Rate);
    LoadUpgrade(Data::UpgradeType::Income);
    Load_Level();
    Load_Score();
    Load_HighScore();
    // Kept as a number in the save: a missing key reads as 0, lesson still open, and anything else
    // counts as done. No range check is needed for that test.
    upgradeLessonDone = Store().LoadInt(Data::upgradeLesson_save_key, 0) != 0;
    // Set last, so that OnQuit cannot write counters before all of them have been read.
    m_progressLoaded = true;
}

void DataController::OnIdle() {
    // Back in the menu there is no loss left to continue from, so the points set aside by OnLose
    // are dropped.
    cachedScore = 0;
}

void DataController::OnPlay() {
    // Taken before the attempt earns anything. After a win this is the score carried over; after a
    // loss it is 0, because OnLose has already emptied Score.
    attemptStartScore = Score;
    currentLevel_played_Counts = ProgressLimits::Add(currentLevel_played_Counts, 1);
    // Upgrades may have been bought since the last attempt, so the colour scale is worked out
    // again here.
    SetBlockStatics();
    // The count already includes this start: at 1 and 2 nothing shows, at 3 and later the skip is
    // offered.
    if (currentLevel_played_Counts > 2) {
        if (UIManager* manager = UIManager::Instance()) manager->ShowSkipLevel();
    }
}

// The lose panel offers the continue only when a heart can be paid.
void DataController::OnContinue() {
    PayResources(Data::ResourcesType::Hearts, 1);
    currentLevel_Continue_Counts = ProgressLimits::Add(currentLevel_Continue_Counts, 1);
    // Only the score in memory comes back. The file keeps the 0 that OnLose wrote until the next
    // Save_Score, so quitting after a continue still loses the run.
    Score = cachedScore;
}

void DataController::OnRetryGame() {
    // A retry counts twice, as a retry here and as a start in OnPlay, so retries move the player
    // towards the skip offer as well.
    currentLevel_Retry_Counts = ProgressLimits::Add(currentLevel_Retry_Counts, 1);
    OnPlay();
}

void DataController::OnResult() {
    // Any result other than a win or a loss leaves the progress as it is.
    switch (LevelController::Instance()->Result()) {
        case Data::ResultType::Win:
            OnWin();
            break;
        case Data::ResultType::Lose:
            OnLose();
            break;
        default:
            break;
    }
}

void DataController::OnSkip() {
    // A skipped level costs the whole score, including points carried over from earlier wins, and
    // the high score is not compared.
    Score = 0;
    CurrentLevel_Index = ProgressLimits::Add(CurrentLevel_Index, 1, ProgressLimits::kMaxLevelIndex);
    Save_Score();
    Save_Level();
    // Cleared before saving; the other way round the file would hand the old level's counters, and
    // its skip offer, to the next level.
    ClearLevelCounters();
    Save_Level_State();
}

void DataController::OnWin() {
    // Raised before Save_Level, which writes whatever index is current. At kMaxLevelIndex it stays
    // put.
    CurrentLevel_Index = ProgressLimits::Add(CurrentLevel_Index, 1, ProgressLimits::kMaxLevelIndex);
    // Equalling the high score does not count as beating it. The flag is set again at each win, so
    // it cannot linger from an earlier level.
    beatHighScore = Score > HighScore;
    if (beatHighScore) {
        HighScore = Score;
        Save_HighScore();
    }
    // The score carries over to the next level.
    Save_Score();
    Save_Level();
    ClearLevelCounters();
    Save_Level_State();
}

// The score is kept aside for a continue; the file already holds 0, so quitting after a loss
// loses the run.
void DataController::OnLose() {
    currentLevel_Lose_Counts = ProgressLimits::Add(currentLevel_Lose_Counts, 1);
    // The copy must come before the reset. With 340 points, cachedScore becomes 340 and Score 0,
    // and OnContinue puts the 340 back.
    cachedScore = Score;
    Score = 0;
    Save_Score();
}

void DataController::OnRestart() {
    // With 500 points carried in and 120 earned since, Score returns to 500. It must run before
    // OnRetryGame, whose OnPlay takes Score as the new starting value.
    Score = attemptStartScore;
}

// Owning exactly the amount is enough. An unknown kind answers false, so the event handlers turn
// the trade down before anything is taken.
bool DataController::CheckPay(Data::ResourcesType resourcesType, int amount) {
    switch (resourcesType) {
        case Data::ResourcesType::Coins:
            return Coins >= amount;
        case Data::ResourcesType::Gems:
            return Gems >= amount;
        case Data::ResourcesType::Hearts:
            return Hearts >= amount;
    }
    engine::Log::Error("UNKNOWN RESOURCES");
    return false;
}

void DataController::PayResources(Data::ResourcesType type, int amount) {
    switch (type) {
        case Data::ResourcesType::Hearts:
            // The amount is widened to 64 bits before its sign is turned, so even the smallest int
            // can be negated. The result stops at 0: 3 hearts less 5 leave 0.
            Hearts = ProgressLimits::Add(Hearts, -int64_t{amount});
            if (UI_ResourcesBar* bar = ResourcesBar()) bar->SetHeart();
            break;
        case Data::ResourcesType::Gems:
            Gems = ProgressLimits::Add(Gems, -int64_t{amount});
            if (UI_ResourcesBar* bar = ResourcesBar()) bar->SetGem();
            break;
        case Data::ResourcesType::Coins:
            Coins = ProgressLimits::Add(Coins, -int64_t{amount});
            if (UI_ResourcesBar* bar = ResourcesBar()) bar->SetCoin();
            break;
        default:
            engine::Log::Error("INVALID PAY RESOURCES");
            // Leaves before the save, so an unknown kind is reported once and not a second time by
            // SaveResources.
            return;
    }
    SaveResources(type);
}

void DataController::BuyResources(Data::ResourcesType type, int amount) {
    switch (type) {
        case Data::ResourcesType::Hearts:
            // A purchase that would pass the 32-bit maximum stops there instead of wrapping to a
            // negative amount.
            Hearts = ProgressLimits::Add(Hearts, amount);
            break;
        case Data::ResourcesType::Gems:
            Gems = ProgressLimits::Add(Gems, amount);
            break;
        case Data::ResourcesType::Coins:
            Coins = ProgressLimits::Add(Coins, amount);
            break;
        default:
            break;
    }
    // An unknown kind reaches the save only to report itself.
    SaveResources(type);
}

// Writes just the currency named, so a trade between two currencies needs one call for each.
void DataController::SaveResources(Data::ResourcesType resourcesType) {
    switch (resourcesType) {
        case Data::ResourcesType::Coins:
            Store().SaveInt(Data::coins_save_key, Coins);
            return;
        case Data::ResourcesType::Gems:
            Store().SaveInt(Data::gems_save_key, Gems);
            return;
        case Data::ResourcesType::Hearts:
            Store().SaveInt(Data::hearts_save_key, Hearts);
            return;
    }
    // The key of an unknown kind is empty, hence the trailing blank.
    engine::Log::Error("Save Error , Invalid Key ");
}

void DataController::LoadResources(Data::ResourcesType resourcesType) {
    switch (resourcesType) {
        case Data::ResourcesType::Coins:
            Coins = LoadCount(Data::coins_save_key, Data::startCoins);
            return;
        case Data::ResourcesType::Gems:
            Gems = LoadCount(Data::gems_save_key, Data::startGems);
            return;
        case Data::ResourcesType::Hearts:
            Hearts = LoadCount(Data::hearts_save_key, Data::startHearts);
            return;
    }
    // The fields keep their values when the kind is unknown.
    engine::Log::Error("Load Error , Invalid Key ");
}

void DataController::SaveUpgrade(Data::UpgradeType upgradeType) {
    switch (upgradeType) {
        case Data::UpgradeType::Damage:
            Store().SaveInt(Data::damage_percent_save_key, Damage);
            break;
        case Data::UpgradeType::Rate:
            Store().SaveInt(Data::rate_percent_save_key, Rate);
            break;
        case Data::UpgradeType::Income:
            Store().SaveInt(Data::income_percent_save_key, Income);
            break;
    }
}

void DataController::LoadUpgrade(Data::UpgradeType upgradeType) {
    switch (upgradeType) {
        case Data::UpgradeType::Damage:
            Damage = LoadCount(Data::damage_percent_save_key, Data::startDamagePercent);
            break;
        case Data::UpgradeType::Rate:
            Rate = LoadCount(Data::rate_percent_save_key, Data::startRatePercent);
            break;
        case Data::UpgradeType::Income:
            Income = LoadCount(Data::income_percent_save_key, Data::startIncomePercent);
            break;
    }
}

void DataController::UpgradeItem(Data::UpgradeType item) {
    switch (item) {
        case Data::UpgradeType::Damage:
            // The level goes up by one and stops at kMaxUpgradeLevel, the same ceiling LoadCount
            // applies to this key, so a saved level loads back unchanged.
            Damage = ProgressLimits::Add(Damage, 1, ProgressLimits::kMaxUpgradeLevel);
            break;
        case Data::UpgradeType::Rate:
            Rate = ProgressLimits::Add(Rate, 1, ProgressLimits::kMaxUpgradeLevel);
            break;
        case Data::UpgradeType::Income:
            Income = ProgressLimits::Add(Income, 1, ProgressLimits::kMaxUpgradeLevel);
            break;
    }
    SaveUpgrade(item);
}

// Worked out from the level owned now, so a price shown has to be asked for again after
// UpgradeItem. Damage and Rate share one formula; Income has its own.
float DataController::GetUpgradePrice(Data::UpgradeType upgradeType) {
    switch (upgradeType) {
        case Data::UpgradeType::Damage:
            return Data::MainProgressFormula(static_cast<float>(Damage));
        case Data::UpgradeType::Rate:
            return Data::MainProgressFormula(static_cast<float>(Rate));
        case Data::UpgradeType::Income:
            return Data::IncomeProgressFormula(static_cast<float>(Income));
    }
    engine::Log::Error("INVALID UPGRADE");
    return -1;
}

void DataController::Save_Level() {
    engine::SaveStore& store = Store();
    // A level tried out of order (debug mode, the --level option) never sets the player back.
    if (DebugMode && store.LoadInt(Data::level_save_key, 0) >= CurrentLevel_Index) return;
    // With 12 saved, debug mode has returned above for levels 5 or 12 and gets here for 13.
    // Outside debug mode the index is written whatever the file holds.
    store.SaveInt(Data::level_save_key, CurrentLevel_Index);
}

// Debug mode starts where the developer asked and leaves the saved index unread.
void DataController::Load_Level() {
    if (DebugMode) {
        // Clamped directly and not through Loaded, because an override out of range is no fault of
        // the save and needs no error line about it.
        CurrentLevel_Index = std::clamp(overrideLevel, 0, ProgressLimits::kMaxLevelIndex);
    } else {
        CurrentLevel_Index = LoadCount(Data::level_save_key, 0);
    }
    // The counters are read in both modes; their keys carry no level index and describe the level
    // in play when they were written.
    Load_Level_State();
}

void DataController::Save_Level_State() {
    engine::SaveStore& store = Store();
    store.SaveInt(Data::level_played_save_key, currentLevel_played_Counts);
    store.SaveInt(Data::level_retry_save_key, currentLevel_Retry_Counts);
    store.SaveInt(Data::level_lose_save_key, currentLevel_Lose_Counts);
    store.SaveInt(Data::level_continue_save_key, currentLevel_Continue_Counts);
}

void DataController::Load_Level_State() {
    currentLevel_played_Counts = LoadCount(Data::level_played_save_key, 0);
    currentLevel_Retry_Counts = LoadCount(Data::level_retry_save_key, 0);
    currentLevel_Lose_Counts = LoadCount(Data::level_lose_save_key, 0);
    currentLevel_Continue_Counts = LoadCount(Data::level_continue_save_key, 0);
}

void DataController::Reset_Level_State() {
    // Save_Level_State writes the fields as they stand, so they must be cleared first.
    ClearLevelCounters();
    Save_Level_State();
}

void DataController::Save_Score() {
    Store().SaveInt(Data::score_save_key, Score);
}

void DataController::Load_Score() {
    Score = LoadCount(Data::score_save_key, 0);
}

void DataController::Save_HighScore() {
    Store().SaveInt(Data::highscore_save_key, HighScore);
}

void DataController::Load_HighScore() {
    HighScore = LoadCount(Data::highscore_save_key, 0);
}

// The blocks scale their hit-point colour to what the current upgrades destroy while they cross.
void DataController::SetBlockStatics() {
    // Upgrades enter as multipliers: level 5 gives 5 * 0.1 + 1 = 1.5. Normal blocks are measured
    // over a duration of 12 and fast ones over 8. Both results are static and keep their values
    // until the next call.
    max_normalBlock_hp =
        LevelBalance::GetMaxEnemyHPToDestroyInDuration(12, ShootDamage(), ShootRate());
    max_fastBlock_hp =
        LevelBalance::GetMaxEnemyHPToDestroyInDuration(8, ShootDamage(), ShootRate());
}

void DataController::IncreaseScore(int num) {
    // Held between 0 and the 32-bit maximum, and kept in memory: a win, a loss or a skip saves the
    // score.
    Score = ProgressLimits::Add(Score, num);
}

void DataController::OnShopEvent(const Data::ShopEvent& shop) {
    // Both tests return before any field changes, so a refused offer leaves currencies and save
    // untouched.
    if (!CheckPay(shop.ToPay, shop.ToPayAmount)) {
        engine::Log::Info("Not Enough " + Data::ToString(shop.ToPay));
        return;
    }
    // Checked before paying, so a broken offer takes nothing from the player.
    if (!IsCurrency(shop.ToBuy)) {
        engine::Log::Error("Save Error , Invalid Key ");
        return;
    }
    // Hearts pay like the other two: an offer is priced in hearts only when authored so, and
    // taking the check without the trade would cheat the player silently.
    PayResources(shop.ToPay, shop.ToPayAmount);
    BuyResources(shop.ToBuy, shop.ToBuyAmount);
}

void DataController::OnUpgradeEvent(const Data::UpgradeEvent& upgrade) {
    // The amount charged is the one the event carries; GetUpgradePrice is not consulted here.
    if (!CheckPay(upgrade.ToPay, upgrade.ToPayAmount)) {
        engine::Log::Info("Not Enough " + Data::ToString(upgrade.ToPay));
        return;
    }
    // Tested before paying, because UpgradeItem passes over an unknown kind and the player would
    // pay for nothing.
    if (!IsUpgrade(upgrade.ToUpgrade)) {
        engine::Log::Error("INVALID UPGRADE");
        return;
    }
    PayResources(upgrade.ToPay, upgrade.ToPayAmount);
    UpgradeItem(upgrade.ToUpgrade);
}

// Memory only: the callers follow it with Save_Level_State to make the zeros last.
void DataController::ClearLevelCounters() {
    currentLevel_played_Counts = 0;
    currentLevel_Retry_Counts = 0;
    currentLevel_Lose_Counts = 0;
    currentLevel_Continue_Counts = 0;
}

void DataController::FinishUpgradeLesson() {
    // Later calls end here, so the save is written just once.
    if (upgradeLessonDone) return;
    upgradeLessonDone = true;
    Store().SaveInt(Data::upgradeLesson_save_key, 1);
}

engine::SaveStore& DataController::Store() {
    // Uses the same settings as LoadCount, so values are read from the store they were written to.
    return engine::SaveStore::For(Data::SaveSettings());
}

bool DataController::IsCurrency(Data::ResourcesType type) {
    // Names each kind, so a number outside the enum is refused. A new currency must be added here
    // and in the switches that check, pay, buy, save and load.
    return type == Data::ResourcesType::Coins || type == Data::ResourcesType::Gems ||
           type == Data::ResourcesType::Hearts;
}

bool DataController::IsUpgrade(Data::UpgradeType type) {
    // A new upgrade needs a place here and in the save, load, raise and price switches.
    return type == Data::UpgradeType::Damage || type == Data::UpgradeType::Rate ||
           type == Data::UpgradeType::Income;
}
