// catalogue.json over the shipped level files, so that valid names reach real levels.

#include "FuzzTarget.h"
#include "levels/LevelCatalogue.h"

#ifndef GRIDFIRE_FUZZ_LEVELS
#define GRIDFIRE_FUZZ_LEVELS "assets/levels"
#endif

void FuzzCatalogue(std::string_view input) {
    const LevelCatalogue catalogue = LevelCatalogue::Parse(input, GRIDFIRE_FUZZ_LEVELS);
    if (catalogue.Ok() && catalogue.LevelCount() == 0) FuzzFault("an empty catalogue passed");
    (void)catalogue.Report();
}
