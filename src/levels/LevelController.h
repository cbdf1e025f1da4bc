#pragma once
// Owns the level catalogue, the current level and the result of the level being played, and
// turns a result into the Result state of the game.

#include "game/Controller.h"
#include "game/Data.h"
#include "game/Singleton.h"

class LevelController : public Singleton<LevelController, Controller> {
public:
    ENGINE_CLONEABLE(LevelController)

    Data::ResultType Result() const { return m_currentResult; }
    Data::ResultType PreviousResult() const { return m_previousResult; }

protected:
    Data::ResultType m_currentResult = Data::ResultType::None;
    Data::ResultType m_previousResult = Data::ResultType::None;
};
