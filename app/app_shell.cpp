/*
 * Wraps three system services in free functions that keep no state between calls. The browser
 * launch and the message box work through fallbacks, trying the next source only when the one
 * before gives nothing. Message text is escaped before it reaches the HTML box.
 */
#include "app/app_shell.h"

#include <shellapi.h>

#include <cstring>

#include "controls/html/html_text.h"
#include "controls/html/message_box.h"
#include "controls/page_handler.h"
#include "resource.h"

void CopyTextToClipboard(const CString& text) {
  if (!::OpenClipboard(nullptr)) return;
  ::EmptyClipboard();
  // The added character is the terminating null that CF_UNICODETEXT requires: "AsKd" takes (4 + 1)
  // * 2 = 10 bytes.
  const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* target = ::GlobalLock(memory)) {
      std::memcpy(target, text.GetString(), bytes);
      ::GlobalUnlock(memory);
      // The clipboard owns the memory once it accepted it.
      if (!::SetClipboardData(CF_UNICODETEXT, memory)) ::GlobalFree(memory);
    } else {
      ::GlobalFree(memory);
    }
  }
  ::CloseClipboard();
}

INT_PTR OpenInWebBrowser(const CString& target) {
  const INT_PTR shellResult =
      reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, L"open", target, nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecute reports success only by a value above 32; 31, no associated program, goes on to
  // the registered command.
  if (shellResult > 32) return shellResult;
  const CString line = RegisteredPageCommandLine(target);
  // Without a registered command the caller gets the shell's own error code.
  return line.IsEmpty() ? shellResult : StartCommandLine(line);
}

int ShowMessageBoxText(CWnd* parent, const CString& text, UINT type) {
  HWND mainWindow = nullptr;
  if (CWnd* main = AfxGetMainWnd(); main && ::IsWindow(main->GetSafeHwnd())) mainWindow = main->GetSafeHwnd();
  // GetActiveWindow sees only the calling thread's windows, so this can still be null.
  if (!mainWindow) mainWindow = ::GetActiveWindow();

  HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
  // The desktop becomes owner only; mainWindow stays null, so the caption comes from the
  // resources.
  if (!owner) owner = mainWindow ? mainWindow : ::GetDesktopWindow();

  CString caption;
  if (mainWindow) {
    wchar_t buffer[512] = L"";
    ::GetWindowTextW(mainWindow, buffer, 512);
    caption = buffer;
  } else {
    caption.LoadString(IDS_APP_TITLE);
  }

  // The box draws HTML; the program's messages are plain text and may hold file names, paths
  // and range texts, whose "<" and "&" must show as themselves.
  const std::wstring html = html::EscapeText(std::wstring(text.GetString(), text.GetLength()));
  HtmlMessageBoxParams params;
  InitHtmlMessageBoxParams(&params);
  params.owner = owner;
  params.caption = caption.GetString();
  params.messageText = html.c_str();
  params.flags = type;
  params.boxStyle.backgroundKind = CPPDrawManager::kSolid;
  params.boxStyle.beginColour = RGB(245, 245, 245);
  return PPMessageBox(&params);
}
