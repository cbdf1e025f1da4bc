// The gridfire program: the game in a window, or headless for tests, bots and screenshots.

#include <cstdio>
#include <string>
#include <vector>

#include "app/program/AppOptions.h"
#include "app/program/AppRunner.h"
#include "app/program/AppVersion.h"

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "gridfire: %s\n%s", error.c_str(), AppOptions::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("gridfire %s\n", AppVersion::Number().c_str());
        return 0;
    }
    return AppRunner::Run(options);
}
