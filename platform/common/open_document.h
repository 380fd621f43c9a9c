#pragma once
// Opens a document (the help page) with the desktop's opener, without waiting for it.
#include <string>

namespace orun {

// Starts `xdg-open path`; false when the path does not exist or the opener cannot be started.
bool OpenDocument(const std::string& path);

// The same with another opener program (searched in PATH when it has no slash).
bool OpenDocumentWith(const std::string& opener, const std::string& path);

}  // namespace orun
