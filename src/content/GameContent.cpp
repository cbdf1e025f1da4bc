/*
 * Runs the four installers in a fixed order under one flag; threads that call meanwhile wait until
 * all are done.
 */
#include "content/GameContent.h"

#include <mutex>

#include "content/Icons.h"
#include "content/Layers.h"
#include "content/PowerUpLooks.h"
#include "content/Sounds.h"

void GameContent::Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        Layers::Install();
        Sound::Install();
        Icons::Install();
        PowerUpLooks::Install();
    });
}
