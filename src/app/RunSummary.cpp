/*
 * Turns a run's counts and times into one line of JSON, using ordered_json because the plain json
 * type sorts its keys.
 */
#include "app/RunSummary.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace app {

namespace {

double Hundredths(double seconds) {
    // Halves go away from zero; 12.346 becomes 12.35.
    return std::round(seconds * 100.0) / 100.0;
}

}  // namespace

std::string RunSummary::ToJson() const {
    nlohmann::ordered_json json;
    json["levels_won"] = counts.levelsWon;
    json["levels_lost"] = counts.levelsLost;
    json["throws"] = counts.throws;
    json["clear_shots"] = counts.clearShots;
    json["dirty_shots"] = counts.dirtyShots;
    json["misses"] = counts.misses;
    json["coins"] = coins;
    json["sim_seconds"] = Hundredths(simSeconds);
    json["wall_seconds"] = Hundredths(wallSeconds);
    return json.dump();
}

}  // namespace app
