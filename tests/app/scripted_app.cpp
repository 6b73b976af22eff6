/*
 * Runs the application inside the calling process and hands its main window and dialog to a
 * script, which a posted thread message starts once the message loop runs.
 */
#include "scripted_app.h"

#include "app/child_form_view.h"
#include "gui_harness.h"

namespace apptest {

namespace {

constexpr UINT WM_SCRIPT = WM_APP + 0x3D0;

}  // namespace

BEGIN_MESSAGE_MAP(ScriptedApp, COmahaVantornApp)
  ON_THREAD_MESSAGE(WM_SCRIPT, &ScriptedApp::OnScript)
END_MESSAGE_MAP()

int ScriptedApp::Run(const std::wstring& folder, const std::wstring& appData) {
  ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", appData.c_str());
  ::SetCurrentDirectoryW(folder.c_str());
  wchar_t commandLine[] = L"";
  const int exitCode = AfxWinMain(::GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
  ::SetCurrentDirectoryW(gui::ExeFolder().c_str());
  ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", nullptr);
  return exitCode;
}

BOOL ScriptedApp::InitInstance() {
  const BOOL ok = COmahaVantornApp::InitInstance();
  // Posted, not called: the script must wait until InitInstance has returned and AfxWinMain pumps
  // messages.
  if (ok) PostThreadMessage(WM_SCRIPT, 0, 0);
  return ok;
}

void ScriptedApp::OnScript(WPARAM, LPARAM) {
  auto* frame = static_cast<CMainFrame*>(m_pMainWnd);
  if (!frame) return;
  if (COmahaVantornDlg* dialog = GetMainDialog(frame)) {
    // Set before the call, so it records that the script was reached, not that it finished.
    m_scriptRan = true;
    m_script(*this, *frame, *dialog);
  } else {
    // Without a dialog the script is skipped; closing the frame lets the message loop end and Run
    // return.
    frame->PostMessage(WM_CLOSE);
  }
}

}  // namespace apptest
