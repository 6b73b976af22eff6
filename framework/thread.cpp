/*
 * Starts framework threads, pumps their messages, runs idle work and turns escaping exceptions
 * into log text. AfxBeginThread builds a CWinThread and CreateThread starts it in FwThreadEntry,
 * which runs either the supplied function or InitInstance followed by Run. Run alternates OnIdle
 * with PumpMessage, which offers a message to PreTranslateMessage before dispatching it. These
 * steps share m_msgCur: the pump fills it, the idle test reads it and ExitInstance takes the exit
 * code from it. The per-thread state records the current object in pThread, from which
 * AfxGetThread finds it.
 */
#include <process.h>

#include <cstdio>
#include <exception>

#include "framework/app.h"
#include "framework/fwinternal.h"
#include "framework/wnd.h"

using fw::detail::GetThreadState;

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

namespace {

constexpr UINT kSysTimer = 0x0118;  // caret blink

void ReportThreadException(const char* what) {
  CString text = L"Unhandled exception in a thread";
  if (what && *what) text += L": " + CString(what);
  text += L"\n";
  ::OutputDebugStringW(text);
  std::fputws(text, stderr);
}

}  // namespace

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam) {}

CWinThread::~CWinThread() {
  // GetCurrentThread returns a pseudo handle, which is not an owned handle and needs no closing.
  if (m_hThread != nullptr && m_hThread != ::GetCurrentThread()) ::CloseHandle(m_hThread);
  auto& ts = GetThreadState();
  // The destructor may run on another thread, whose pThread names a different object and must
  // stay.
  if (ts.pThread == this) ts.pThread = nullptr;
}

void CWinThread::Delete() {
  // With m_bAutoDelete clear the object outlives its thread, and whoever holds the pointer must
  // delete it.
  if (m_bAutoDelete) delete this;
}

// Entry of every framework thread: no exception leaves it.
unsigned __stdcall FwThreadEntry(void* pParam) {
  auto* thread = static_cast<CWinThread*>(pParam);
  // Set before any user code runs, so that AfxGetThread already works inside the thread function
  // and InitInstance.
  GetThreadState().pThread = thread;
  UINT exitCode = 0;
  try {
    if (thread->m_pfnThreadProc != nullptr) {
      exitCode = thread->m_pfnThreadProc(thread->m_pThreadParams);
    } else if (thread->InitInstance()) {
      exitCode = static_cast<UINT>(thread->Run());
    } else {
      exitCode = static_cast<UINT>(thread->ExitInstance());
    }
  } catch (CException* e) {
    // The text is copied out first because Delete may free the exception.
    CString text = e->GetErrorText();
    e->Delete();
    ReportThreadException(fw::ToNarrow(text).c_str());
    exitCode = static_cast<UINT>(-1);
  } catch (const std::exception& e) {
    ReportThreadException(e.what());
    exitCode = static_cast<UINT>(-1);
  } catch (...) {
    ReportThreadException(nullptr);
    exitCode = static_cast<UINT>(-1);
  }
  GetThreadState().pThread = nullptr;
  fw::detail::FreeThreadState();
  thread->Delete();
  // The exit code lives in a local because the thread object may be gone by now.
  return exitCode;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  // An object starts one thread at most: the handle stays set after the thread ends, so a second
  // call is refused.
  if (m_hThread != nullptr) return FALSE;
  unsigned id = 0;
  // Started suspended so the handle and id are set before the thread runs.
  uintptr_t h = ::_beginthreadex(lpSecurityAttrs, nStackSize, &FwThreadEntry, this, CREATE_SUSPENDED, &id);
  if (h == 0) return FALSE;
  m_hThread = reinterpret_cast<HANDLE>(h);
  m_nThreadID = id;
  // Once resumed, the thread may finish and delete this object, so no member is touched after this
  // line.
  if ((dwCreateFlags & CREATE_SUSPENDED) == 0) ::ResumeThread(m_hThread);
  return TRUE;
}

CWnd* CWinThread::GetMainWnd() {
  if (m_pActiveWnd != nullptr) return m_pActiveWnd;
  if (m_pMainWnd != nullptr) return m_pMainWnd;
  return CWnd::FromHandle(::GetActiveWindow());
}

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

// Idle rounds run while the queue is empty, then messages are pumped. With an empty queue
// OnIdle(0) returns TRUE, OnIdle(1) returns FALSE and idle goes off, so PumpMessage blocks in
// GetMessageW. A message that passes IsIdleMessage restarts the count at 0, and the idle rounds
// resume once the queue is empty again.
int CWinThread::Run() {
  BOOL idle = TRUE;
  LONG idleCount = 0;
  for (;;) {
    while (idle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
      // Stays FALSE when OnIdle throws, so a failing handler ends the idle phase instead of being
      // called again in a tight loop.
      BOOL more = FALSE;
      try {
        more = OnIdle(idleCount++);
      } catch (CException* e) {
        ProcessWndProcException(e, &m_msgCur);
        e->Delete();
      } catch (const std::exception& e) {
        fw::detail::ReportBoundaryException(e.what(), &m_msgCur);
      } catch (...) {
        fw::detail::ReportBoundaryException(static_cast<const char*>(nullptr), &m_msgCur);
      }
      if (!more) idle = FALSE;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        idle = TRUE;
        idleCount = 0;
      }
      // After a message that asks for no idle work the next one is simply waited for: a peek
      // first would cost a trip to the system on every tick of a timer.
    } while (!idle || ::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::PumpMessage() {
  BOOL got = ::GetMessageW(&m_msgCur, nullptr, 0, 0);
  // GetMessageW returns 0 for WM_QUIT and -1 on an error; both end the loop in Run.
  if (got == 0 || got == -1) return FALSE;
  BOOL handled = FALSE;
  try {
    handled = PreTranslateMessage(&m_msgCur);
  } catch (CException* e) {
    ProcessWndProcException(e, &m_msgCur);
    e->Delete();
    // A message whose pretranslation threw counts as handled and is not dispatched.
    handled = TRUE;
  } catch (const std::exception& e) {
    fw::detail::ReportBoundaryException(e.what(), &m_msgCur);
    handled = TRUE;
  } catch (...) {
    fw::detail::ReportBoundaryException(static_cast<const char*>(nullptr), &m_msgCur);
    handled = TRUE;
  }
  if (!handled) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessageW(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  // A thread message has no window for DispatchMessageW to deliver it to, so it must be handled
  // here.
  if (pMsg->hwnd == nullptr) {
    // Thread messages go to this thread object's message map.
    AfxMsgCall call = {pMsg->message, pMsg->wParam, pMsg->lParam, 0, 0, nullptr, 0};
    if (DispatchMapMessage(pMsg->message, call)) return TRUE;
    return FALSE;
  }
  CWnd* mainWnd = AfxGetMainWnd();
  HWND hMain = mainWnd ? mainWnd->GetSafeHwnd() : nullptr;
  if (CWnd::WalkPreTranslateTree(hMain, pMsg)) return TRUE;
  // A window outside the main window's tree (a modeless pop-up) still
  // reaches the main window's keyboard handling.
  if (hMain != nullptr) {
    CWnd* target = CWnd::FromHandle(pMsg->hwnd);
    CWnd* top = target ? target->GetTopLevelParent() : nullptr;
    if (top != nullptr && top->m_hWnd != hMain) return mainWnd->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

// Round 0 refreshes the command UI and returns TRUE to ask for another round; round 1 drops the
// temporaries and returns FALSE, which ends the phase. An override must keep returning TRUE while
// it has work left.
BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    CWnd* mainWnd = m_pMainWnd;
    if (mainWnd != nullptr && mainWnd->m_hWnd != nullptr && ::IsWindowVisible(mainWnd->m_hWnd)) {
      AfxCallWndProc(mainWnd, mainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
      // Tested again because the call above runs handlers that may have destroyed the window.
      if (mainWnd->m_hWnd != nullptr) mainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    return TRUE;
  }
  if (lCount == 1) fw::detail::DeleteAllTemporaries();
  return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  auto& ts = GetThreadState();
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    // A repeated move at an unchanged position starts no idle work: WM_MOUSEMOVE at (10,20)
    // returns TRUE the first time and FALSE the second. Other messages leave this record alone.
    if (ts.nMsgLast == pMsg->message && ts.ptCursorLast.x == pMsg->pt.x && ts.ptCursorLast.y == pMsg->pt.y)
      return FALSE;
    ts.ptCursorLast = pMsg->pt;
    ts.nMsgLast = pMsg->message;
    return TRUE;
  }
  return pMsg->message != WM_PAINT && pMsg->message != kSysTimer;
}

LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg) {
  CWinApp* app = AfxGetApp();
  // Forwards to the application object, whose override can then decide for all threads. The
  // comparison with this stops the application from calling itself without end.
  if (app != nullptr && app != static_cast<CWinThread*>(this)) return app->ProcessWndProcException(e, pMsg);
  return DefaultWndProcExceptionResult(e, pMsg, FALSE);
}

// Gives the value the window procedure should return for the failed message, and logs the
// exception unless it is a CUserException. The exception is not deleted here; that stays with the
// catcher, as in PumpMessage.
LRESULT AFXAPI CWinThread::DefaultWndProcExceptionResult(CException* e, const MSG* pMsg, BOOL bShowMessage) {
  LRESULT result = 0;
  if (pMsg != nullptr) {
    switch (pMsg->message) {
      case WM_CREATE: result = -1; break;         // the creation fails
      case WM_NCCREATE: result = FALSE; break;
      case WM_PAINT:
        // Stop the system from asking again at once.
        if (pMsg->hwnd) ::ValidateRect(pMsg->hwnd, nullptr);
        break;
      default: break;
    }
  }
  if (e != nullptr && !e->IsKindOf(RUNTIME_CLASS(CUserException))) {
    CString text = e->GetErrorText();
    if (text.IsEmpty()) text = L"An unexpected error occurred.";
    CString line;
    // WM_PAINT, for example, is printed as 0x000F, and a null pMsg as 0x0000.
    line.Format(L"Exception in message 0x%04X: %s\n", pMsg ? pMsg->message : 0u, text);
    ::OutputDebugStringW(line);
    std::fputws(line, stderr);
    if (bShowMessage) e->ReportError(MB_ICONEXCLAMATION);
  }
  return result;
}

CWinThread* AFXAPI AfxGetThread() {
  CWinThread* thread = GetThreadState().pThread;
  if (thread == nullptr) {
    CWinApp* app = AfxGetApp();
    // The application object answers only on its own thread; other threads without a recorded
    // object get null.
    if (app != nullptr && app->m_nThreadID == ::GetCurrentThreadId()) thread = app;
  }
  return thread;
}

CWnd* AFXAPI AfxGetMainWnd() {
  CWinThread* thread = AfxGetThread();
  CWnd* wnd = thread ? thread->GetMainWnd() : nullptr;
  if (wnd == nullptr) {
    CWinApp* app = AfxGetApp();
    // A thread that finds no window of its own falls back to the application's main window.
    if (app != nullptr && app != thread) wnd = app->m_pMainWnd;
  }
  return wnd;
}

CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                                  DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  // A null function would send FwThreadEntry down the InitInstance path instead.
  if (pfnThreadProc == nullptr) return nullptr;
  auto* thread = new CWinThread(pfnThreadProc, pParam);
  // Always created suspended, so the priority is set before any of the thread's code runs.
  if (!thread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
    delete thread;
    return nullptr;
  }
  thread->SetThreadPriority(nPriority);
  if ((dwCreateFlags & CREATE_SUSPENDED) == 0) thread->ResumeThread();
  // An auto-deleting thread may already have finished, leaving this pointer dangling. A caller
  // that needs the object passes CREATE_SUSPENDED and clears m_bAutoDelete before resuming.
  return thread;
}

CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                                  LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  // The class check is what makes the static_cast below valid.
  if (pThreadClass == nullptr || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) return nullptr;
  auto* thread = static_cast<CWinThread*>(pThreadClass->CreateObject());
  if (thread == nullptr) return nullptr;
  if (!thread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
    // The thread never ran, so FwThreadEntry will not delete the object.
    delete thread;
    return nullptr;
  }
  thread->SetThreadPriority(nPriority);
  if ((dwCreateFlags & CREATE_SUSPENDED) == 0) thread->ResumeThread();
  return thread;
}

void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete) {
  // Read before the state is freed. _endthreadex does not return to FwThreadEntry, so its closing
  // steps are repeated here.
  CWinThread* thread = GetThreadState().pThread;
  GetThreadState().pThread = nullptr;
  fw::detail::FreeThreadState();
  if (thread != nullptr && bDelete) thread->Delete();
  ::_endthreadex(nExitCode);
}
