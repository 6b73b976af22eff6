/*
 * Gives the popup menus their lookups and measurements, mostly by forwarding to the process-wide
 * command, resource and paint managers. Command lookups go in two stages, from the window to a
 * profile name and from that name to the entry. Apart from the constant prompt table and the
 * shared icon, nothing is kept between calls, so the helpers need no setup order among themselves.
 */
#include "toolkit/bars/popup_menu_util.h"

#include "framework/barstyles.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/paint/pm_holder.h"
#include "toolkit/richcontent/rich_draw_text.h"

namespace extpopup {

// A window without a bound profile reads the manager's default profile, as the manager does.
CExtCmdItem* FindWindowCommand(HWND window, UINT id) {
  return g_CommandManagerHolder->FindCommand(g_CommandManagerHolder->LookupWindowProfileName(window), id);
}

CExtCmdItem* FindOrMakeWindowCommand(HWND window, UINT id) {
  LPCTSTR profile = g_CommandManagerHolder->LookupWindowProfileName(window);
  if (CExtCmdItem* cmd = g_CommandManagerHolder->FindCommand(profile, id)) return cmd;
  return g_CommandManagerHolder->NewCommand(profile, id);
}

// Matches exactly. The low four bits of a WM_SYSCOMMAND wParam must be masked off first: 0xF012
// (SC_MOVE plus 2) finds nothing and gives 0.
UINT SystemCommandPrompt(UINT command) {
  static const struct {
    UINT command, prompt;
  } kPrompts[] = {{SC_SIZE, 0xEF00},     {SC_MOVE, 0xEF01},       {SC_MINIMIZE, 0xEF02},
                  {SC_MAXIMIZE, 0xEF03}, {SC_NEXTWINDOW, 0xEF04}, {SC_PREVWINDOW, 0xEF05},
                  {SC_CLOSE, 0xEF06},    {SC_RESTORE, 0xEF12},    {SC_TASKLIST, 0xEF13}};
  for (const auto& entry : kPrompts)
    if (entry.command == command) return entry.prompt;
  return 0;
}

CString LoadStringOr(UINT id, LPCTSTR fallback) {
  CString text;
  if (g_ResourceManagerHolder->LoadStringById(text, id, nullptr, nullptr)) return text;
  return CString(fallback);
}

CString LoadNonEmptyStringOr(UINT id, LPCTSTR fallback) {
  const CString text = LoadStringOr(id, L"");
  return text.IsEmpty() ? CString(fallback) : text;
}

WCHAR UpperChar(WCHAR c) {
  // CharUpperW takes a value with a zero high part as one character, not a string address, and
  // returns the result the same way. Hence the casts in both directions.
  return static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(c)))));
}

void ShowFrameStatusText(HWND owner, UINT id) {
  if (::IsWindow(owner)) CExtControlBar::ShowFrameStatusTextForCommand(CWnd::FromHandle(owner), id);
}

bool IsTrackedButtonAt(HWND window, POINT screen, const CExtBarButton* button) {
  // The permanent map yields the real toolkit object. A temporary wrapper would be a plain CWnd
  // and fail the class check that the cast below relies on.
  CWnd* permanent = CWnd::FromHandlePermanent(window);
  if (button == nullptr || permanent == nullptr ||
      !permanent->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
    return false;
  auto* bar = static_cast<CExtToolControlBar*>(permanent);
  POINT client = screen;
  ::ScreenToClient(window, &client);
  const int index = bar->HitTestButton(client);
  return index >= 0 && bar->GetButton(index) == button;
}

const CExtCmdIcon& SharedEmptyIcon() {
  static const CExtCmdIcon* shared = new CExtCmdIcon();
  return *shared;
}

CExtPaintManager* CurrentManager() { return g_PaintManagerHolder.CurrentManager(); }

SIZE MeasureText(HFONT font, const CString& text, UINT flags) {
  SIZE size{};
  HDC dc = ::GetDC(nullptr);
  if (dc == nullptr) return size;
  HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font) : nullptr;
  RECT rc{0, 0, 0, 0};
  // DT_CALCRECT makes the call size rc instead of drawing, so the extent is read back from rc.
  DrawRichTextAuto(dc, text, text.GetLength(), &rc, flags | DT_CALCRECT, 0, nullptr, nullptr, 0, 0, 0, nullptr,
                   nullptr);
  // The caller's font must leave the DC before the DC is released.
  if (old != nullptr) ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  size.cx = rc.right - rc.left;
  size.cy = rc.bottom - rc.top;
  return size;
}

}  // namespace extpopup
