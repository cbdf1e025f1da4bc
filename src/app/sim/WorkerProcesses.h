#pragma once
// Runs this very program again with other arguments, a few processes at a time, and hands back
// each complete line a process prints on its standard output. Their standard error is ours.

#include <functional>
#include <string>
#include <vector>

class WorkerProcesses {
public:
    // (which worker, one line without its end); called on this thread, in the order read.
    using LineSink = std::function<void(std::size_t worker, const std::string& line)>;

    // Runs every argument list, at most `jobs` at once; returns each worker's exit status (-1
    // for one that could not start or was ended by a signal). `error` says what failed to start.
    static std::vector<int> Run(const std::vector<std::vector<std::string>>& workers, int jobs,
                                const LineSink& line, std::string& error);
    // Whether this process is itself a worker: then Run starts nothing and says so, so that a
    // program run as a worker can never multiply.
    static bool InsideWorker();
};
