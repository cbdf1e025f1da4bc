#pragma once
// The game's version, as the project names it: printed by --version, written into run records
// (a record made by another version is refused) and carried by the package.

#include <string>

class AppVersion {
public:
    static const std::string& Number();
};
