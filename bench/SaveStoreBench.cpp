// What saving one value costs the game, against the floor any durable save pays: writing a file of
// the same size and syncing it to disk. Run both in one program and quote their ratio. Set
// GRIDFIRE_BENCH_DIR to measure on the data folder's own disk (the default is the temp folder).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "BenchFolder.h"
#include "engine/storage/SaveCipher.h"
#include "engine/storage/SaveStore.h"

namespace {

// A throwaway password for this measurement only.
constexpr const char* kBenchPassword = "Bench-Pass-001";

engine::SaveSettings Settings(const BenchFolder& folder) {
    // The iteration count only affects the one derivation before the timed loop.
    return engine::SaveSettings{folder.Path() / "save.gfs", kBenchPassword, 1000};
}

// The keys the game keeps, so the file has the game's size.
void FillLikeTheGame(engine::SaveStore& store) {
    for (const char* key :
         {"coins", "gems", "hearts", "damageP", "rateP", "incomeP", "_level", "_score",
          "_high_score", "_level_played", "_level_retry", "_level_lose", "_level_continue"}) {
        store.SaveInt(key, 123456);
    }
    for (const char* key : {"free_coins_lastOp", "free_gems_lastOp", "free_hearts_lastOp"}) {
        store.SaveText(key, "2026-12-23 14:30:00");
    }
}

size_t GameSaveSize() {
    static const size_t size = [] {
        BenchFolder folder;
        engine::SaveStore store(Settings(folder));
        FillLikeTheGame(store);
        std::error_code ec;
        return static_cast<size_t>(std::filesystem::file_size(store.Settings().file, ec));
    }();
    return size;
}

void BM_SaveOneKey(benchmark::State& state) {
    BenchFolder folder;
    engine::SaveStore store(Settings(folder));
    FillLikeTheGame(store);
    int32_t coins = 0;
    for (auto _ : state) {
        if (!store.SaveInt("coins", ++coins)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.counters["fileBytes"] = static_cast<double>(GameSaveSize());
}
BENCHMARK(BM_SaveOneKey)->UseRealTime();

void BM_BareWriteAndSync(benchmark::State& state) {
    BenchFolder folder;
    const std::string bytes(GameSaveSize(), 'x');
    const std::filesystem::path file = folder.Path() / "bare.bin";
    for (auto _ : state) {
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0) {
            if (fd >= 0) ::close(fd);
            state.SkipWithError("write failed");
            break;
        }
        ::close(fd);
    }
    state.counters["fileBytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BareWriteAndSync)->UseRealTime();

// The one-off start-up cost of the shipped iteration count, paid once per process.
void BM_DeriveKeyAtShippedIterations(benchmark::State& state) {
    const std::string salt(engine::SaveCipher::kSaltSize, 's');
    engine::SaveCipher::Key key{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::SaveCipher::DeriveKey(kBenchPassword, salt, 200000, key));
    }
    engine::SaveCipher::Wipe(key);
}
BENCHMARK(BM_DeriveKeyAtShippedIterations)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
