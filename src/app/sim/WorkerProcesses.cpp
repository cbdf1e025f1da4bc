#include "app/sim/WorkerProcesses.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

// This program's own file: the workers are the same build.
constexpr const char* kSelf = "/proc/self/exe";
// Set in every worker's environment. A worker never starts workers of its own: a program that
// does not know the worker arguments (a test binary) would otherwise start itself again and
// again.
constexpr const char* kWorkerMark = "GRIDFIRE_WORKER=1";

struct Running {
    std::size_t worker;
    pid_t pid;
    int out;
    std::string pending;
};

// Starts the program with `args` as its arguments, its standard output into a pipe. No shell
// comes between: the arguments reach it as they are.
bool Start(const std::vector<std::string>& args, std::size_t worker, Running& running,
           std::string& error) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> argv;
    std::string self = kSelf;
    argv.push_back(self.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** entry = environ; *entry != nullptr; ++entry) env.push_back(*entry);
    std::string mark = kWorkerMark;
    env.push_back(mark.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    const int status = posix_spawn(&pid, kSelf, &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (status != 0) {
        close(pipeEnds[0]);
        error = std::string("cannot start a worker: ") + std::strerror(status);
        return false;
    }
    running = {worker, pid, pipeEnds[0], {}};
    return true;
}

int Wait(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool WorkerProcesses::InsideWorker() {
    const char* mark = std::getenv("GRIDFIRE_WORKER");
    return mark != nullptr && std::string(mark) == "1";
}

std::vector<int> WorkerProcesses::Run(const std::vector<std::vector<std::string>>& workers,
                                      int jobs, const LineSink& line, std::string& error) {
    std::vector<int> statuses(workers.size(), -1);
    if (WorkerProcesses::InsideWorker()) {
        error = "a worker does not start workers of its own";
        return statuses;
    }
    std::vector<Running> running;
    std::size_t next = 0;
    while (next < workers.size() || !running.empty()) {
        while (next < workers.size() && static_cast<int>(running.size()) < std::max(jobs, 1)) {
            Running started;
            if (Start(workers[next], next, started, error)) running.push_back(started);
            ++next;
        }
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        for (const Running& r : running) fds.push_back({r.out, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot wait for the workers: ") + std::strerror(errno);
            break;
        }
        for (std::size_t i = running.size(); i-- > 0;) {
            if (fds[i].revents == 0) continue;
            Running& r = running[i];
            char buffer[4096];
            const ssize_t got = read(r.out, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got > 0) {
                r.pending.append(buffer, static_cast<std::size_t>(got));
                std::size_t end;
                while ((end = r.pending.find('\n')) != std::string::npos) {
                    line(r.worker, r.pending.substr(0, end));
                    r.pending.erase(0, end + 1);
                }
                continue;
            }
            // The worker closed its output: it has ended.
            if (!r.pending.empty()) line(r.worker, r.pending);
            close(r.out);
            statuses[r.worker] = Wait(r.pid);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Only after a failed poll: end nothing, but collect what is left.
    for (Running& r : running) {
        close(r.out);
        statuses[r.worker] = Wait(r.pid);
    }
    return statuses;
}
