#pragma once
// The values a command's arguments may take, beyond their form in the command table. The engine
// runs this check before every command and refuses the line with its text; the authors' lint runs
// the same check on every line, so what lint passes the engine runs.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orun {

// Monster groups of the random battles (AM), numbered from 1.
constexpr int kEncounterGroups = 12;

// The core mode's rooms: rings 1 (the centre) to 4, corners 1 to 4 (top, right, bottom, left).
constexpr int kCoreRings = 4;
// An exit of a room, down, left, right, up: closed, open, or open while the inner ring's seal is
// not set.
enum class CoreExit : uint8_t { Closed, Open, OpenUnsealed };
// The exit of the room (ring, corner) in direction d; Closed for a place that is no room. The
// centre is one room, whatever the corner.
CoreExit CoreRoomExit(int ring, int corner, int d);

// Why the arguments of a command break a rule, or "" when they keep them all. `args` holds the
// command's arguments as the engine reads them (the text between the ">"s), one per entry of the
// command table; only the commands of the plain form are checked here.
std::string ArgumentProblem(std::string_view code, std::span<const std::string> args);

}  // namespace orun
