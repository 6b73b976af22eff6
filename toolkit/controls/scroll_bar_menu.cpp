// The scroll bar's context menu and the commands its items send back to the bar.
#include "framework/fwstate.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/scroll_bar_parents.h"
#include "toolkit/controls/scroll_bar_rules.h"

namespace extcontrols {

// Uses the framework thread's own pump when there is one. The plain Win32 loop below serves
// threads without such an object.
bool PumpOneMessage() {
  if (CWinThread* thread = AfxGetThread()) return thread->PumpMessage() != FALSE;
  MSG msg{};
  const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
  if (got == 0 || got == -1) {
    // A result of 0 means WM_QUIT has already left the queue, so its exit code is posted again;
    // without this the outer loop would never see it. A result of -1 is an error and posts
    // nothing.
    if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));
    return false;
  }
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
  return true;
}

}  // namespace extcontrols

namespace {

// The bar sits in a combo box's drop-down list: that list has its own ways of scrolling.
bool InsideComboList(CExtScrollBar& bar) {
  HWND host = extcontrols::ParentContainerHost(bar);
  if (host == nullptr) return false;
  wchar_t name[32] = {};
  ::GetClassNameW(host, name, 32);
  // Window class names ignore case, so the comparison does too.
  return ::_wcsicmp(name, L"combolbox") == 0;
}

// Fills `info` only when the menu flag is set and the control is not a size box. The menu and its
// commands both pass through here, so a command is checked again when it arrives.
bool CanUseScrollInformation(CExtScrollBar& bar, SCROLLINFO& info) {
  if (!(bar.m_nExtraFlags & CExtScrollBar::SBX_CONTEXT_MENU)) return false;
  if (bar.GetStyle() & SBS_SIZEBOX) return false;
  info = SCROLLINFO{};
  // GetScrollInfo reads the size and the mask from the structure, so both must be set before the
  // call.
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  return ::GetScrollInfo(bar.GetSafeHwnd(), SB_CTL, &info) != FALSE;
}

}  // namespace

// Returns true for each id in the bar's own range, even when nothing moves, so true means the
// command was recognised and not that the bar scrolled.
bool CExtScrollBar::OnContextCommand(UINT id) {
  if (id < ID_SCROLL_HERE || id > ID_SCROLL_LINE_DOWN) return false;
  SCROLLINFO info{};
  if (!CanUseScrollInformation(*this, info)) return true;
  const bool vertical = (GetStyle() & SBS_VERT) != 0;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  extcontrols::ContextCommandInput in;
  in.id = id;
  // The position comes from the bar's GetScrollPos, not from `info.nPos`; limits and page come
  // from the system control.
  in.range = {info.nMin, info.nMax, info.nPage, GetScrollPos()};
  in.lineStep = m_nLineStep;
  in.clickCoordinate = vertical ? m_ptContextMenu.y : m_ptContextMenu.x;
  in.arrowLength = vertical ? m_nMetricHBarHeight : m_nMetricVBarWidth;
  in.clientLength = vertical ? client.bottom - client.top : client.right - client.left;
  const auto target = extcontrols::ContextCommandTarget(in);
  if (!target) return true;
  HWND self = m_hWnd;
  SetBarPosition(*target, false, true, true);
  // Setting the position can run code that destroys the bar. The handle was copied beforehand so
  // that this test needs no member.
  if (!::IsWindow(self)) return true;
  // Inside a non-client container the host control is repainted; elsewhere it is the direct
  // parent.
  HWND repaint = extcontrols::ParentContainerHost(*this);
  if (repaint == nullptr) repaint = ::GetParent(self);
  if (repaint != nullptr) {
    ::InvalidateRect(repaint, nullptr, TRUE);
    ::UpdateWindow(repaint);
  }
  return true;
}

// Opens nothing when the bar cannot be scrolled by commands, when another menu is already tracked,
// or inside a combo box's list. The chosen item comes back through OnContextCommand.
void CExtScrollBar::OnContextMenu(POINT screenPoint) {
  SCROLLINFO info{};
  if (!CanUseScrollInformation(*this, info) || CExtPopupMenuWnd::AnyMenuTracked()) return;
  if (InsideComboList(*this)) return;
  HWND self = m_hWnd;
  if (::GetFocus() == nullptr) {
    HWND parent = ::GetParent(self);
    ::SetFocus(parent != nullptr ? parent : self);
    // SetFocus runs focus handlers before it returns, and these may destroy the bar.
    if (!::IsWindow(self)) return;
  }
  auto* menu = static_cast<CExtPopupMenuWnd*>(
      CExtPopupMenuWnd::RequestMenuObject(self, RUNTIME_CLASS(CExtPopupMenuWnd), reinterpret_cast<LPARAM>(this), 0));
  if (menu == nullptr) return;
  // A menu that could not be prepared is still owned here and is deleted directly. After a failed
  // TrackAt it goes through DeleteIfAlive instead, which takes the pointer without assuming the
  // object still exists.
  if (!menu->PrepareTopLevel(self)) {
    delete menu;
    return;
  }
  FillContextMenu(*menu);
  if (!menu->TrackAt(kContextMenuTrackFlags, screenPoint.x, screenPoint.y, nullptr, 0, nullptr, nullptr, false))
    CExtPopupMenuWnd::DeleteIfAlive(menu);
}

void CExtScrollBar::FillContextMenu(CExtPopupMenuWnd& menu) {
  // An id of 0 stands for a separator. Other rows carry both labels, and the bar's direction picks
  // one; the ids must stay within the range OnContextCommand accepts.
  struct Item {
    UINT id;
    const wchar_t* vertical;
    const wchar_t* horizontal;
  };
  static const Item kItems[] = {
      {ID_SCROLL_HERE, L"Scroll Here", L"Scroll Here"},
      {0, nullptr, nullptr},
      {ID_SCROLL_TOP, L"Top", L"Left Edge"},
      {ID_SCROLL_BOTTOM, L"Bottom", L"Right Edge"},
      {0, nullptr, nullptr},
      {ID_SCROLL_PAGE_UP, L"Page Up", L"Page Left"},
      {ID_SCROLL_PAGE_DOWN, L"Page Down", L"Page Right"},
      {0, nullptr, nullptr},
      {ID_SCROLL_LINE_UP, L"Scroll Up", L"Scroll Left"},
      {ID_SCROLL_LINE_DOWN, L"Scroll Down", L"Scroll Right"},
  };
  HWND self = m_hWnd;
  const bool vertical = (GetStyle() & SBS_VERT) != 0;
  for (const Item& item : kItems) {
    if (item.id == 0) menu.InsertEntryWithHicon(ID_SEPARATOR, -1, nullptr, nullptr, self);
    else
      menu.InsertEntryExWithHicon(item.id, -1, vertical ? item.vertical : item.horizontal, nullptr, nullptr, false, 0,
                                   self);
  }
}
