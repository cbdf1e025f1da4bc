#pragma once
// `gridfire-sim sounds --out DIR`: renders every sound and both music loops the way the game
// does and writes each as DIR/NAME.wav, with a line per file on its length and levels.

#include <ostream>
#include <string>
#include <vector>

class SimSounds {
public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
