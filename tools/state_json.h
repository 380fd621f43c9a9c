#pragma once
// The state of a headless run as JSON, for tests and authors.
#include <string>

namespace orun {

class Game;
class HeadlessBackend;

std::string StateJson(Game& game, HeadlessBackend& backend, const std::string& end, int exitCode);

}  // namespace orun
