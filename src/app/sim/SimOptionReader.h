#pragma once
// Reads a gridfire-sim command's options one by one. Each read takes the current option's value,
// checks it, and on a bad or missing one leaves the message and returns false, so a command's
// parser is a list of its options.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sim {

class OptionReader {
public:
    OptionReader(const std::vector<std::string>& args, std::string& error)
        : args_(args), error_(error) {}

    // Moves to the next option; false after the last.
    bool Next();
    const std::string& Name() const { return args_[index_]; }

    bool Text(std::string& out);
    // A folder or file: a value that names nothing is refused.
    bool Path(std::optional<std::filesystem::path>& out);
    // A number above 0.
    bool Seconds(double& out);
    // A whole number from `least` on; `what` names it in the message ("a level number").
    bool Whole(int least, int& out, const char* what = "a whole number");
    bool Seed(std::optional<uint64_t>& out);
    // Seconds above 0, then the folder the series goes to.
    bool Series(std::optional<double>& every, std::optional<std::filesystem::path>& folder);
    // The current option is not the command's.
    bool Refuse(const std::string& command);

private:
    // The current option's value, or null with "--x needs a value".
    const std::string* Value();
    bool Bad(const std::string& takes, const std::string& found);

    const std::vector<std::string>& args_;
    std::string& error_;
    std::size_t index_ = 0;
    bool started_ = false;
};

}  // namespace sim
