#pragma once
// What the game hands the engine before it plays: its sounds and their scores, its icons' drawings,
// its power-up looks and its physics layers' names. Every program, test and benchmark that runs
// the game calls Install first; once a process is enough, more calls do nothing.

struct GameContent {
    static void Install();
};
