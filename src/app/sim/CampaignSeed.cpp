#include "app/sim/CampaignSeed.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "app/bots/GreedyBot.h"
#include "app/program/StopSignal.h"
#include "app/sim/MenuChores.h"
#include "app/sim/SimSupport.h"
#include "app/sim/TryWatch.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/storage/SaveStore.h"
#include "game/Game_Manager.h"
#include "levels/LevelCatalogue.h"
#include "levels/LevelController.h"
#include "play/Block_Boss.h"
#include "play/PlayController.h"
#include "progress/DataController.h"
#include "ui/LosePanel.h"
#include "ui/PlayPanel.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"
#include "ui/WinPanel.h"

namespace {

enum class Outcome { Win, Lose, Stuck, Skipped, Stopped };

// A fixed start, so that the gifts' timers run the same in every run.
engine::DateTime CampaignStart() {
    return *engine::DateTime::FromFields(2025, 1, 6, 9, 0, 0);
}

// Restores the system clock however the run ends.
struct SimulatedClock {
    SimulatedClock() { engine::WallClock::SetFixed(CampaignStart()); }
    ~SimulatedClock() { engine::WallClock::UseSystemClock(); }
};

bool BossOnField() {
    // The boss is drawn apart from every other block: a player sees at once whether it is there.
    for (engine::Scene* scene : engine::Engine::Current().Scenes().LoadedScenes()) {
        for (const auto& object : scene->Objects()) {
            if (!object->ActiveInHierarchy()) continue;
            if (const auto* boss = object->GetComponent<Block_Boss>()) {
                if (!boss->isDestroyed) return true;
            }
        }
    }
    return false;
}

// One level's tries, as the JSON line reports them.
struct LevelRecord {
    int tries = 0;
    int continues = 0;
    int stuck = 0;
    bool skipped = false;
    bool won = false;
    nlohmann::json gameSeconds = nlohmann::json::array();
    nlohmann::json bossSeconds = nlohmann::json::array();
    nlohmann::json closestSeconds = nlohmann::json::array();
    nlohmann::json blocksThrough = nlohmann::json::array();
    nlohmann::json powerUps = nlohmann::json::array();
    // What the result card pays for at the income of the try.
    nlohmann::json blocksDestroyed = nlohmann::json::array();
};

class Campaign {
public:
    Campaign(engine::Engine& engine, const CampaignOptions& options, uint64_t seed)
        : engine_(engine), options_(options), seed_(seed) {}

    bool LoadToMenu() {
        manager_ = sim::LoadGameToMenu(engine_);
        return manager_ != nullptr;
    }

    // Plays the current level until it is won or skipped; false when the run was stopped.
    bool PlayLevel(int level, LevelRecord& record) {
        int losses = 0;
        for (;;) {
            const double start = engine::Time::GameTime();
            double bossSeconds = 0;
            ++record.tries;
            manager_->StartGame(Data::GameStartType::NewGame);
            TryWatch watch;
            // Each try's misjudgements of its own, the same on every run of the seed.
            GreedyBot bot(options_.pace, seed_ * 1'000'003ULL +
                                             static_cast<uint64_t>(level) * 1009 +
                                             static_cast<uint64_t>(record.tries));
            const Outcome outcome =
                PlayTry(bot, watch, losses >= options_.maxTries, record, bossSeconds);
            const double seconds = engine::Time::GameTime() - start;
            record.gameSeconds.push_back(seconds);
            record.bossSeconds.push_back(bossSeconds);
            const std::optional<double> closest = watch.ClosestSeconds();
            record.closestSeconds.push_back(closest ? nlohmann::json(*closest) : nlohmann::json());
            record.blocksThrough.push_back(watch.BlocksThrough());
            record.powerUps.push_back(watch.PowerUpsTaken());
            record.blocksDestroyed.push_back(PlayController::Instance()->destroyedBlocks);
            engine::WallClock::Advance(seconds);
            if (outcome == Outcome::Stopped) return false;
            if (outcome == Outcome::Skipped) {
                record.skipped = true;
                return true;
            }
            LeaveResult(outcome);
            if (outcome == Outcome::Win) {
                record.won = true;
                return true;
            }
            if (outcome == Outcome::Stuck) ++record.stuck;
            ++losses;
            Chores();
        }
    }

    // Hearts a player who takes continues keeps for them: a loss or two in a row late on.
    static constexpr int kHeartsKept = 3;

    // Levels left to play, the next one included: the campaign's length is known to its player.
    void SetLevelsAhead(int levels) { levelsAhead_ = levels; }
    // Since the run began.
    int GiftsClaimed() const { return giftsClaimed_; }
    int Trades() const { return trades_; }
    // Coins the gifts and trades brought, and the coins spent on upgrades, since the last call.
    std::pair<int, int> TakeChoreCoins() {
        return {std::exchange(shopCoins_, 0), std::exchange(upgradeCoins_, 0)};
    }

    void Chores() {
        DataController* data = DataController::Instance();
        const int coinsBefore = data->Coins;
        MenuChores chores;
        chores.See({cardCoins_, levelsAhead_});
        giftsClaimed_ += chores.ClaimGifts();
        if (options_.spend == MenuChores::Spending::Taught) MenuChores::FollowPointer(engine_);
        // Gems, and the hearts beyond a few kept for continues, buy coins for the rows; a player
        // who never spends trades nothing either.
        if (options_.spend != MenuChores::Spending::None) {
            trades_ += MenuChores::TradeForCoins(engine_, Data::ResourcesType::Gems, 0);
            const int keep = options_.noContinue ? 0 : kHeartsKept;
            trades_ += MenuChores::TradeForCoins(engine_, Data::ResourcesType::Hearts, keep);
        }
        shopCoins_ += data->Coins - coinsBefore;
        const int coinsToSpend = data->Coins;
        chores.Spend(options_.spend);
        upgradeCoins_ += coinsToSpend - data->Coins;
    }

private:
    Outcome PlayTry(GreedyBot& bot, TryWatch& watch, bool takeSkip, LevelRecord& record,
                    double& bossSeconds) {
        const double start = engine::Time::GameTime();
        DataController* data = DataController::Instance();
        for (;;) {
            bot.Step();
            engine_.StepFrames(1);
            watch.Step();
            if (BossOnField()) bossSeconds += engine::Time::DeltaTime();
            if (takeSkip && SkipOffered()) {
                Ui()->playPanel->SkipLevel();
                engine_.StepUntil([&] { return Idle(); }, 600);
                return Outcome::Skipped;
            }
            const Data::ResultType result = LevelController::Instance()->Result();
            if (result == Data::ResultType::Win) return Outcome::Win;
            if (result == Data::ResultType::Lose) {
                watch.BlockThrough();
                // As the lose card allows: once per attempt, for one heart.
                if (options_.noContinue || Game_Manager::isGameContinued ||
                    !data->CheckPay(Data::ResourcesType::Hearts, 1))
                    return Outcome::Lose;
                LosePanel* panel = Ui()->losePanel.Get();
                if (!WaitShown(panel)) return Outcome::Lose;
                panel->ContinuePlaying();
                ++record.continues;
                continue;
            }
            if (engine::Time::GameTime() - start > options_.maxSeconds) return Outcome::Stuck;
            if (StopSignal::Raised()) return Outcome::Stopped;
        }
    }

    // OK on the result card, which credits what the try earned, and back to the menu; a stuck
    // try has no card.
    void LeaveResult(Outcome outcome) {
        ResultPanel* panel = nullptr;
        if (outcome == Outcome::Win) panel = Ui()->winPanel.Get();
        if (outcome == Outcome::Lose) panel = Ui()->losePanel.Get();
        if (panel != nullptr && WaitShown(panel)) {
            // What the card says the blocks paid, before OK flies it to the bar.
            if (const RewardItem* coins = panel->CoinReward.Get()) {
                if (const engine::Text* amount = coins->text_amount.Get())
                    cardCoins_ = std::atoi(amount->text.c_str());
            }
            panel->OK();
        } else {
            manager_->ReturnToMain();
        }
        engine_.StepUntil([&] { return Idle(); }, 600);
        engine_.StepFrames(1);
    }

    bool WaitShown(ResultPanel* panel) {
        return panel != nullptr &&
               engine_.StepUntil(
                   [&] { return panel->Holder && panel->Holder->gameObject()->ActiveSelf(); }, 600);
    }

    bool SkipOffered() {
        const engine::GameObject* button = Ui()->playPanel->skipButton.Get();
        return button != nullptr && button->ActiveInHierarchy();
    }

    bool Idle() const { return manager_->CurrentGameState() == Data::GameState::Idle; }
    static UIRef* Ui() { return UIManager::Instance()->uIRef.Get(); }

    std::optional<int> cardCoins_;
    int levelsAhead_ = 0;
    int giftsClaimed_ = 0;
    int trades_ = 0;
    int shopCoins_ = 0;
    int upgradeCoins_ = 0;
    engine::Engine& engine_;
    const CampaignOptions& options_;
    uint64_t seed_ = 0;
    Game_Manager* manager_ = nullptr;
};

}  // namespace

double CampaignSeed::PauseAfterLevel(int levelsPlayed) {
    const bool sessionEnds = levelsPlayed > 0 && levelsPlayed % kLevelsPerSession == 0;
    return kSecondsBetweenLevels + (sessionEnds ? kSecondsBetweenSessions : 0);
}

bool CampaignSeed::Run(const CampaignOptions& options, uint64_t seed, const LineSink& line,
                       std::string& error) {
    sim::RunSetup setup;
    if (!setup.Prepare(std::nullopt, "gridfire-sim-campaign", std::nullopt, std::nullopt, error))
        return false;
    const int count = LevelCatalogue::Shipped(setup.Settings()).LevelCount();
    const int last = options.to != 0 ? options.to : count;
    if (options.from > count) {
        error = "--from " + std::to_string(options.from) + " is past the last level, " +
                std::to_string(count);
        return false;
    }

    SimulatedClock clock;
    engine::Random::Global().Seed(seed);
    sim::ErrorCounter log;
    {
        // A player who reached level `from` on the coins the balance expects by then.
        engine::SaveStore store(setup.Settings().MakeSaveSettings());
        const int index = options.from - 1;
        store.SaveInt(Data::level_save_key, index);
        store.SaveInt(Data::coins_save_key, Data::startCoins + Data::CoinsPerLevel * index);
    }
    engine::SaveStore::ForgetAll();

    engine::Engine engine(setup.Settings());
    Campaign campaign(engine, options, seed);
    if (!campaign.LoadToMenu()) {
        error = "the game scene did not reach Idle";
        return false;
    }
    // Past the toolbar's slide-in, as a player looks at the menu before pressing anything.
    engine.StepSeconds(0.6);
    campaign.SetLevelsAhead(count - options.from + 1);
    campaign.Chores();

    DataController* data = DataController::Instance();
    bool stopped = false;
    for (int level = options.from; level <= last && !stopped; ++level) {
        campaign.SetLevelsAhead(count - level + 1);
        const int coinsBefore = data->Coins;
        const std::string name =
            LevelController::CurrentLevel() != nullptr ? LevelController::CurrentLevel()->name : "";
        LevelRecord record;
        // What the menu before the level took and gave is counted before coinsBefore.
        campaign.TakeChoreCoins();
        stopped = !campaign.PlayLevel(level, record);
        engine::WallClock::Advance(PauseAfterLevel(level - options.from + 1));
        campaign.SetLevelsAhead(count - level);
        const int coinsAfterLevel = data->Coins;
        campaign.Chores();
        const auto [shopCoins, upgradeCoins] = campaign.TakeChoreCoins();
        line({{"seed", seed},
              {"player", options.player},
              {"level", level},
              {"name", name},
              {"tries", record.tries},
              {"continues", record.continues},
              {"skipped", record.skipped},
              {"won", record.won},
              {"stuck", record.stuck},
              {"gameSeconds", record.gameSeconds},
              {"bossSeconds", record.bossSeconds},
              {"closestSeconds", record.closestSeconds},
              {"blocksThrough", record.blocksThrough},
              {"powerUps", record.powerUps},
              {"blocksDestroyed", record.blocksDestroyed},
              {"coinsBefore", coinsBefore},
              {"coinsAfter", coinsAfterLevel},
              {"coinsLeft", data->Coins},
              {"shopCoins", shopCoins},
              {"upgradeCoins", upgradeCoins},
              {"gems", data->Gems},
              {"hearts", data->Hearts},
              {"damage", data->Damage},
              {"rate", data->Rate},
              {"income", data->Income},
              {"giftsClaimed", campaign.GiftsClaimed()},
              {"trades", campaign.Trades()},
              {"errors", log.Errors()}});
    }
    engine.Quit();
    engine::SaveStore::ForgetAll();
    if (stopped) {
        error = "stopped";
        return false;
    }
    return true;
}
