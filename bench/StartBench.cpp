// From start to the first frame in a window: the game (`gridfire --frames 1 --stats`, which
// reports firstFrameMs) against a bare SDL window that clears and shows one frame, both
// started as fresh processes, alternately, on one core and on three. Needs a display (DISPLAY,
// for example a virtual one: Xvfb :99 &). The medians and the ratios come from one run.
//
//   build/release/StartBench
//   build/release/StartBench --benchmark_repetitions=1   (each case starts 15 processes)
//
// `--before PATH` starts another gridfire too (the same code before a change, say), in the same
// rounds, for a before-and-after from one run.
//
// `StartBench --bare-window` is the bare window itself: it prints its milliseconds to the
// first frame shown.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimSupport.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kProgramStart = Clock::now();

constexpr int kStarts = 15;
std::string g_before;

int BareWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          540, 960, SDL_WINDOW_SHOWN);
    // SDL's software renderer, as the game draws on a machine without a GPU.
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr) return 1;
    SDL_SetRenderDrawColor(renderer, 24, 28, 44, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double ms =
        std::chrono::duration<double, std::milli>(Clock::now() - kProgramStart).count();
    std::printf("{\"firstFrameMs\": %.3f}\n", ms);
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

std::filesystem::path Beside(const char* name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

// Runs the program on the first `cores` of the cores this process may use; its firstFrameMs,
// or a negative number when it failed.
double FirstFrame(const std::vector<std::string>& args, int cores) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        CPU_SET(cpu, &chosen);
        ++taken;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        sched_setaffinity(0, sizeof chosen, &chosen);
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    // The last line is the JSON report.
    while (!out.empty() && out.back() == '\n') out.pop_back();
    const size_t line = out.find_last_of('\n');
    const nlohmann::json report = nlohmann::json::parse(
        line == std::string::npos ? out : out.substr(line + 1), nullptr, false);
    if (!report.is_object() || !report.contains("firstFrameMs")) return -1;
    return report["firstFrameMs"].get<double>();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void BM_FirstFrame(benchmark::State& state) {
    const int cores = static_cast<int>(state.range(0));
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display: start one (Xvfb :99 &) and set DISPLAY");
        return;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string game = Beside("gridfire").string();
    std::vector<double> bare;
    std::vector<double> ours;
    std::vector<double> before;
    auto gameStart = [&](const std::string& program) {
        sim::ScratchFolder data("gridfire-start-bench");
        return FirstFrame({program, "--frames", "1", "--seed", "1", "--stats", "--data-dir",
                           data.Path().string()},
                          cores);
    };
    for (auto _ : state) {
        for (int i = 0; i < kStarts; ++i) {
            const double b = FirstFrame({self, "--bare-window"}, cores);
            const double g = gameStart(game);
            const double p = g_before.empty() ? 0 : gameStart(g_before);
            if (b < 0 || g < 0 || p < 0) {
                state.SkipWithError("a start failed (is there a display?)");
                return;
            }
            bare.push_back(b);
            ours.push_back(g);
            before.push_back(p);
        }
    }
    state.counters["bareWindowMs"] = Median(bare);
    state.counters["gameMs"] = Median(ours);
    state.counters["gameOverBare"] = Median(ours) / Median(bare);
    if (!g_before.empty()) {
        state.counters["beforeMs"] = Median(before);
        state.counters["beforeOverBare"] = Median(before) / Median(bare);
    }
}

}  // namespace

BENCHMARK(BM_FirstFrame)
    ->ArgName("cores")
    ->Arg(1)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--bare-window") return BareWindow();
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--before" && i + 1 < argc) {
            g_before = std::filesystem::absolute(argv[++i]).string();
            continue;
        }
        args.push_back(argv[i]);
    }
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
