#pragma once
// Which save file to use and how it is locked: the game builds one of these from its settings and
// passes it to every save and load, so that all saved values share one encrypted file.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct SaveSettings {
    static constexpr const char* kFileName = "save.gfs";
    static constexpr int kPasswordLength = 14;
    // A header asking for more than this is treated as damaged, not obeyed for minutes on end.
    static constexpr int kMaxIterations = 10'000'000;

    std::filesystem::path file;
    std::string password;      // exactly kPasswordLength printable ASCII characters; never logged
    int iterations = 200'000;  // PBKDF2 rounds for a newly created file

    static bool IsValidPassword(std::string_view password);

    // Why these settings cannot be used, or empty when they can. Never quotes the password.
    std::string Problem() const;
};

}  // namespace engine
