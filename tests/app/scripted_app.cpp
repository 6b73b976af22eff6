#include "scripted_app.h"

#include "app/child_form_view.h"

namespace apptest {

namespace {

constexpr UINT WM_SCRIPT = WM_APP + 0x3D0;

}  // namespace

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
  if (!frame) return;
  if (COmahaVantornDlg* dialog = GetMainDialog(frame)) {
    m_scriptRan = true;
    m_script(*this, *frame, *dialog);
  } else {
    frame->PostMessage(WM_CLOSE);
  }
}

}  // namespace apptest
