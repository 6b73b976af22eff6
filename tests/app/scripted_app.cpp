#include "scripted_app.h"

#include "app/child_form_view.h"
#include "gui_harness.h"
#include "program_runner.h"
#include "temp_folder.h"

namespace apptest {

int RunScriptedApp(const std::vector<std::pair<const wchar_t*, const wchar_t*>>& globalSettings) {
  TempFolder folder(L"ovscriptcwd"), appData(L"ovscriptdata");
  if (!CopyTables(folder.Path()) || !::CopyFileW((gui::ExeFolder() + L"\\PreflopPredefined.ini").c_str(),
                                                 (folder / L"PreflopPredefined.ini").c_str(), FALSE) ||
      !::CreateDirectoryW((appData / L"OmahaVantorn").c_str(), nullptr))
    return -1;
  const std::wstring ini = appData / L"OmahaVantorn\\OmahaVantorn.ini";
  for (const auto& [key, value] : globalSettings) ::WritePrivateProfileStringW(L"Global", key, value, ini.c_str());
  ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", appData.Path().c_str());
  ::SetCurrentDirectoryW(folder.Path().c_str());
  wchar_t commandLine[] = L"";
  const int exitCode = AfxWinMain(::GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
  ::SetCurrentDirectoryW(gui::ExeFolder().c_str());
  ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", nullptr);
  return exitCode;
}

namespace {
constexpr UINT WM_SCRIPT = WM_APP + 0x3D2;
}

BEGIN_MESSAGE_MAP(ScriptedApp, COmahaVantornApp)
  ON_THREAD_MESSAGE(WM_SCRIPT, &ScriptedApp::OnScript)
END_MESSAGE_MAP()

BOOL ScriptedApp::InitInstance() {
  const BOOL ok = COmahaVantornApp::InitInstance();
  if (ok) PostThreadMessage(WM_SCRIPT, 0, 0);
  return ok;
}

void ScriptedApp::OnScript(WPARAM, LPARAM) {
  auto* frame = static_cast<CMainFrame*>(m_pMainWnd);
  if (COmahaVantornDlg* dialog = GetMainDialog(frame)) Script(frame, dialog);
  frame->PostMessage(WM_CLOSE);
}

}  // namespace apptest
