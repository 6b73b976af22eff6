// The edit's border drawn by the paint manager: in the non-client area, around an attached
// up-down as one frame, into printed pictures; and the hover look tracked with timer 1.
#include "toolkit/bars/memory_dc.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/edit.h"

namespace {

// Paints the edit's border in the non-client area and tracks whether the mouse is over it.
// WindowProc is the entry: WM_NCPAINT and printing lead to PaintNcFrame, while cursor messages
// start a timer whose ticks update m_bHover. A change of hover or focus asks for a redraw, and
// PaintFrameRecord then reads the current state and hands it to the paint manager. An attached
// up-down gets its part of the same frame through its own window DC.
RECT ScreenRectOf(HWND window, bool client) {
  RECT rc{};
  if (client) {
    ::GetClientRect(window, &rc);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rc), 2);
  } else {
    ::GetWindowRect(window, &rc);
  }
  return rc;
}

int ClientWidth(HWND window) {
  RECT rc{};
  ::GetClientRect(window, &rc);
  return rc.right - rc.left;
}

}  // namespace

template <class Base>
void CExtED<Base>::PaintFrameRecord(CDC& dc, const RECT& rect) {
  CExtPaintManager* manager = this->BridgedManager();
  if (manager == nullptr) return;
  const HWND self = this->m_hWnd;
  // While a popup menu is tracked the frame loses its focused look, even if the edit still holds
  // the focus.
  const bool focused = ::GetFocus() == self && !CExtPopupMenuWnd::AnyMenuTracked();
  CExtPaintManager::ControlFramePaintRequest request(this, rect, true, m_bHover, this->IsDrawnEnabled(), focused,
                                                     this->IsReadOnly());
  manager->DrawControlFrame(dc, request);
}

template <class Base>
void CExtED<Base>::PaintFrameInRect(const RECT& rect, CDC* dc) {
  if (dc != nullptr) {
    PaintFrameRecord(*dc, rect);
    return;
  }
  HDC own = ::GetDC(this->m_hWnd);
  if (own == nullptr) return;
  PaintFrameRecord(*CDC::FromHandle(own), rect);
  ::ReleaseDC(this->m_hWnd, own);
}

// Looks only at the window directly after the edit in z-order, so a control placed between the two
// breaks the pair. alignRight is written only when a window is returned.
template <class Base>
HWND CExtED<Base>::AttachedUpDown(bool& alignRight) {
  const HWND self = this->m_hWnd;
  HWND next = ::GetWindow(self, GW_HWNDNEXT);
  if (next == nullptr) return nullptr;
  // The class name has 15 characters. A buffer of 17 keeps a sixteenth, so a longer name that
  // merely starts the same does not match; with 16 it would be cut down to an equal one.
  wchar_t name[17] = {};
  ::GetClassNameW(next, name, 17);
  if (::_wcsicmp(name, L"msctls_updown32") != 0) return nullptr;
  const LONG_PTR style = ::GetWindowLongPtrW(next, GWL_STYLE);
  if ((style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) == 0) return nullptr;
  // An auto-buddy up-down takes the window before it in z-order as its buddy, so its position is
  // proof enough. Any other is asked for its buddy.
  if ((style & UDS_AUTOBUDDY) == 0 && reinterpret_cast<HWND>(::SendMessageW(next, UDM_GETBUDDY, 0, 0)) != self)
    return nullptr;
  alignRight = (style & UDS_ALIGNRIGHT) != 0;
  return next;
}

template <class Base>
void CExtED<Base>::PaintNcFrame(CDC& dc) {
  const HWND self = this->m_hWnd;
  CExtPaintManager* manager = this->BridgedManager();
  if (manager == nullptr) return;
  RECT window = ScreenRectOf(self, false), client = ScreenRectOf(self, true);
  // Equal rectangles mean the edit has no non-client area, so there is nowhere to draw a border.
  if (::EqualRect(&window, &client)) return;
  const POINT origin{window.left, window.top};
  ::OffsetRect(&window, -origin.x, -origin.y);
  ::OffsetRect(&client, -origin.x, -origin.y);
  const DWORD style = this->GetStyle();
  const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
  // With both scroll bars shown, the square where they meet belongs to neither and must be filled
  // here.
  if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) {
    const RECT corner{client.right, client.bottom, client.right + cx, client.bottom + cy};
    dc.FillSolidRect(&corner, manager->LookupColor(COLOR_WINDOW, this, 0));
  }
  RECT excluded = client;
  if (style & WS_VSCROLL) excluded.right += cx;
  if (style & WS_HSCROLL) excluded.bottom += cy;
  bool alignRight = false;
  const HWND upDown = AttachedUpDown(alignRight);
  // Both rectangles grow over the up-down, so the edge between the two windows is not drawn. With
  // an edit 100 wide, a border of 2 and an up-down client width of 16 on the right, the frame
  // spans 0 to 116 and the excluded part 2 to 114. The edit's DC ends at 100, so it shows only the
  // left, top and bottom edges.
  if (upDown != nullptr) {
    const int width = ClientWidth(upDown);
    if (alignRight) {
      window.right += width;
      excluded.right += width;
    } else {
      window.left -= width;
      excluded.left -= width;
    }
  }
  dc.ExcludeClipRect(&excluded);
  // The system draws the scroll bars, and this must come before the frame, which then covers any
  // border drawn in the same pass. The call names Base so that it does not come back into this
  // class's WM_NCPAINT case.
  if (style & (WS_VSCROLL | WS_HSCROLL)) Base::WindowProc(WM_NCPAINT, 1, 0);
  const COLORREF background =
      manager->LookupColor((this->IsReadOnly() || !this->IsDrawnEnabled()) ? 1000 : COLOR_WINDOW, this, 0);
  PaintFrameRecord(dc, window);
  dc.SelectClipRgn(nullptr);
  if (upDown == nullptr) return;

  // upClient is shifted first, because both shifts read the screen corner held in upWindow and the
  // second one sets it to zero.
  RECT upWindow = ScreenRectOf(upDown, false), upClient = ScreenRectOf(upDown, true);
  ::OffsetRect(&upClient, -upWindow.left, -upWindow.top);
  ::OffsetRect(&upWindow, -upWindow.left, -upWindow.top);
  if (::GetWindowLongPtrW(upDown, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) ::OffsetRect(&upClient, -3, 0);
  HDC upDc = ::GetWindowDC(upDown);
  if (upDc == nullptr) return;
  CDC& target = *CDC::FromHandle(upDc);
  target.ExcludeClipRect(&upClient);
  target.FillSolidRect(&upWindow, background);
  // The frame is stretched back over the edit so that the inner edge falls outside this DC. With
  // an up-down 18 wide on the right and an edit client width of 96, it runs from -96 to 18 and
  // only the outer part shows.
  RECT stretched = upWindow;
  const int editWidth = ClientWidth(self);
  if (alignRight) stretched.left -= editWidth;
  else stretched.right += editWidth;
  PaintFrameRecord(target, stretched);
  target.SelectClipRgn(nullptr);
  ::ReleaseDC(upDown, upDc);
}

template <class Base>
void CExtED<Base>::RedrawFrame() {
  if (this->m_hWnd != nullptr && ::IsWindow(this->m_hWnd))
    ::RedrawWindow(this->m_hWnd, nullptr, nullptr, CExtEditBase::kRedrawFlags);
}

template <class Base>
void CExtED<Base>::OnHoverTimer() {
  const HWND self = this->m_hWnd;
  POINT cursor{};
  if (!::IsWindowVisible(self) || !::GetCursorPos(&cursor)) return;
  RECT window{};
  ::GetWindowRect(self, &window);
  const bool was = m_bHover;
  // Leaving the window stops the timer and clears the hover. When the cursor is inside but another
  // window covers that spot, neither branch runs: the look stays as it was and the timer keeps
  // polling.
  if (!::PtInRect(&window, cursor)) {
    ::KillTimer(self, kHoverTimerId);
    m_bHover = false;
  } else if (::WindowFromPoint(cursor) == self) {
    m_bHover = true;
  }
  if (was != m_bHover) RedrawFrame();
}

template <class Base>
void CExtED<Base>::PrintInto(UINT message, HDC hdc, LPARAM flags) {
  const HWND self = this->m_hWnd;
  RECT window{};
  ::GetWindowRect(self, &window);
  ::OffsetRect(&window, -window.left, -window.top);
  // The system control is asked for its client area only, since the border is painted below by
  // PaintNcFrame.
  const LPARAM clientFlags = (flags & ~static_cast<LPARAM>(PRF_CHECKVISIBLE | PRF_NONCLIENT)) | PRF_CLIENT | PRF_ERASEBKGND;
  // With the frame in the picture the client area stands where it does in the window. The
  // control may leave its own clipping on the DC: the DC's state is restored after it painted.
  const int saved = hdc != nullptr ? ::SaveDC(hdc) : 0;
  // For a window at (50, 40) whose client area starts at (52, 42), the origin moves by (2, 2).
  // RestoreDC undoes the shift before the frame and the children are drawn in window coordinates.
  if ((flags & PRF_NONCLIENT) != 0 && hdc != nullptr) {
    POINT client{0, 0};
    ::ClientToScreen(self, &client);
    RECT screen{};
    ::GetWindowRect(self, &screen);
    ::OffsetViewportOrgEx(hdc, client.x - screen.left, client.y - screen.top, nullptr);
  }
  Base::WindowProc(message, reinterpret_cast<WPARAM>(hdc), clientFlags);
  if (saved != 0) ::RestoreDC(hdc, saved);
  if (hdc == nullptr) return;
  CExtMemoryDC surface(CDC::FromHandle(hdc), &window, CExtMemoryDC::ToMemory | CExtMemoryDC::CopyTarget);
  if (flags & PRF_NONCLIENT) PaintNcFrame(surface);
  if (flags & PRF_CHILDREN) CExtPaintManager::ForwardPrintToChildren(self, message, surface.GetSafeHdc(), flags, true);
  surface.CopyBackAndDetach(true);
}

template <class Base>
LRESULT CExtED<Base>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND self = this->m_hWnd;
  switch (message) {
    case WM_SETCURSOR:
      if (HIWORD(lParam) == WM_MOUSEMOVE) {
        // The system may send this before the move it comes with is the current message: the
        // cursor's own position counts as well.
        const DWORD pos = ::GetMessagePos();
        // The signed macros matter on a monitor left of or above the primary one, where
        // coordinates are negative: LOWORD would turn -10 into 65526.
        const POINT pt{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
        POINT cursor{};
        RECT window{};
        ::GetWindowRect(self, &window);
        // Setting a timer with the same id replaces the running one, so repeated moves do not pile
        // up timers. The tick sent at once shows the hover without waiting the first 100 ms.
        if (::PtInRect(&window, pt) || (::GetCursorPos(&cursor) && ::PtInRect(&window, cursor))) {
          ::SetTimer(self, kHoverTimerId, kHoverTimerMs, nullptr);
          ::SendMessageW(self, WM_TIMER, kHoverTimerId, 0);
        }
      }
      break;
    case WM_TIMER:
      // Timers with other ids must reach the base class, as the system control may run its own.
      if (wParam != kHoverTimerId) break;
      OnHoverTimer();
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // The control handles the focus change first; the redraw then shows the frame and the cue
      // text for the new state.
      const LRESULT result = Base::WindowProc(message, wParam, lParam);
      RedrawFrame();
      return result;
    }
    // The base class is not called from here, or the system border would appear. The update region
    // in wParam is ignored and the whole frame is painted.
    case WM_NCPAINT: {
      HDC dc = ::GetWindowDC(self);
      if (dc != nullptr) {
        PaintNcFrame(*CDC::FromHandle(dc));
        ::ReleaseDC(self, dc);
      }
      return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT:
      PrintInto(message, reinterpret_cast<HDC>(wParam), lParam);
      return 1;
    default: break;
  }
  return Base::WindowProc(message, wParam, lParam);
}

// The template's members are defined in this source file, so a CExtED over another base needs its
// own line here or it will not link.
template class CExtED<CExtEditBase>;
