/*
 * Turns two lifecycle calls into analytics events, reading the level, result and score from the
 * data and level controllers, which must exist and have handled the same state change first.
 */
#include "game/AnalyticsController.h"

#include <string>

#include "engine/analytics/Analytics.h"
#include "levels/LevelController.h"
#include "progress/DataController.h"

void AnalyticsController::OnPlay() {
    // The index counts from 0 and the report from 1: index 4 is sent as "5".
    engine::Analytics::Main().GameStarted(
        std::to_string(DataController::Instance()->CurrentLevel_Index + 1));
}

void AnalyticsController::OnResult() {
    switch (LevelController::Instance()->Result()) {
        case Data::ResultType::Win:
            WinLevel();
            break;
        case Data::ResultType::Lose:
            LoseLevel();
            break;
        // A result of None reports nothing.
        default:
            break;
    }
}

void AnalyticsController::WinLevel() {
    engine::Analytics::Main().GameFinished(true,
                                           static_cast<float>(DataController::Instance()->Score));
}

// The loss has already moved the score aside: report what it took.
void AnalyticsController::LoseLevel() {
    engine::Analytics::Main().GameFinished(
        false, static_cast<float>(DataController::Instance()->cachedScore));
}
