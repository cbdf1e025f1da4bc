// A power-up box in the real scenes, shot by the real gun through the real physics: a shot that
// meets it after the attempt has ended (a loss, its card) leaves it shut and spends nothing; the
// same shot in play opens it.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "play/Player.h"
#include "play/PowerUpController.h"
#include "play/PowerUpObject.h"
#include "play/Shooter.h"
#include "support/GameSession.h"
#include "ui/LosePanel.h"

namespace {

using State = Data::GameState;

class BoxAfterTheAttemptTest : public enginetest::GameSession {
protected:
    // The first level of boxes.
    std::optional<int> StartLevel() const override { return 4; }

    Shooter& Gun() { return *PlayController::Instance()->m_Player->shooter.Get(); }
    // A box from its pool, as the spawner lays one, just ahead of the gun's muzzle: nothing can
    // stand between them.
    PowerUpObject* BoxAheadOfTheGun() {
        const engine::Vector3 muzzle = Gun().gunTransform->Position();
        engine::GameObject* object = engine::ObjectPool::Current().Take(
            CtrPool::Instance()->PowerUpBox.Get(), muzzle + engine::Vector3{0, 1, 0}, 0);
        EXPECT_NE(object, nullptr);
        auto* box = object->GetComponent<PowerUpObject>();
        box->SetObject(Data::PowerUpType::DoubleRate);
        return box;
    }
    // One bullet of the gun, and time for it to reach the box ahead.
    void ShootOnce() {
        Gun().Fire(Gun().gunTransform.Get());
        Run(0.5);
    }
    static bool Shut(const PowerUpObject* box) {
        return box->col->Enabled() && box->model->ActiveSelf();
    }
};

TEST_F(BoxAfterTheAttemptTest, AShotAfterALossLeavesTheBoxShut) {
    Tap(StartButton());
    ASSERT_TRUE(Until([&] { return State() == State::Result; }, 120));
    // The gun may have opened a box of the level's own on the way: that one runs on.
    const bool active = PowerUpController::Instance()->powerUpActivate;

    engine::LogCapture log;
    PowerUpObject* box = BoxAheadOfTheGun();
    ShootOnce();
    EXPECT_TRUE(Shut(box));
    EXPECT_EQ(PowerUpController::Instance()->powerUpActivate, active);
    EXPECT_FALSE(log.ContainsError("Cannot Take the power up"));
    EXPECT_FALSE(log.ContainsError("Cannot Activate two power ups"));
    engine::ObjectPool::Current().Return(box->gameObject(), 0);

    // The same shot in play opens its box.
    ASSERT_TRUE(Until([&] { return Shown(Ui().losePanel.Get()); }, 2));
    Tap(Ui().losePanel->RetryButton.Get());
    ASSERT_TRUE(Until([&] { return PlayController::Instance()->m_Player->canMove; }, 3));
    PowerUpObject* inPlay = BoxAheadOfTheGun();
    ShootOnce();
    EXPECT_FALSE(Shut(inPlay));
}

}  // namespace
