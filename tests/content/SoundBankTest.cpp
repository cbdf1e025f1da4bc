// The bank without threads (the browser's): frame-sized slices render every sound, effects
// before music, to the very samples the threaded bank makes; an on-demand loop only once asked
// for, on the thread or in the slices.

#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/SoundCatalogue.h"

namespace {

using engine::SoundBank;
using engine::SoundCatalogue;
using engine::SoundId;

TEST(SoundBankTest, SlicesRenderEffectsFirstThenMusicToTheThreadedSamples) {
    SoundBank& threaded = SoundBank::Shared();
    threaded.WaitForMusic();
    for (int i = 0; i < SoundCatalogue::Count(); ++i) threaded.WaitFor(SoundId(i));

    SoundBank sliced(false);
    sliced.RenderSlice(1.0);  // before Prepare: nothing to do yet
    for (int i = 0; i < SoundCatalogue::Count(); ++i) EXPECT_FALSE(sliced.Ready(SoundId(i)));
    sliced.Prepare();
    int slices = 0;
    bool musicSeen = false;
    auto allReady = [&](bool music) {
        for (int i = 0; i < SoundCatalogue::Count(); ++i) {
            const engine::SoundInfo& info = engine::InfoOf(SoundId(i));
            if (info.music == music && !info.onDemand && !sliced.Ready(SoundId(i))) return false;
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
    // The on-demand loops wait to be asked for; a slice then renders nothing and returns.
    std::vector<SoundId> onDemand;
    for (int i = 0; i < SoundCatalogue::Count(); ++i) {
        if (engine::InfoOf(SoundId(i)).onDemand) onDemand.push_back(SoundId(i));
    }
    ASSERT_FALSE(onDemand.empty());
    sliced.RenderSlice(1.0);
    for (SoundId sound : onDemand) EXPECT_FALSE(sliced.Ready(sound)) << engine::NameOf(sound);
    // Asked for, each comes in over more slices, the first asked first.
    for (SoundId sound : onDemand) sliced.Request(sound);
    int more = 0;
    while (!sliced.Ready(onDemand.back())) {
        ASSERT_LT(++more, 100000) << "the slices never finish";
        sliced.RenderSlice(0.002);
        if (sliced.Ready(onDemand.back())) {
            EXPECT_TRUE(sliced.Ready(onDemand.front()));
        }
    }
    EXPECT_GT(more, 10);
    for (int i = 0; i < SoundCatalogue::Count(); ++i) {
        SCOPED_TRACE(engine::NameOf(SoundId(i)));
        EXPECT_EQ(sliced.Data(SoundId(i)).samples, threaded.Data(SoundId(i)).samples);
        EXPECT_EQ(sliced.Data(SoundId(i)).envelope, threaded.Data(SoundId(i)).envelope);
    }
    // Done is done: a further slice renders nothing and returns.
    sliced.RenderSlice(1.0);
    sliced.WaitForMusic();
    sliced.WaitFor(onDemand.front());
}

}  // namespace
