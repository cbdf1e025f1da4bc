#pragma once
// The player's saved progress: currencies, upgrade levels, level index, score and the counters of
// the current level, loaded when the game scene starts and written back key by key.

#include "game/Controller.h"
#include "game/Data.h"
#include "game/Singleton.h"

namespace engine {
class SaveStore;
}

class DataController : public Singleton<DataController, Controller> {
public:
    ENGINE_CLONEABLE(DataController)

    int Coins = 0;
    int Gems = 0;
    int Hearts = 0;
    int Damage = 0;
    int Rate = 0;
    int Income = 0;
    int CurrentLevel_Index = 0;
    int HighScore = 0;
    int Score = 0;
    // The score the last loss took away, for a continue to give back. Never saved.
    int cachedScore = 0;
    // The score the attempt in play began with (a continue goes on in the same attempt), for a
    // restart to go back to. Never saved.
    int attemptStartScore = 0;
    int currentLevel_played_Counts = 0;
    int currentLevel_Retry_Counts = 0;
    int currentLevel_Lose_Counts = 0;
    int currentLevel_Continue_Counts = 0;
    // Whether the last won level's score beat the high score it found (the card says so).
    bool beatHighScore = false;
    // The menu's pointer to the first upgrade was followed or dismissed: it never shows again.
    bool upgradeLessonDone = false;
    bool DebugMode = false;
    int overrideLevel = 0;

    // The scale of the blocks' hit-point colour, refreshed at every new game and retry.
    static inline float max_normalBlock_hp = 0;
    static inline float max_fastBlock_hp = 0;

    float ShootDamage() const { return static_cast<float>(Damage) * 0.1f + 1.0f; }
    float ShootRate() const { return static_cast<float>(Rate) * 0.1f + 1.0f; }
    float IncomeTotal() const { return static_cast<float>(Income) * 0.1f + 1.0f; }

    void OnEnable() override;
    void OnDisable() override;
    void OnQuit() override;

    void InitializeController() override;
    void OnIdle() override;
    void OnPlay() override;
    void OnContinue() override;
    void OnRetryGame() override;
    void OnResult() override;
    void OnSkip() override;

    bool CheckPay(Data::ResourcesType resourcesType, int amount);
    // Takes the amount without comparing it with what is owned: callers check first.
    void PayResources(Data::ResourcesType type, int amount);
    // The callers redraw the resources bar themselves.
    void BuyResources(Data::ResourcesType type, int amount);
    void SaveResources(Data::ResourcesType resourcesType);
    void LoadResources(Data::ResourcesType resourcesType);

    void SaveUpgrade(Data::UpgradeType upgradeType);
    void LoadUpgrade(Data::UpgradeType upgradeType);
    void UpgradeItem(Data::UpgradeType item);
    // Coins for the next level of the upgrade; -1 for an unknown upgrade.
    float GetUpgradePrice(Data::UpgradeType upgradeType);

    void Save_Level();
    void Load_Level();
    void Save_Level_State();
    void Load_Level_State();
    void Reset_Level_State();
    void Save_Score();
    void Load_Score();
    void Save_HighScore();
    void Load_HighScore();

    // Ends the menu's upgrade lesson for good, in memory and in the save.
    void FinishUpgradeLesson();

    void OnWin();
    void OnLose();
    // The pause cover's restart, before its retry: the points of the attempt given up go.
    void OnRestart();
    void SetBlockStatics();
    void IncreaseScore(int num);

private:
    void OnShopEvent(const Data::ShopEvent& shop);
    void OnUpgradeEvent(const Data::UpgradeEvent& upgrade);
    void ClearLevelCounters();

    static engine::SaveStore& Store();
    static bool IsCurrency(Data::ResourcesType type);
    static bool IsUpgrade(Data::UpgradeType type);

    // Until the progress is loaded the fields hold no one's progress, and a quit must not write
    // them over the player's file (nor create a file for a player who never reached the game).
    bool m_progressLoaded = false;
};
