/*
 * Does the drawing and gripper work for the window-state layer, on a window, a gripper and a flags
 * byte that the caller owns. The gripper is created once, then moved after each position change
 * and set up again when the layout direction flips. Background work is split: PrepareErase decides
 * whether erasing can be skipped, and PaintBackground or PrintBackground draws with the current
 * paint manager or the window's own colour. ControlColor answers the colour messages with one
 * brush shared by all windows. Nothing here locks that brush, so calls belong on a single UI
 * thread.
 */
#include "toolkit/controls/ext_ws_support.h"

#include <cwctype>

#include "toolkit/paint/paint_manager.h"

namespace extws {

namespace {

// The gripper's window class and control id.
constexpr const wchar_t* kGripperClassName = L"VuroRIZ-SizeGripper";
constexpr UINT kGripperControlId = 32766;

// Asked for anew on each use, so a changed paint manager takes effect at once. It can be null, and
// callers must allow for that.
CExtPaintManager* Manager() { return g_PaintManagerHolder.CurrentManager(); }

CString LowerClassName(HWND hWnd) {
  // The buffer starts zeroed, so a failed call gives an empty name. Lower case lets callers
  // compare names without regard to case, as with "Static" and "static".
  wchar_t name[512] = {};
  ::GetClassNameW(hWnd, name, 512);
  for (wchar_t* p = name; *p; ++p) *p = static_cast<wchar_t>(std::towlower(*p));
  return CString(name);
}

CRect GripperRect(CWnd* owner, const CSize& size) {
  CRect client;
  owner->GetClientRect(&client);
  // A 400 by 300 client area and a 16 by 16 grip give (384, 284) to (400, 300). Client coordinates
  // are mirrored in a right-to-left window, so the same sum lands at the bottom left of the screen
  // image.
  return CRect(client.right - size.cx, client.bottom - size.cy, client.right, client.bottom);
}

bool WantsInherited(CWnd* window) {
  CExtPaintManager* manager = Manager();
  // True also guarantees that a manager exists, which is why callers then use Manager() without a
  // null test.
  return manager != nullptr && manager->WantsInheritedBackground(window, 0);
}

HBRUSH g_sharedBrush = nullptr;
COLORREF g_sharedBrushColor = kColorNone;

// The gripper's size from the current paint manager.
CSize GripperSize(CWnd* owner) {
  // The size that stands when there is no paint manager.
  SIZE size{16, 16};
  if (CExtPaintManager* manager = Manager()) manager->MeasureDialogIconSize(size, owner, 0);
  return CSize(size.cx, size.cy);
}

}  // namespace

// Serves both the first creation and a later change of side. A failure to register the class or
// create the window returns before the flags are touched.
void CreateSizeGripper(CWnd* owner, CExtWSGripper& gripper, BYTE& flags) {
  if (owner->GetSafeHwnd() == nullptr) return;
  const bool existed = gripper.GetSafeHwnd() != nullptr && ::IsWindow(gripper.m_hWnd);
  // An existing gripper keeps its present visibility through the new set-up.
  const bool wasVisible = existed && (gripper.GetStyle() & WS_VISIBLE) != 0;
  const CRect rect = GripperRect(owner, GripperSize(owner));
  HINSTANCE instance = AfxGetInstanceHandle();
  WNDCLASSW info{};
  // The class is registered only if it is not known yet, since registering the same name twice
  // fails.
  if (!::GetClassInfoW(instance, kGripperClassName, &info)) {
    WNDCLASSW cls{};
    cls.style = CS_DBLCLKS | CS_GLOBALCLASS;
    cls.lpfnWndProc = ::DefWindowProcW;
    cls.hInstance = instance;
    cls.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    cls.lpszClassName = kGripperClassName;
    if (!AfxRegisterClass(&cls)) return;
  }
  if (existed) {
    gripper.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  } else if (!gripper.CreateEx(0, kGripperClassName, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect,
                               owner, kGripperControlId)) {
    return;
  }
  // Remembers the side for GripperSideChanged to compare with later.
  if (owner->GetExStyle() & WS_EX_LAYOUTRTL) flags |= kRightToLeft;
  else flags &= ~kRightToLeft;
  // A new gripper is shown only if the owner has a sizing border.
  const bool visible = existed ? wasVisible : (owner->GetStyle() & WS_THICKFRAME) != 0;
  if (visible) flags |= kGripperVisible;
  else flags &= ~kGripperVisible;
  // Puts the gripper above its siblings, where controls in the corner cannot cover it, and applies
  // the visibility just decided.
  gripper.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                           (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

bool ShowSizeGripper(CWnd* owner, CExtWSGripper& gripper, BYTE& flags, bool show) {
  if (((flags & kGripperVisible) != 0) == show) return show;
  if (show) flags |= kGripperVisible;
  else flags &= ~kGripperVisible;
  // Without a gripper window only the flag changes.
  if (gripper.GetSafeHwnd() == nullptr || !::IsWindow(gripper.m_hWnd)) return show;
  if (show) {
    gripper.ShowWindow(SW_SHOW);
    return show;
  }
  CRect former;
  // The rectangle is read before hiding and then converted, so that the owner repaints exactly the
  // corner the gripper leaves.
  gripper.GetWindowRect(&former);
  gripper.ShowWindow(SW_HIDE);
  if (owner->GetSafeHwnd() != nullptr) {
    owner->ScreenToClient(&former);
    owner->InvalidateRect(&former, TRUE);
  }
  return show;
}

bool GripperSideChanged(CWnd* owner, CExtWSGripper& gripper, BYTE flags) {
  if (gripper.GetSafeHwnd() == nullptr || !::IsWindow(gripper.m_hWnd)) return false;
  const bool rtl = (owner->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
  // If the flag says left-to-right and the owner now has WS_EX_LAYOUTRTL, the two differ and the
  // gripper must be set up again.
  return rtl != ((flags & kRightToLeft) != 0);
}

void OnWindowPosChanged(CWnd* owner, CExtWSGripper& gripper, const WINDOWPOS* pos) {
  if (gripper.GetSafeHwnd() != nullptr && ::IsWindow(gripper.m_hWnd)) {
    const CRect rect = GripperRect(owner, GripperSize(owner));
    // Only the position changes; the zero sizes are ignored because of SWP_NOSIZE.
    gripper.SetWindowPos(nullptr, rect.left, rect.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    gripper.Invalidate(TRUE);
    gripper.UpdateWindow();
  }
  // The forced redraw below is needed only after a size change of a visible window.
  if (pos == nullptr || (pos->flags & SWP_NOSIZE) != 0 || !owner->IsWindowVisible()) return;
  wchar_t name[16] = {};
  ::GetClassNameW(owner->m_hWnd, name, 16);
  // A longer class name is cut to 15 characters and still cannot equal this six-character one, so
  // the small buffer is enough.
  if (std::wcscmp(name, L"#32770") != 0) return;
  // Dialogs keep stale pieces of their background and children after a resize otherwise.
  owner->RedrawWindow(nullptr, nullptr,
                      RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_NOFRAME);
  // The redraw above leaves the children out, so each visible one is redrawn here, after the
  // background behind it.
  for (HWND child = ::GetWindow(owner->m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::IsWindowVisible(child))
      ::RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW | RDW_NOFRAME);
  }
}

bool ChainsOwnPaint(CWnd* window) {
  // A property sheet is not a CDialog, but its window class is "#32770". Find gives 0 there, so
  // the test must be >= 0 and not > 0.
  return window->IsKindOf(RUNTIME_CLASS(CDialog)) || LowerClassName(window->m_hWnd).Find(L'#') >= 0;
}

// Draws the background of the client area into a DC (WM_PAINT and printing).
static void DrawBackground(CWnd* window, CDC& dc, COLORREF color) {
  CRect client;
  window->GetClientRect(&client);
  // With no inherited background and no own colour nothing is drawn, and what the erase left stays
  // visible.
  if (WantsInherited(window)) {
    if (color == kColorNone) {
      CExtPaintManager::ExcludeChildWindowsFromClip(dc.GetSafeHdc(), window->m_hWnd,
                                                    &CExtPaintManager::TransparentChildClipFilter, 0);
      Manager()->DrawWindowBackground(true, dc, window, 0);
    } else {
      dc.FillSolidRect(&client, color);
    }
  } else if (color != kColorNone) {
    dc.FillSolidRect(&client, color);
  }
}

void PaintBackground(CWnd* window, COLORREF color, bool handlerFollows) {
  // Closing the paint DC validates the update region, and a handler's own paint DC would then
  // clip everything away; the handler gets the same region back, without a second erase and
  // without repainting the children again.
  HRGN pending = nullptr;
  if (handlerFollows) {
    // GetUpdateRgn fills a region that must already exist, and it has to run before the paint DC
    // below validates the window. If it fails, the region is dropped and the handler gets no
    // second invalidation.
    pending = ::CreateRectRgn(0, 0, 0, 0);
    if (pending != nullptr && ::GetUpdateRgn(window->m_hWnd, pending, FALSE) == ERROR) {
      ::DeleteObject(pending);
      pending = nullptr;
    }
  }
  {
    // The inner block ends the paint DC before the saved region is invalidated again; in the other
    // order that invalidation would be lost.
    CPaintDC paint(window);
    DrawBackground(window, paint, color);
    if (CExtPaintManager* manager = Manager()) manager->ReleasePaintCacheFor(window, 0);
  }
  if (pending != nullptr) {
    ::RedrawWindow(window->m_hWnd, nullptr, pending, RDW_INVALIDATE | RDW_NOCHILDREN);
    ::DeleteObject(pending);
  }
}

void PrintBackground(CWnd* window, HDC hdc, LPARAM flags, UINT message, COLORREF color) {
  CDC* dc = CDC::FromHandle(hdc);
  if (dc == nullptr) return;
  if (flags & (PRF_CLIENT | PRF_ERASEBKGND)) {
    CPoint shift(0, 0);
    // When the frame is printed too, the DC starts at the window's corner. With the window at
    // (100, 50) and its client area at (104, 80) the origin moves by (4, 30), and it is moved back
    // at the end.
    if (flags & PRF_NONCLIENT) {
      CRect outer, inner;
      window->GetWindowRect(&outer);
      window->GetClientRect(&inner);
      window->ClientToScreen(&inner);
      shift = CPoint(inner.left - outer.left, inner.top - outer.top);
      dc->OffsetViewportOrg(shift.x, shift.y);
    }
    for (HWND child = ::GetWindow(window->m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
      // Visible children are cut out so that the background does not cover them; hidden ones leave
      // no hole.
      if (!::IsWindowVisible(child)) continue;
      CRect rc;
      ::GetWindowRect(child, &rc);
      window->ScreenToClient(&rc);
      dc->ExcludeClipRect(&rc);
    }
    CRect client;
    window->GetClientRect(&client);
    if (color == kColorNone) {
      if (WantsInherited(window)) Manager()->DrawWindowBackground(true, *dc, window, 0);
    } else {
      dc->FillSolidRect(&client, color);
    }
    // Lifts the exclusions, or the children forwarded below could not draw in their own areas.
    dc->SelectClipRgn(nullptr);
    if (CExtPaintManager* manager = Manager()) manager->ReleasePaintCacheFor(window, 0);
    if (shift.x != 0 || shift.y != 0) dc->OffsetViewportOrg(-shift.x, -shift.y);
  }
  if (flags & PRF_CHILDREN) CExtPaintManager::ForwardPrintToChildren(window->m_hWnd, message, hdc, flags, true);
}

// 1 means that nothing needs erasing; -1 leaves the erase to the base class.
int PrepareErase(CWnd* window, HDC dc) {
  HWND owner = ::WindowFromDC(dc);
  // A DC that belongs to another window is left alone. A memory DC has no window and goes on.
  if (owner != nullptr && owner != window->m_hWnd) return -1;
  // Here painting draws the whole background later and the children are clipped already, so an
  // erase would only add flicker.
  if ((window->GetStyle() & WS_CLIPCHILDREN) != 0 && WantsInherited(window)) return 1;
  CExtPaintManager::ExcludeChildWindowsFromClip(dc, window->m_hWnd, &CExtPaintManager::TransparentChildClipFilter, 0);
  return -1;
}

namespace {

// The brush shared by every window of the layer, remade when the colour changes.
HBRUSH SharedBrush(COLORREF color) {
  // The brush and its recorded colour change together. A failed creation leaves the brush null, so
  // the next call tries again.
  if (color != g_sharedBrushColor && g_sharedBrush != nullptr) {
    ::DeleteObject(g_sharedBrush);
    g_sharedBrush = nullptr;
  }
  if (g_sharedBrush == nullptr) {
    g_sharedBrush = ::CreateSolidBrush(color);
    g_sharedBrushColor = color;
  }
  return g_sharedBrush;
}

}  // namespace

LRESULT ControlColor(CWnd* window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT baseResult) {
  if (message == WM_CTLCOLORSTATIC) {
    HWND control = reinterpret_cast<HWND>(lParam);
    // Controls of other classes that send this message, such as read-only edits, keep the brush
    // from the base class.
    if (control != nullptr && LowerClassName(control) != L"static") return baseResult;
    ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
    // A child window with an inherited background answers with a hollow brush, so that the
    // background already painted shows through behind the text.
    if ((window->GetStyle() & WS_CHILD) != 0 && WantsInherited(window))
      return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
  }
  CExtPaintManager* manager = Manager();
  const COLORREF face = manager != nullptr ? manager->LookupColor(1000, window, 0) : ::GetSysColor(COLOR_BTNFACE);
  // The brush stays owned by this code; whoever receives it must not delete it.
  return reinterpret_cast<LRESULT>(SharedBrush(face));
}

}  // namespace extws
