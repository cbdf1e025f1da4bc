#pragma once
// gridfire-sim in this process: a command's exit code and what it printed on each stream.

#include <sstream>
#include <string>
#include <vector>

#include "app/sim/SimTool.h"

namespace simtest {

struct Output {
    int code = 0;
    std::string out;
    std::string err;
};

inline Output Sim(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Output result;
    result.code = SimTool::Run(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace simtest
