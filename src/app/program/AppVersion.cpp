/*
 * Serves the build's GRIDFIRE_VERSION as one string, made on the first call.
 */
#include "app/program/AppVersion.h"

#ifndef GRIDFIRE_VERSION
#error "GRIDFIRE_VERSION comes from the project's version in CMakeLists.txt"
#endif

const std::string& AppVersion::Number() {
    static const std::string number = GRIDFIRE_VERSION;
    return number;
}
