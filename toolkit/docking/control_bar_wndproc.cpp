// The control bar's window procedure (messages handled before its message map), client painting
// and printing.
#include <algorithm>
#include <cstdlib>

#include "toolkit/bars/memory_dc.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/paint/paint_manager.h"

// Takes the control bar's messages ahead of CControlBar: a case that returns keeps the message to
// itself, and one that breaks passes it to the base class at the end. Moves, resizes and text
// changes set BarNcButtonsPending and may have the frame computed again. Printing builds the
// client area in a memory bitmap through PaintBarBackground() and DoPaint() before it reaches the
// target. ShowNcButtonTip() serves mouse moves over the frame, where it hit-tests the buttons
// itself.
LRESULT CExtControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Climbs from the parent to the nearest frame window and installs the dock bars there. With
      // no frame above the bar nothing is installed.
      if (!IsHosted() && !IsFixedMode()) {
        CWnd* parent = CWnd::FromHandle(::GetParent(m_hWnd));
        CFrameWnd* frame = nullptr;
        for (CWnd* window = parent; window != nullptr && window->m_hWnd != nullptr;
             window = CWnd::FromHandle(::GetParent(window->m_hWnd))) {
          if (window->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
            frame = static_cast<CFrameWnd*>(window);
            break;
          }
        }
        // A mini frame passes the job on to its own parent frame. That lookup can give null, hence
        // the second test.
        if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) frame = frame->GetParentFrame();
        if (frame != nullptr) InstallFrameDockBars(frame, CBRS_ALIGN_ANY, true);
      }
      break;
    case WM_DESTROY:
      RemoveAnimationClients(0, -1, false);
      m_nBarFlags |= BarCmdUIGuard;
      break;
    case WM_NCDESTROY:
      RemoveAnimationClients(0, -1, false);
      if (m_pDockContext != nullptr) {
        // Cleared before the dock context goes, so code run by the deletion finds no dock bar. The
        // context pointer is nulled afterwards so that the base class cannot reach the freed
        // object.
        m_pDockBar = nullptr;
        delete m_pDockContext;
        m_pDockContext = nullptr;
      }
      m_nBarFlags |= BarCmdUIGuard;
      DeleteNcButtons();
      break;
    case WM_SIZE:
    case WM_SHOWWINDOW:
      m_nBarFlags |= BarNcButtonsPending;
      OnTrackingStateChanged(this, TrackingSizeChange, true, true);
      break;
    case WM_SETFOCUS: {
      // The base class finishes its own focus handling first, because ::SetFocus() below sends
      // further focus messages nested inside this one.
      const LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
      if (IsBarAtMinimumSize()) MaximizeInRow();
      if (!IsFixedMode()) {
        HWND child = FirstChildWindow();
        if (child != nullptr && IsFocusChangingEnabled(this, child)) ::SetFocus(child);
      }
      return result;
    }
    case WM_SETTEXT: {
      m_nBarFlags |= BarNcButtonsPending;
      // The base class stores the new text first, so the frame is recalculated with it already in
      // place.
      const LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
      if (!IsFixedMode() && !IsKindOf(RUNTIME_CLASS(CExtDynControlBar)) && IsVisible()) RecalcNonClientFrame();
      return result;
    }
    case WM_CLOSE:
      // A bar window is hidden through its frame, never closed.
      m_nBarFlags |= BarCmdUIGuard;
      return 0;
    case WM_ERASEBKGND:
      // A nonzero result tells Windows the background is done, so nothing is erased unless the bar
      // asked for it.
      if (!(m_nBarFlags & BarEraseBackground)) return 1;
      CExtPaintManager::ExcludeChildWindowsFromClip(reinterpret_cast<HDC>(wParam), m_hWnd, nullptr, 0);
      break;
    case WM_WINDOWPOSCHANGING:
      m_nBarFlags |= BarNcButtonsPending;
      // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE even when the size stays the same.
      if (m_pDockBar != nullptr || IsHosted()) reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_FRAMECHANGED;
      break;
    case WM_WINDOWPOSCHANGED: {
      if (CExtPopupMenuTipWnd* tip = GetTipWindow()) tip->Hide();
      if (m_pDockBar != nullptr || IsHosted()) {
        if (!IsFixedMode()) SyncVisibilityWithContainer();
        m_nBarFlags |= BarNcButtonsPending;
        PostMessage(WM_NCPAINT);
        // A move made with SWP_NOSENDCHANGING skips WM_WINDOWPOSCHANGING, so the flag may be
        // absent and the frame is recalculated here instead.
        if (!(reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_FRAMECHANGED)) RecalcNonClientFrame();
        OnTrackingStateChanged(this, TrackingSizeChange, true, true);
      }
      break;
    }
    case WM_NCMOUSEMOVE:
      if (!IsBarInActiveWindow() || GetTipWindow() == nullptr) return 0;
      {
        POINT cursor{};
        if (!::GetCursorPos(&cursor)) return 0;
      }
      ShowNcButtonTip();
      break;
    case WM_TIMER:
      if (wParam == DelayedRedrawTimerId) {
        // One-shot timer: it repaints the bar with its frame and children at once, then stops
        // itself. Other timer ids are offered to the animation code before the base class.
        RedrawWindow(nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
        KillTimer(DelayedRedrawTimerId);
        return 0;
      }
      if (OnAnimationTimer(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_PRINT:
    case WM_PRINTCLIENT: {
      HDC hDC = reinterpret_cast<HDC>(wParam);
      // Nothing to print into.
      if (hDC == nullptr) return 1;
      const LPARAM flags = lParam;
      CRect window, clientInWindow;
      GetWindowRelativeRects(window, clientInWindow);
      // The printed client area is cut to the frame's: a bar client 300 wide in a frame client 280
      // wide prints 280. The top left corner stays put.
      if (IsFloating()) {
        if (CFrameWnd* frame = GetParentFrame()) {
          CRect frameClient;
          frame->GetClientRect(&frameClient);
          clientInWindow.right = clientInWindow.left + std::min(clientInWindow.Width(), frameClient.Width());
          clientInWindow.bottom = clientInWindow.top + std::min(clientInWindow.Height(), frameClient.Height());
        }
      }
      const CSize client = clientInWindow.Size();
      CDC* dc = CDC::FromHandle(hDC);

      if (flags & PRF_NONCLIENT) {
        // Window minus client area, so painting the frame cannot touch the client pixels. The clip
        // is dropped again afterwards, or the client part would be cut away.
        CRgn ring;
        if (ring.CreateRectRgnIndirect(&window)) {
          CRgn inner;
          inner.CreateRectRgnIndirect(&clientInWindow);
          ring.CombineRgn(&ring, &inner, RGN_DIFF);
          dc->SelectClipRgn(&ring);
        }
        PaintNonClientArea(*dc);
        dc->SelectClipRgn(nullptr);
      }
      if (flags & (PRF_CLIENT | PRF_ERASEBKGND)) {
        POINT oldOrigin{};
        const bool shifted = (flags & PRF_NONCLIENT) != 0;
        // With the frame printed too, the DC's origin is the window corner. A client area at (4,
        // 22) then needs the origin moved there, while a client-only print starts at (0, 0).
        if (shifted) ::OffsetViewportOrgEx(hDC, clientInWindow.left, clientInWindow.top, &oldOrigin);
        HDC screen = ::GetDC(nullptr);
        HDC memory = ::CreateCompatibleDC(screen);
        // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would
        // give a monochrome copy.
        HBITMAP bitmap = memory != nullptr ? ::CreateCompatibleBitmap(screen, client.cx, client.cy) : nullptr;
        if (memory != nullptr && bitmap != nullptr) {
          HGDIOBJ old = ::SelectObject(memory, bitmap);
          CDC* memoryDC = CDC::FromHandle(memory);
          // DoPaint() returns early when a fitted child covers the client area, so the background
          // goes in first; otherwise undefined bitmap contents would be copied out.
          PaintBarBackground(*memoryDC);
          DoPaint(memoryDC);
          ::BitBlt(hDC, 0, 0, client.cx, client.cy, memory, 0, 0, SRCCOPY);
          ::SelectObject(memory, old);
        }
        if (bitmap != nullptr) ::DeleteObject(bitmap);
        if (memory != nullptr) ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
        if (shifted) ::SetViewportOrgEx(hDC, oldOrigin.x, oldOrigin.y, nullptr);
      }
      // Children come last, after the origin is restored, so that the bar's background does not
      // cover them.
      if (flags & PRF_CHILDREN) CExtPaintManager::ForwardPrintToChildren(m_hWnd, message, hDC, flags, true);
      return 1;
    }
    default:
      break;
  }
  return CControlBar::WindowProc(message, wParam, lParam);
}

void CExtControlBar::ShowNcButtonTip() {
  POINT cursor{};
  if (!::GetCursorPos(&cursor)) return;
  CExtBarNcAreaButton* button = nullptr;
  NcButtonsHitTest(cursor, &button);
  if (button == nullptr) return;
  // A floating bar's buttons live in its frame's caption.
  CRect window;
  // OnToolHitTest() takes coordinates relative to this window: a cursor at 510 with the window at
  // 500 is passed as 10. The button's rectangle is shifted back to the screen for the tip.
  button->GetPaintingWindow()->GetWindowRect(&window);
  TOOLINFO info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hinst = AfxGetInstanceHandle();
  const INT_PTR hit = button->OnToolHitTest(POINT{cursor.x - window.left, cursor.y - window.top}, &info);
  // LPSTR_TEXTCALLBACKW is a marker value and not a pointer to text, so it must be neither read
  // nor freed.
  const bool ownText = info.lpszText != nullptr && info.lpszText != LPSTR_TEXTCALLBACKW;
  if (hit > 0 && ownText && info.lpszText[0] != L'\0') {
    CRect rect(button->m_rc);
    rect.OffsetRect(window.left, window.top);
    ShowBarTip(GetTipWindow(), rect, info.lpszText, 0, 0);
  }
  // The hit test hands over allocated text, which is freed here even when no tip was shown.
  if (ownText) std::free(info.lpszText);
}

void CExtControlBar::DoPaint(CDC* pDC) {
  if (pDC == nullptr) return;
  // A visible child that exactly fills the client area leaves nothing to paint.
  if ((m_nTrackingFlags & TrackFitChild) && !IsFixedMode()) {
    HWND child = FirstChildWindow();
    if (child != nullptr && ::IsWindowVisible(child)) {
      CRect childRect;
      ::GetWindowRect(child, &childRect);
      ScreenToClient(&childRect);
      CRect client;
      GetClientRect(&client);
      if (childRect == client) return;
    }
  }
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty() || !pDC->RectVisible(&client)) return;
  CExtPaintManager::ExcludeChildWindowsFromClip(pDC->m_hDC, m_hWnd, nullptr, 0);
  CExtMemoryDC memory(pDC, &client, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
  // If no memory DC could be made, the bar is painted straight to the target.
  CDC& target = memory.GetSafeHdc() != nullptr ? static_cast<CDC&>(memory) : *pDC;
  PaintBarBackground(target);
  if (CExtPaintManager* manager = BridgedManager()) manager->ReleasePaintCacheFor(this, 0);
  memory.CopyBackAndDetach(true);
}
