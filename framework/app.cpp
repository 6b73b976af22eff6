/*
 * Implements the application object, the message boxes and the sequence that starts and ends a
 * program. The CWinApp constructor enters the object in the module and thread state, through which
 * AfxWinMain later reaches it. AfxWinMain initialises, runs the message loop and turns the outcome
 * into an exit code, with exceptions stopped at that boundary. Message boxes go through the
 * application's DoMessageBox if there is one, and a short-lived hook centres them over their
 * owner.
 */
#include "framework/app.h"

#include <cstdlib>
#include <cwchar>
#include <exception>

#include "framework/fwinternal.h"
#include "framework/wnd.h"

using fw::detail::GetModuleState;
using fw::detail::GetThreadState;

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

// The strings must come from _wcsdup or be null. A derived class that replaces one has to allocate
// it the same way, as free would fail on a literal.
void FreeString(LPCTSTR& s) {
  std::free(const_cast<LPTSTR>(s));
  s = nullptr;
}

// The system puts a message box over the middle of the screen, which can be far from the
// window it belongs to: it goes over the middle of its owner instead, inside the work area, as
// the framework's dialogs do. The hook moves the box as it is first activated, once its size is
// known, and ends itself there.
thread_local HHOOK t_messageBoxHook = nullptr;

LRESULT CALLBACK PlaceMessageBox(int code, WPARAM wParam, LPARAM lParam) {
  const HHOOK hook = t_messageBoxHook;
  if (code == HCBT_ACTIVATE && hook != nullptr) {
    const HWND box = reinterpret_cast<HWND>(wParam);
    wchar_t className[16] = {};
    ::GetClassNameW(box, className, 16);
    // This is the system's window class for dialogs, message boxes included. Activation of a
    // window of another class leaves the hook in place for the box.
    if (std::wcscmp(className, L"#32770") == 0) {
      ::UnhookWindowsHookEx(hook);
      // Cleared along with the unhooking, so MessageBoxOverOwner does not remove the same hook a
      // second time.
      t_messageBoxHook = nullptr;
      fw::detail::CenterOverOwner(box, nullptr);
      // 0 lets the activation go ahead; another value would prevent it.
      return 0;
    }
  }
  return ::CallNextHookEx(hook, code, wParam, lParam);
}

// The hook covers just the calling thread. If it cannot be set, the box still appears, at the
// system's own position. A null caption becomes an empty one, because the system would show its
// "Error" title for null.
int MessageBoxOverOwner(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
  if (t_messageBoxHook == nullptr)
    t_messageBoxHook = ::SetWindowsHookExW(WH_CBT, &PlaceMessageBox, nullptr, ::GetCurrentThreadId());
  const int result = ::MessageBoxW(owner, text ? text : L"", caption ? caption : L"", type);
  // A box that never became active leaves the hook behind.
  if (t_messageBoxHook != nullptr) {
    ::UnhookWindowsHookEx(t_messageBoxHook);
    t_messageBoxHook = nullptr;
  }
  return result;
}

// On failure the length is 0 and the result is an empty string.
CString ModulePath(HINSTANCE hInstance) {
  wchar_t path[MAX_PATH * 4] = {};
  DWORD n = ::GetModuleFileNameW(hInstance, path, MAX_PATH * 4);
  return CString(path, static_cast<int>(n));
}

}  // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) {
  auto& module = GetModuleState();
  // The first application object keeps this place, while the thread state below takes the newest
  // one.
  if (module.pApp == nullptr) module.pApp = this;
  GetThreadState().pThread = this;
  m_nThreadID = ::GetCurrentThreadId();
  m_hThread = ::GetCurrentThread();
  // The object belongs to whoever declared it, so the end of the thread must not delete it.
  m_bAutoDelete = FALSE;
  // Has to precede SetCurrentHandles, which would otherwise fill in the executable's name.
  if (lpszAppName != nullptr) m_pszAppName = _wcsdup(lpszAppName);
  m_hInstance = AfxGetInstanceHandle();
  SetCurrentHandles();
}

CWinApp::~CWinApp() {
  FreeDocumentState();
  FreeString(m_pszAppName);
  FreeString(m_pszRegistryKey);
  FreeString(m_pszExeName);
  FreeString(m_pszHelpFilePath);
  FreeString(m_pszProfileName);
  auto& module = GetModuleState();
  if (module.pApp == this) module.pApp = nullptr;
  // GetCurrentThread gave a pseudo handle, which needs no closing.
  m_hThread = nullptr;
}

// Fills in only the names that are still null, so the second call from AfxWinInit keeps those
// already set. For "C:\Tools\Viewer.exe" the executable name is "Viewer", the help file
// "C:\Tools\Viewer.HLP" and the profile "Viewer.INI".
void CWinApp::SetCurrentHandles() {
  if (m_hInstance == nullptr) m_hInstance = AfxGetInstanceHandle();
  CString path = ModulePath(m_hInstance);
  int slash = path.ReverseFind(L'\\');
  // Without a backslash the index is -1, and the whole path is taken as the file name.
  CString file = path.Mid(slash + 1);
  int dot = file.ReverseFind(L'.');
  CString title = dot > 0 ? file.Left(dot) : file;
  if (m_pszExeName == nullptr) m_pszExeName = _wcsdup(title);
  if (m_pszAppName == nullptr) m_pszAppName = _wcsdup(m_pszExeName);
  if (m_pszHelpFilePath == nullptr) {
    int pathDot = path.ReverseFind(L'.');
    // A dot counts as the start of an extension only after the last backslash. In "C:\v1.2\tool"
    // the dot is at 5 and the backslash at 7, so ".HLP" is appended to the full path.
    CString help = (pathDot > slash ? path.Left(pathDot) : path) + L".HLP";
    m_pszHelpFilePath = _wcsdup(help);
  }
  if (m_pszProfileName == nullptr) m_pszProfileName = _wcsdup(CString(m_pszExeName) + L".INI");
}

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

// After the loop the last message is WM_QUIT, whose wParam carries the code given to
// PostQuitMessage.
int CWinApp::ExitInstance() {
  SaveStdProfileSettings();
  return static_cast<int>(m_msgCur.wParam);
}

int CWinApp::Run() {
  // Without a main window nothing could end the loop.
  if (m_pMainWnd == nullptr) ::PostQuitMessage(0);
  return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

LRESULT CWinApp::ProcessWndProcException(CException* e, const MSG* pMsg) {
  return DefaultWndProcExceptionResult(e, pMsg, TRUE);
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT) {
  HWND owner = CWnd::GetSafeOwner_(nullptr, nullptr);
  return MessageBoxOverOwner(owner, lpszPrompt, m_pszAppName, nType);
}

// Calls nest: 1 begins a wait, -1 ends one, and 0 shows the wait cursor again if a wait is on. The
// outermost begin saves the old cursor and the matching end restores it, so after two begins the
// first end changes nothing visible. An end without a begin is ignored.
void CWinApp::DoWaitCursor(int nCode) {
  HCURSOR wait = ::LoadCursorW(nullptr, IDC_WAIT);
  if (nCode > 0) {
    HCURSOR previous = ::SetCursor(wait);
    if (m_nWaitCursorCount++ == 0) m_hcurWaitCursorRestore = previous;
  } else if (nCode < 0) {
    if (m_nWaitCursorCount > 0 && --m_nWaitCursorCount == 0) ::SetCursor(m_hcurWaitCursorRestore);
  } else if (m_nWaitCursorCount > 0) {
    ::SetCursor(wait);
  }
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const {
  return ::LoadCursorW(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const {
  return ::LoadIconW(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

LPCTSTR AFXAPI AfxGetAppName() {
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pszAppName != nullptr) return app->m_pszAppName;
  return L"";
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
  if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(lpszText, nType, nIDHelp);
  HWND owner = CWnd::GetSafeOwner_(nullptr, nullptr);
  return MessageBoxOverOwner(owner, lpszText, L"", nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  text.LoadString(nIDPrompt);
  // Without a help id of its own, the prompt's string id serves as one.
  if (nIDHelp == static_cast<UINT>(-1)) nIDHelp = nIDPrompt;
  return AfxMessageBox(text, nType, nIDHelp);
}

// The instance handle is stored first, since the application copies it from there. A null
// hInstance leaves the stored one in place.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow) {
  if (hInstance != nullptr) AfxSetInstanceHandle(hInstance);
  if (CWinApp* app = AfxGetApp()) {
    app->m_hInstance = AfxGetInstanceHandle();
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;
    app->SetCurrentHandles();
  }
  return TRUE;
}

void AFXAPI AfxWinTerm() { fw::detail::DeleteAllTemporaries(); }

// The result stays -1 if initialisation fails, there is no thread object or an exception gets this
// far. If InitInstance returns FALSE, the loop is skipped, but the main window is destroyed and
// ExitInstance still runs. AfxWinTerm follows in each of these cases.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow) {
  int result = -1;
  CWinThread* thread = AfxGetThread();
  CWinApp* app = AfxGetApp();
  MSG none = {};
  try {
    if (AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) && thread != nullptr &&
        (app == nullptr || app->InitApplication())) {
      if (!thread->InitInstance()) {
        if (thread->m_pMainWnd != nullptr) thread->m_pMainWnd->DestroyWindow();
        result = thread->ExitInstance();
      } else {
        result = thread->Run();
      }
    }
  } catch (CException* e) {
    fw::detail::ReportBoundaryException(e, &none);
    // Framework exceptions are thrown as pointers, so the handler must release them, and only
    // after the report has used them.
    e->Delete();
  } catch (const std::exception& e) {
    fw::detail::ReportBoundaryException(e.what(), &none);
  } catch (...) {
    fw::detail::ReportBoundaryException(static_cast<const char*>(nullptr), &none);
  }
  AfxWinTerm();
  return result;
}
