// The application run in the test's own process through the framework's entry: the test's
// script runs once the start-up is done, inside the application's message loop, and ends by
// closing the frame (AfxWinMain then returns).
#pragma once

#include <functional>
#include <string>

#include "app/main_dialog.h"
#include "app/main_frame.h"
#include "app/omaha_app.h"

namespace apptest {

class ScriptedApp : public COmahaVantornApp {
 public:
  // The script gets the frame and its main dialog; without a main dialog it is not run and the
  // frame is closed.
  using Script = std::function<void(ScriptedApp& app, CMainFrame& frame, COmahaVantornDlg& dialog)>;
  explicit ScriptedApp(Script script) : m_script(std::move(script)) {}

  // Runs the application through the framework's entry with `folder` as its current folder and
  // `appData` as its application-data folder (both given back afterwards); its exit code.
  static int Run(const std::wstring& folder, const std::wstring& appData);

  BOOL InitInstance() override;
  bool m_scriptRan = false;

 protected:
  afx_msg void OnScript(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  Script m_script;
};

}  // namespace apptest
