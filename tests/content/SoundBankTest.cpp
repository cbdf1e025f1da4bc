// The bank without threads (the browser's): frame-sized slices render every sound, effects
// before music, to the very samples the threaded bank makes.

#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include "engine/audio/SoundCatalogue.h"

namespace {

using engine::SoundBank;
using engine::SoundCatalogue;
using engine::SoundId;

TEST(SoundBankTest, SlicesRenderEffectsFirstThenMusicToTheThreadedSamples) {
    SoundBank& threaded = SoundBank::Shared();
    threaded.WaitForMusic();

    SoundBank sliced(false);
    sliced.RenderSlice(1.0);  // before Prepare: nothing to do yet
    for (int i = 0; i < SoundCatalogue::Count(); ++i) EXPECT_FALSE(sliced.Ready(SoundId(i)));
    sliced.Prepare();
    int slices = 0;
    bool musicSeen = false;
    auto allReady = [&](bool music) {
        for (int i = 0; i < SoundCatalogue::Count(); ++i) {
            if (engine::InfoOf(SoundId(i)).music == music && !sliced.Ready(SoundId(i)))
                return false;
        }
        return true;
    };
    while (!allReady(true) || !allReady(false)) {
        ASSERT_LT(++slices, 100000) << "the slices never finish";
        sliced.RenderSlice(0.002);
        bool anyMusic = false;
        for (int i = 0; i < SoundCatalogue::Count(); ++i) {
            anyMusic |= engine::InfoOf(SoundId(i)).music && sliced.Ready(SoundId(i));
        }
        if (anyMusic && !musicSeen) {
            musicSeen = true;
            EXPECT_TRUE(allReady(false)) << "music before every effect";
            EXPECT_GT(sliced.EffectsMilliseconds(), 0);
        }
    }
    // Many frames' worth, not one long one.
    EXPECT_GT(slices, 10);
    for (int i = 0; i < SoundCatalogue::Count(); ++i) {
        SCOPED_TRACE(engine::NameOf(SoundId(i)));
        EXPECT_EQ(sliced.Data(SoundId(i)).samples, threaded.Data(SoundId(i)).samples);
        EXPECT_EQ(sliced.Data(SoundId(i)).envelope, threaded.Data(SoundId(i)).envelope);
    }
    // Done is done: a further slice renders nothing and returns.
    sliced.RenderSlice(1.0);
    sliced.WaitForMusic();
}

}  // namespace
