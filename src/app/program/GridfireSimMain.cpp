// gridfire-sim: developer commands over the game's own code.

#include <iostream>
#include <string>
#include <vector>

#include "app/sim/SimTool.h"

int main(int argc, char** argv) {
    return SimTool::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
