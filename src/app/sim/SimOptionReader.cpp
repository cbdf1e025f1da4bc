/*
 * Steps through an argument list with a single index. Next puts the index on an option, and a read
 * that takes a value moves it onto that value, so the following Next lands on the next option.
 * Name is valid only after Next has returned true. The arguments and the error text are held by
 * reference and must outlive the reader.
 */
#include "app/sim/SimOptionReader.h"

#include "app/sim/SimSupport.h"

namespace sim {

bool OptionReader::Next() {
    // The first call stays at index 0, so an empty list ends at once.
    if (started_) ++index_;
    started_ = true;
    return index_ < args_.size();
}

const std::string* OptionReader::Value() {
    // The index stays on the option here, so Name still gives the option for the message.
    if (index_ + 1 >= args_.size()) {
        error_ = Name() + " needs a value";
        return nullptr;
    }
    return &args_[++index_];
}

// Call it only after Value has moved the index; on the first argument, index_ - 1 would wrap
// around.
bool OptionReader::Bad(const std::string& takes, const std::string& found) {
    // The option is the one before its value.
    error_ = args_[index_ - 1] + " " + takes + ", found \"" + found + "\"";
    return false;
}

bool OptionReader::Text(std::string& out) {
    const std::string* text = Value();
    if (text == nullptr) return false;
    out = *text;
    return true;
}

bool OptionReader::Path(std::optional<std::filesystem::path>& out) {
    // Copied before Value moves on, after which Name would return the value.
    const std::string name = Name();
    const std::string* text = Value();
    if (text == nullptr) return false;
    if (text->empty()) {
        error_ = name + " needs a folder";
        return false;
    }
    out = *text;
    return true;
}

bool OptionReader::Seconds(double& out) {
    const std::string* text = Value();
    if (text == nullptr) return false;
    // Written as a negation so that NaN is refused too.
    if (!ParseNumber(*text, out) || !(out > 0)) return Bad("takes seconds above 0", *text);
    return true;
}

bool OptionReader::Whole(int least, int& out, const char* what) {
    const std::string* text = Value();
    if (text == nullptr) return false;
    if (!ParseNumber(*text, out) || out < least)
        return Bad(std::string("takes ") + what + " from " + std::to_string(least), *text);
    return true;
}

bool OptionReader::Seed(std::optional<uint64_t>& out) {
    const std::string* text = Value();
    if (text == nullptr) return false;
    uint64_t seed = 0;
    if (!ParseNumber(*text, seed)) return Bad("takes a whole number", *text);
    out = seed;
    return true;
}

bool OptionReader::Series(std::optional<double>& every,
                          std::optional<std::filesystem::path>& folder) {
    double seconds = 0;
    // Both arguments are checked before anything is stored or the index moves, so a failure leaves
    // the outputs untouched.
    if (index_ + 2 >= args_.size() || !ParseNumber(args_[index_ + 1], seconds) || !(seconds > 0)) {
        error_ = Name() + " takes seconds above 0 and a folder";
        return false;
    }
    every = seconds;
    folder = args_[index_ + 2];
    index_ += 2;
    return true;
}

// Returns false so that a parser can return the call itself.
bool OptionReader::Refuse(const std::string& command) {
    error_ = command + " does not take \"" + Name() + "\"";
    return false;
}

}  // namespace sim
