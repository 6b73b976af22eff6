// Expanding a collapsed menu: every rarely used item shown, the window grown in place, and the
// frames of its animation in which the rows newly shown grow to their full height.
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/sound_player.h"
#include "toolkit/paint/pm_stretch_mode.h"

using extpopup::Width;
using extpopup::Height;

void CExtPopupMenuWnd::ExpandMenu() {
  m_nPendingIndex = -1;
  HideOwnTip();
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
      if (::IntersectRect(&overlap, &topRect, &old)) ::UpdateWindow(top);
    }
    ReleaseRegionAndShadows();
    if (!CalcPlacement(&placed)) return;
    if (placed.top != old.top && placed.bottom != old.bottom && hadShadowWindow) m_shadowWindow.DestroyWindow();
    ApplyWindowRegion();
    m_endOfAnimationSound = CExtSoundPlayer::kSoundMenuExpand;
    m_animationKind = g_animateExpansion && g_bMenuExpandAnimation ? kAnimExpand : kAnimFinalFrame;
    StartAnimation();
    if (!::IsWindow(GetSafeHwnd())) return;
    if (m_animationKind == kAnimNone) {
      m_animationKind = kAnimFinalFrame;
      StartAnimation();
    }
    if ((m_stateFlags & kMenuScrollMode) || HasTearOffStrip()) LayoutButtonAreas();
    SetWindowPos(nullptr, placed.left, placed.top, Width(placed), Height(placed),
                 SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
  }
  if (::IsWindow(m_hWndCmdReceiver))
    ::SendMessageW(m_hWndCmdReceiver, g_nMsgNotifyMenuExpanded, 0, reinterpret_cast<LPARAM>(this));
}

void CExtPopupMenuWnd::DrawAnimationFrame(CDC& dc) {
  if (m_animationKind != kAnimExpand || !::IsWindow(GetSafeHwnd())) {
    CExtPopupBaseWnd::DrawAnimationFrame(dc);
    return;
  }
  RECT client{};
  GetClientRect(&client);
  const int W = Width(client), H = Height(client);
  CDC memory;
  if (W <= 0 || H <= 0 || !memory.CreateCompatibleDC(&dc)) return;
  if (m_bmpAfter.GetSafeHandle() == nullptr && !CreateAnimationImages(dc, memory, W, H)) return;
  CBitmap* old = memory.SelectObject(&m_bmpAfter);
  const int p = m_progress;
  const RECT M = m_rcMenuArea;
  const int saved = dc.SaveDC();
  DrawJoinedAreaAndClip(dc, memory, client, false);
  CArray<VisibleItemDefinition_t, VisibleItemDefinition_t&> items;
  CollectVisibleItems(nullptr, items);
  if (items.GetSize() == 0) {
    dc.SetStretchBltMode(extpaint::SkinStretchMode());
    dc.StretchBlt(M.left, M.top, Width(M), Height(M) * p / 100, &memory, M.left, M.top, Width(M), Height(M), SRCCOPY);
  } else {
    CArray<ExpandEffectRects_t, ExpandEffectRects_t&> rects;
    int y = M.top;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
      RECT from{M.left, items[i].m_rcItem.top, M.right, items[i].m_rcItem.bottom};
      if (i == 0) from.top = M.top;
      if (i + 1 == items.GetSize()) from.bottom = M.bottom;
      else from.bottom = items[i + 1].m_rcItem.top;
      int height = Height(from);
      if (items[i].m_rarelyUsed) height = height * p / 100;
      ExpandEffectRects_t pair(from, RECT{M.left, y, M.right, y + height});
      rects.Add(pair);
      y += height;
    }
    // Joined below its opener's top edge, the menu grows towards the opener.
    const int missing = M.bottom - y;
    for (INT_PTR i = 0; i < rects.GetSize(); ++i) {
      RECT to = rects[i].m_rcTo;
      if (IsJoined() && m_joinSide == 2) ::OffsetRect(&to, 0, missing);
      if (::IsRectEmpty(&to)) continue;
      const RECT& from = rects[i].m_rcFrom;
      if (g_stretchExpansionRows) {
        dc.SetStretchBltMode(extpaint::SkinStretchMode());
        dc.StretchBlt(to.left, to.top, Width(to), Height(to), &memory, from.left, from.top, Width(from), Height(from),
                      SRCCOPY);
      } else {
        dc.BitBlt(to.left, to.top, Width(to), Height(to), &memory, from.left, from.top, SRCCOPY);
      }
    }
  }
  dc.RestoreDC(saved);
  memory.SelectObject(old);
}
