#pragma once
// The state of a headless run as JSON, for tests and authors.
#include <string>

namespace orun {

class Game;
struct GameState;
class HeadlessBackend;

std::string StateJson(Game& game, HeadlessBackend& backend, const std::string& end, int exitCode);

// Takes back the party of a state JSON written above into `state`: members 0-4 with their values,
// party_last, battle_order, mastery, flags and special_level; the rest of `state` stays. False with
// the reason when a part is missing or not a number of its kind.
bool ReadStateParty(const std::string& json, GameState& state, std::string* why);

}  // namespace orun
