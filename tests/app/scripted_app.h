// The application object in a test's own process: once start-up is done and the frame with its
// main dialog stands, Script() runs from the message loop; then the frame closes, and the
// framework's entry returns.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/main_dialog.h"
#include "app/main_frame.h"
#include "app/omaha_app.h"

namespace apptest {

// Runs the process's application object through the framework's entry in fresh folders: the
// current one with the shipped tables and predefined ranges, and an application-data folder
// whose settings file has these "Global" keys. The framework's exit code; -1 when the folders
// could not be prepared.
int RunScriptedApp(const std::vector<std::pair<const wchar_t*, const wchar_t*>>& globalSettings);

class ScriptedApp : public COmahaVantornApp {
 public:
  BOOL InitInstance() override;

 protected:
  virtual void Script(CMainFrame* frame, COmahaVantornDlg* dialog) = 0;
  afx_msg void OnScript(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

}  // namespace apptest
