#pragma once
// A fresh folder for one measurement's files, removed afterwards. It lies under
// GRIDFIRE_BENCH_DIR when that is set, to measure on another disk (the default is the temp
// folder).

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class BenchFolder {
public:
    BenchFolder() {
        const char* root = std::getenv("GRIDFIRE_BENCH_DIR");
        std::string pattern =
            (std::filesystem::path(root ? root : std::filesystem::temp_directory_path().c_str()) /
             "gridfire-bench-XXXXXX")
                .string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
