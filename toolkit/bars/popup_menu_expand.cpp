// Expanding a collapsed menu: every rarely used item shown and the window grown in place, with
// the expansion animation of the popup base (the rows newly shown grow to their full height).
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/sound_player.h"

using extpopup::Width;
using extpopup::Height;

// Switches the menu to its expanded layout and reports this to the command receiver. The size is
// measured before and after kMenuExpanded is set: equal sizes need just a repaint, while a new
// size means a new placement, an animation and a resize. Nothing expands while an animation runs
// or while the menu's own tip stays up after the attempt to hide it.
void CExtPopupMenuWnd::ExpandMenu() {
  m_nPendingIndex = -1;
  HideOwnTip(false);
  if (!::IsWindow(GetSafeHwnd()) || !IsAnimationDone()) return;
  if (IsOwnTipShown()) return;
  const bool hadShadowWindow = ::IsWindow(m_shadowWindow.GetSafeHwnd()) != FALSE;
  SIZE before{}, after{};
  CalcMenuSize(&before);
  m_stateFlags |= kMenuExpanded;
  UpdateItemsLayout();
  LayoutButtonAreas();
  CalcMenuSize(&after);
  RECT old{};
  GetWindowRect(&old);
  RECT placed{};
  if (before.cx == after.cx && before.cy == after.cy) {
    Invalidate(FALSE);
    UpdateWindow();
  } else {
    SetWindowRgn(nullptr, FALSE);
    if (!hadShadowWindow) ShowWindow(SW_HIDE);
    if (HWND top = ::GetAncestor(m_hWnd, GA_ROOTOWNER); top != nullptr && top != m_hWnd) {
      RECT topRect{}, overlap{};
      ::GetWindowRect(top, &topRect);
      // The root owner paints at once if the old menu rectangle overlapped it, so its part of the
      // screen is current before the animation starts.
      if (::IntersectRect(&overlap, &topRect, &old)) ::UpdateWindow(top);
    }
    FreeCachedResources();
    CalcPlacement(&placed);
    if (::IsRectEmpty(&placed)) return;
    if (placed.top != old.top && placed.bottom != old.bottom && hadShadowWindow) m_shadowWindow.DestroyWindow();
    ApplyWindowRegion();
    m_endOfAnimationSound = CExtSoundPlayer::kSoundMenuExpand;
    m_animationKind = g_bMenuExpandAnimation ? kAnimExpand : kAnimFinalFrame;
    StartAnimation();
    if (!::IsWindow(GetSafeHwnd())) return;
    // kAnimNone after the start means that no animation is running, so the start is repeated with
    // the final frame.
    if (m_animationKind == kAnimNone) {
      m_animationKind = kAnimFinalFrame;
      StartAnimation();
    }
    if ((m_stateFlags & kMenuScrollMode) || HasTearOffStrip()) LayoutButtonAreas();
    SetWindowPos(nullptr, placed.left, placed.top, Width(placed), Height(placed),
                 SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
  }
  // Sent for both branches, so the receiver also hears of an expansion that left the size
  // unchanged.
  if (::IsWindow(m_hWndCmdReceiver))
    ::SendMessageW(m_hWndCmdReceiver, g_nMsgNotifyMenuExpanded, 0, reinterpret_cast<LPARAM>(this));
}
