#pragma once
// What one try of a level came to, watched from outside the player: how near the line the
// blocks came, how many got through, how many power-ups were taken. The campaign's records
// report it, so that a curve shows how close a level was, not only whether it was won.

#include <optional>

class TryWatch {
public:
    // Once a frame, after the frame.
    void Step();
    // A block reached the line (the try is lost, or continued).
    void BlockThrough() { ++blocksThrough_; }

    // The least time, in game seconds at full speed, any block had left to the line; none when
    // no block fell.
    std::optional<double> ClosestSeconds() const { return closest_; }
    int BlocksThrough() const { return blocksThrough_; }
    int PowerUpsTaken() const { return powerUps_; }

private:
    std::optional<double> closest_;
    int blocksThrough_ = 0;
    int powerUps_ = 0;
    bool powerUpRunning_ = false;
};
