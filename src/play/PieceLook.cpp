/*
 * Picks the piece's colour pair by comparing how strongly each body colour contrasts with the
 * ground; the barrel plays no part, and a tie goes to the bright pair.
 */
#include "play/PieceLook.h"

#include "content/Palette.h"
#include "engine/core/ColorContrast.h"

PieceLook PieceLook::For(engine::Color ground) {
    const PieceLook bright{Palette::Player, Palette::PlayerDark};
    const PieceLook deep{Palette::PlayerDeep, Palette::PlayerDeepDark};
    return engine::ColorContrast::Ratio(bright.body, ground) >=
                   engine::ColorContrast::Ratio(deep.body, ground)
               ? bright
               : deep;
}
