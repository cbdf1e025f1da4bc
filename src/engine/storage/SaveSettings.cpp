/*
 * Checks the settings before a store uses them and reports the first problem found as text for the
 * log.
 */
#include "engine/storage/SaveSettings.h"

namespace engine {

bool SaveSettings::IsValidPassword(std::string_view password) {
    if (password.size() != static_cast<size_t>(kPasswordLength)) return false;
    for (char c : password) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned, they fail the second.
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

std::string SaveSettings::Problem() const {
    if (file.empty()) return "no save file path is set";
    if (password.empty()) return "no save password is set";
    if (!IsValidPassword(password)) {
        return "the save password is not " + std::to_string(kPasswordLength) +
               " printable ASCII characters";
    }
    if (iterations < 1 || iterations > kMaxIterations) {
        return "the save key iteration count must be between 1 and " +
               std::to_string(kMaxIterations);
    }
    return {};
}

}  // namespace engine
