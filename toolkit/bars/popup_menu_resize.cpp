// The menu window's own procedure and show: the private message that starts
// the resize loop, the shadow window going first on destruction, the start of the show
// animation with the site's animating menu, the layout after a resize, and the resize loop
// itself (a resizable menu dragged by its bottom strip, clamped to its minimum and maximum
// sizes, vertically only with 0x8000000).
#include <algorithm>

#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"

LRESULT CExtPopupMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMsgStartResize) {
    m_nResizing |= 0x01;
    // The casts to short keep the sign of the packed screen coordinates, which are negative on a
    // monitor left of or above the primary one: a low word of 0xFF9C is -100, not 65436.
    RunResizeLoop(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)),
                  (m_dwTrackFlags & kTrackHeightOnly) != 0);
    return 0;
  }
  if (message == WM_DESTROY || message == WM_NCDESTROY) {
    m_stateFlags &= static_cast<BYTE>(~kMenuDelayedClose);
    if (::IsWindow(m_shadowWindow.GetSafeHwnd())) m_shadowWindow.DestroyWindow();
    // The edits are children: they go with the window and delete themselves.
    if (message == WM_DESTROY)
      for (INT_PTR i = 0; i < m_items.GetSize(); ++i) m_items[i].m_pEditWnd = nullptr;
  }
  return CExtPopupBaseWnd::WindowProc(message, wParam, lParam);
}

void CExtPopupMenuWnd::StartAnimation() {
  if (IsDisplayOnly()) return;
  // The handle is kept in a local variable because the window may be gone when the base class call
  // returns. The site is told about an animating menu only if the window is still there and the
  // animation has not already finished.
  HWND window = GetSafeHwnd();
  m_nMouseIndex = -1;
  HideOwnTip(false);
  CExtPopupBaseWnd::StartAnimation();
  if (!::IsWindow(window)) return;
  MenuSite().SetAnimatingMenu(IsAnimationDone() ? nullptr : this);
}

void CExtPopupMenuWnd::OnResized(int, int) {
  // The scroll position is read before the new layout and put back afterwards within the new
  // limits, so that resizing keeps the user's place.
  const int offset = m_nScrollOffset;
  UpdateItemsLayout();
  RECT B{};
  GetBorderInsets(&B);
  const int area = extpopup::Height(m_rcMenuArea);
  if (m_contentHeight + B.top + B.bottom > area) m_stateFlags |= kMenuScrollMode;
  else m_stateFlags &= static_cast<BYTE>(~kMenuScrollMode);
  // Offsets are zero at the top and negative further down. If a taller menu raises the last
  // position from -80 to -50, an old offset of -80 becomes -50.
  m_nScrollOffset = std::max(GetLastScrollPosition(), std::min(0, offset));
  LayoutButtonAreas();
}

// Runs its own message loop until a button is released, a key is pressed or the window goes away.
// The point x, y is the cursor position at the start of the drag in screen coordinates.
void CExtPopupMenuWnd::RunResizeLoop(int x, int y, bool verticalOnly) {
  HWND window = GetSafeHwnd();
  if (!::IsWindow(window)) {
    m_nResizing = 0;
    return;
  }
  DismissOtherSubmenus(-1);
  // Closing the sub-menus can take this window with it, so the handle is tested before capture and
  // measuring.
  if (!::IsWindow(window)) return;
  TakeSiteCapture();
  const SIZE minimum = GetMinSize(), maximum = GetMaxSize();
  RECT start{};
  ::GetWindowRect(window, &start);
  const int W0 = extpopup::Width(start), H0 = extpopup::Height(start);
  const RECT area0 = m_rcMenuArea;
  int width = W0, height = H0;
  ::SetCapture(window);
  while (::IsWindow(window) && IsResizing()) {
    ::WaitMessage();
    MSG msg;
    // Messages are only looked at here, so that those not handled in the switch stay queued for
    // PumpMessage to dispatch normally.
    while (::IsWindow(window) && IsResizing() && ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      switch (msg.message) {
        case WM_NCLBUTTONUP: case WM_NCRBUTTONUP: case WM_NCMBUTTONUP: case WM_KEYDOWN:
        case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
          ::PeekMessageW(&msg, nullptr, msg.message, msg.message, PM_REMOVE);
          m_nResizing &= static_cast<BYTE>(~0x01);
          continue;
        case WM_ACTIVATEAPP: case WM_CANCELMODE:
          m_nResizing &= static_cast<BYTE>(~0x01);
          continue;
        case WM_MOUSEMOVE: {
          ::PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
          POINT cursor{};
          ::GetCursorPos(&cursor);
          const int dx = verticalOnly ? 0 : cursor.x - x;
          const int dy = cursor.y - y;
          // Sizes are derived from the starting size and the total cursor movement, so rounding or
          // clamping never accumulates. With W0 = 200, x = 500 and the cursor at 530 the width is
          // 230, or 220 if that is the maximum.
          const int newWidth = std::min<int>(std::max<int>(W0 + dx, minimum.cx), maximum.cx);
          const int newHeight = std::min<int>(std::max<int>(H0 + dy, minimum.cy), maximum.cy);
          if (newWidth == width && newHeight == height) continue;
          const int grewX = newWidth - width, grewY = newHeight - height;
          width = newWidth;
          height = newHeight;
          // The area is rebuilt from its starting value, matching the size computed from W0 and
          // H0, and must be set before OnResized, which measures the content against it.
          m_rcMenuArea = area0;
          m_rcMenuArea.right += width - W0;
          m_rcMenuArea.bottom += height - H0;
          OnResized(grewX, grewY);
          const bool shadowWindow = ::IsWindow(m_shadowWindow.GetSafeHwnd()) != FALSE;
          // The shadow window was made for the old size, so it is removed before the menu changes
          // and created again afterwards.
          if (shadowWindow) m_shadowWindow.DestroyWindow();
          ::SetWindowPos(window, nullptr, 0, 0, width, height,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
          if (shadowWindow || UsesShadowWindow())
            if (CExtPaintManager* pm = extpopup::CurrentManager()) m_shadowWindow.Create(window, pm->GetPopupShadowDepth());
          m_shadowBody.Release();
          UpdateItemsLayout();
          LayoutButtonAreas();
          ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
          CExtPaintManager::FlushWindowPaintMessages(nullptr, true, true, true);
          continue;
        }
        default:
          // PumpMessage returns false on WM_QUIT, which it has then taken from the queue. Posting
          // it again lets the outer message loop end as well.
          if (!AfxGetThread()->PumpMessage()) {
            m_nResizing &= static_cast<BYTE>(~0x01);
            ::PostQuitMessage(0);
          }
          continue;
      }
    }
  }
  m_nResizing &= static_cast<BYTE>(~0x01);
  // Capture is released only if this window still holds it, so that another window's capture is
  // not taken away.
  if (::GetCapture() == window) ::ReleaseCapture();
}
