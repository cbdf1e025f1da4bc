#pragma once
// gridfire-sim, the developers' tool: the level balance as a table and the level catalogue's
// check. Later commands drive the real game headless.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

class SimTool {
public:
    // Runs one command line; results go to `out`, complaints to `err`. Returns the exit code.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static std::string Usage();
    // One command's usage ("play", "levels check"), or none for a command it does not know.
    static std::optional<std::string> Usage(const std::string& command);
};
