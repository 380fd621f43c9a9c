/*
 * Handles two menu commands through the backend: OpenHelp finds the help folder and its index.html
 * in any letter case and shows a warning box when it cannot open them; QuitConfirmation exits only
 * on OK.
 */
#include "core/desktop.h"

#include <string>

#include "base/files.h"
#include "core/game.h"
#include "core/program_end.h"

namespace orun {

void OpenHelp(Game& g) {
  std::string help = FindFileNoCase(g.sys.AppDir, "help");
  std::string page = help.empty() ? "" : FindFileNoCase(help, "index.html");
  if (page.empty() || !g.backend.OpenDocument(page)) {
    g.backend.MessageBox("ヘルプ（help/index.html）を開けませんでした。", "ミルファーン", MbIcon::Warning, MbButtons::Ok);
  }
}

void QuitConfirmation(Game& g) {
  if (g.backend.MessageBox("よろしいですか？", "ゲームの終了", MbIcon::None, MbButtons::OkCancel) == MbAnswer::Ok) {
    RequestExit();
  }
}

}  // namespace orun
