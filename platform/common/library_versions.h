#pragma once
#include <string>
#include <vector>

namespace orun {

// "Name version" of the desktop libraries linked in and in use.
std::vector<std::string> DesktopLibraryVersions();

}  // namespace orun
