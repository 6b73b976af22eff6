// Where a popup menu appears: preparing and showing it (CreateAndPlace, CreateWindowAndShow),
// the window rectangle beside its opener within the monitor's work area, with the flips away
// from the edges, scrolling for a menu taller than the area and the region of a menu drawn as
// one shape with its opener, and the rectangles of the scroll, expand and strip buttons.
#include <algorithm>

#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/sound_player.h"
#include "toolkit/bars/tool_control_bar.h"

using extpopup::Width;
using extpopup::Height;

// ---- Preparing and showing ----

bool CExtPopupMenuWnd::CreateAndPlace(UINT flags, int x, int y, const RECT* exclude, UINT cookie,
                                      TrackedAreaCallback callback, bool cookieValid) {
  m_nDone &= static_cast<BYTE>(~0x01);
  CExtPaintManager::FlushWindowPaintMessages(nullptr, true, true, true);
  POINT cursor{};
  ::GetCursorPos(&cursor);
  m_ptCreationCursor = m_ptCreationCursorCopy = cursor;
  // For a top-level menu, a button already down at creation is recorded with the cursor position.
  // A sub-menu records no button, whatever the mouse is doing.
  if (IsTopLevel()) {
    const bool down = ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0;
    m_nButtonDownAtCreation = down ? 0x01 : 0;
    if (down) m_ptCursorAtCreation = cursor;
  } else {
    m_nButtonDownAtCreation = 0;
  }
  if ((flags & kTrackShowAll) || !g_bMenuExpanding) flags |= kTrackShowAll;
  // The object can be shown again while its window still exists. The old window goes first,
  // because CreateWindowAndShow creates a new one on the same object.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
  const bool displayOnly = (flags & kTrackDisplayOnly) != 0 || IsDisplayOnly();
  if (!displayOnly) {
    HWND owner = m_hWndCmdReceiver;
    // Sends one prepare message to the command receiver and returns false only when the receiver
    // sets kCancel. A receiver that is no longer a window counts as consent. With kChanged the
    // items were altered, so layout and command states are rebuilt before anything is measured.
    auto prepare = [&](UINT message) {
      if (!::IsWindow(owner)) return true;
      MsgPrepareMenuData_t data;
      data.m_pPopup = this;
      if (message == g_nMsgPrepareOneMenuLevel) data.m_flags |= MsgPrepareMenuData_t::kOneLevel;
      ::SendMessageW(owner, message, reinterpret_cast<WPARAM>(&data), reinterpret_cast<LPARAM>(this));
      if (data.m_flags & MsgPrepareMenuData_t::kCancel) return false;
      if (data.m_flags & MsgPrepareMenuData_t::kChanged) {
        UpdateItemsLayout();
        UpdateEntriesCmdUI();
      }
      return true;
    };
    // g_nMsgPrepareMenu goes out for a menu without a parent or for the site's root menu, while
    // the one-level message follows for every menu that is not display-only. A cancel of either
    // one ends the call before a window exists.
    if ((m_pWndParentMenu == nullptr || MenuSite().RootMenu() == this) && !prepare(g_nMsgPrepareMenu)) return false;
    if (!prepare(g_nMsgPrepareOneMenuLevel)) return false;
    UpdateSystemCommandItems();
  }
  // These bits are read before ResetTrackingState and put back after it, so that the top-level
  // mark, the hidden-items mark and the held track flags outlast the reset. New state to be kept
  // across a show needs the same treatment.
  const BYTE topLevel = m_stateFlags & kMenuTopLevel;
  const BYTE hidden = m_stateFlags & kMenuItemsHidden;
  const UINT heldBits = m_dwTrackFlags & kTrackHeldBits;
  ResetTrackingState();
  m_stateFlags |= topLevel | hidden;
  m_dwTrackFlags = flags | heldBits;
  m_cookie = cookie;
  m_pfnTrackedArea = callback;
  m_cookieValid = cookieValid ? 1 : 0;
  // Expanded state.
  const bool showAll = (flags & kTrackShowAll) != 0;
  // A sub-menu opens expanded when its parent is expanded, even if kTrackShowAll is not set. The
  // layout is then run again only if items had been hidden, as otherwise nothing in it changes.
  const bool parentExpanded = m_pWndParentMenu != nullptr && (m_pWndParentMenu->m_stateFlags & kMenuExpanded);
  if (IsTopLevel() || parentExpanded) {
    if (IsTopLevel() && !showAll) UpdateItemsLayout();
    if (showAll || parentExpanded) {
      const bool hadHidden = (m_stateFlags & kMenuItemsHidden) != 0;
      m_stateFlags |= kMenuExpanded;
      if (hadHidden) {
        m_stateFlags &= static_cast<BYTE>(~kMenuItemsHidden);
        UpdateItemsLayout();
      }
    }
  }
  // Track point and exclude rectangle.
  m_ptTrack = m_ptTrackRequested = POINT{x, y};
  // A coordinate below -32000 in either x or y asks for the cursor position instead, unless
  // kTrackFadeOut is set. The requested point is overwritten too, since UpdatePlacement starts
  // from it.
  if ((x < -32000 || y < -32000) && !(flags & kTrackFadeOut)) {
    if (!::GetCursorPos(&m_ptTrack)) return false;
    m_ptTrackRequested = m_ptTrack;
  }
  if (exclude != nullptr) {
    m_rcExclude = *exclude;
    m_placementFlags |= kPlacementExcludeGiven;
  } else {
    // Without an opener a small square around the point serves as one: the point (100, 200) gives
    // left 97, top 197, right 103, bottom 203. The cleared kPlacementExcludeGiven bit tells
    // CalcPlacement that it is not a real opener.
    m_rcExclude = RECT{m_ptTrack.x - 3, m_ptTrack.y - 3, m_ptTrack.x + 3, m_ptTrack.y + 3};
    m_placementFlags &= static_cast<BYTE>(~kPlacementExcludeGiven);
  }
  // Joining needs an opener, so the bit is cleared first and set again only with an exclude
  // rectangle, either by kTrackCombine directly or by kTrackCombineByTheme when the paint manager
  // agrees.
  m_placementFlags &= static_cast<BYTE>(~kPlacementJoined);
  if (exclude != nullptr) {
    const UINT combine = flags & kTrackCombineMask;
    CExtPaintManager* pm = extpopup::CurrentManager();
    if (combine == kTrackCombine ||
        (combine == kTrackCombineByTheme && pm != nullptr &&
         pm->IsMenuCombinedWithOwner(m_cookieValid ? PaintQueryTrackCookie() : nullptr)))
      m_placementFlags |= kPlacementJoined;
  }
  // Only the track point is computed here, as there is no window to move yet. CreateWindowAndShow
  // reads that point through CalcPlacement, so this call must come first.
  UpdatePlacement(false);
  if (!CreateWindowAndShow(CWnd::FromHandle(m_hWndCmdReceiver))) return false;
  if (flags & kTrackSelectFirst) {
    // Nothing is current yet, so the next focus item is the first selectable one.
    SelectItem(FindNextFocusItem(-102), false, false, true, false);
    // Selecting an item can end in the menu being closed, so the handle is tested again before it
    // is used. The same test follows the animation start and the paint flushes below.
    if (!::IsWindow(GetSafeHwnd())) return false;
  }
  m_animationKind = ShowAnimationKind(displayOnly);
  m_endOfAnimationSound = CExtSoundPlayer::kSoundMenuPopup;
  StartAnimation();
  if (!::IsWindow(GetSafeHwnd())) return false;
  ApplyWindowRegion();
  const bool layered = (::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
  // A layered window is shown at alpha 1, painted while practically invisible, and raised to 255
  // only after the flush, so that the user sees it complete in one step. Showing it at full alpha
  // first would expose the unpainted state.
  if (layered) {
    ::SetLayeredWindowAttributes(m_hWnd, 0, 1, LWA_ALPHA);
  } else {
    CExtPaintManager::FlushWindowPaintMessages(nullptr, true, true, true);
  }
  // The screen under the menu has to be saved before SetWindowPos shows the window, because
  // afterwards the menu itself covers those pixels.
  if (ScreenUnreadableThroughWindows()) SaveScreenUnder();
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Painted at once, before the thread reads its next window-system event: a display that shows
  // the window's own pixels (Wine's) would otherwise show them unpainted, black, until then.
  if (!layered) ::UpdateWindow(m_hWnd);
  CExtPaintManager::FlushWindowPaintMessages(nullptr, true, true, true);
  if (layered && ::IsWindow(GetSafeHwnd())) ::SetLayeredWindowAttributes(m_hWnd, 0, 255, LWA_ALPHA);
  if (!::IsWindow(GetSafeHwnd())) return false;
  if (!displayOnly) TakeSiteCapture();
  // The timer is started only for a top-level menu that still hides items and is not expanded. A
  // delay of zero or less turns automatic expanding off.
  if (IsTopLevel() && (m_stateFlags & kMenuItemsHidden) && !(m_stateFlags & kMenuExpanded) && g_nAutoExpandDelay > 0)
    SetTimer(kTimerAutoExpand, g_nAutoExpandDelay, nullptr);
  return true;
}

// Measures the menu, creates its window at the resulting rectangle and lays out its buttons and
// edits. The window is created without WS_VISIBLE, and CreateAndPlace shows it later. False means
// that CalcPlacement found no rectangle or that creation failed.
bool CExtPopupMenuWnd::CreateWindowAndShow(CWnd* parent) {
  int edit = -1;
  for (int i = 0; i < ItemCount() && edit < 0; ++i)
    if (m_items[i].m_pEditText != nullptr) edit = i;
  if (edit >= 0) {
    m_items[edit].m_pEditWnd = nullptr;
    UpdateItemsLayout();
  } else if (IsToolLayout()) {
    UpdateItemsLayout();
  }
  // CalcPlacement also sets m_rcMenuArea, m_rgnWnd and possibly the scroll mode, which the button
  // layout and the window region depend on. An empty rectangle means no placement was reached, and
  // no window is made.
  RECT rc{};
  CalcPlacement(&rc);
  if (::IsRectEmpty(&rc)) return false;
  LPCTSTR className =
      AfxRegisterWndClass(0x4803, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE), nullptr);
  HWND parentWindow = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
  if (::IsWindow(parentWindow))
    ::SendMessageW(parentWindow, g_nMsgPrepareDesktopBk, reinterpret_cast<WPARAM>(this), 0);
  const bool displayOnly = IsDisplayOnly();
  // A show animation starts from the screen read through the window's dc, which a layered window
  // does not give: only a plain show is made through the layered alpha.
  int kind = ShowAnimationKind(displayOnly);
  QueryAnimationKind(kind);
  const bool layeredShow =
      g_PaintManagerHolder.m_layeredWindowsUsable && (kind == kAnimNone || kind == kAnimFinalFrame);
  DWORD exStyle = 0;
  if (!displayOnly) {
    exStyle = WS_EX_TOPMOST;
    if (IsFadeOutOn() || layeredShow) exStyle |= WS_EX_LAYERED;
    // The menu's own windows (its in-place edits) choose their layout themselves.
    if (g_PaintManagerHolder.m_layeredWindowsUsable) exStyle |= WS_EX_NOINHERITLAYOUT;
  }
  if (!CreateEx(exStyle, className, nullptr, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rc.left, rc.top, Width(rc),
                Height(rc), parentWindow, nullptr))
    return false;
  // In a mirrored window client x runs from the right edge, while the menu's rectangles are
  // measured from the left. The style is therefore taken off, and SWP_FRAMECHANGED makes the
  // window take up the change.
  if (::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) {
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & ~WS_EX_LAYOUTRTL);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  // Alpha 0 keeps a layered window invisible until CreateAndPlace raises it, even if something
  // shows it earlier.
  if (exStyle & WS_EX_LAYERED) ::SetLayeredWindowAttributes(m_hWnd, 0, 0, LWA_ALPHA);
  if (IsResizable()) UpdateItemsLayout();
  // Needs the m_rcMenuArea that CalcPlacement left behind, and the item layout in its final state,
  // so it runs after both.
  LayoutButtonAreas();
  if (!IsHelpMode()) ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
  CreateInplaceEdits();
  return true;
}

// Display-only menus and those with kTrackNoAnimation get kAnimNone. For the others kAnimNone is
// turned into kAnimFinalFrame, which is also the result while a tool bar is tracking menus,
// whatever the default kind is.
int CExtPopupMenuWnd::ShowAnimationKind(bool displayOnly) const {
  if ((m_dwTrackFlags & kTrackNoAnimation) || displayOnly) return kAnimNone;
  const int kind = CExtToolControlBar::g_bMenuTracking ? kAnimNone : g_defaultAnimationKind;
  return kind == kAnimNone ? kAnimFinalFrame : kind;
}

// Turns the requested point into the menu's top-left corner according to the alignment. It starts
// from m_ptTrackRequested each time, because cases 2 and 5 subtract from the point and repeated
// calls would otherwise drift. With move set, an existing window is moved and sized as well.
void CExtPopupMenuWnd::UpdatePlacement(bool move) {
  m_ptTrack = m_ptTrackRequested;
  SIZE size{};
  CalcMenuSize(&size);
  if (m_placementFlags & kPlacementExcludeGiven) {
    CExtPopupMenuWnd* root = RootOfChain();
    // In a right-to-left chain whose root opens below or above its opener, the sub-menus are
    // turned to open on the left side, alignment 3.
    if (root != nullptr && root != this && LayoutIsRtl()) {
      const UINT rootAlign = root->m_dwTrackFlags & kTrackAlignMask;
      if (rootAlign == 4 || rootAlign == 6) m_dwTrackFlags = (m_dwTrackFlags & ~kTrackAlignMask) | 3;
    }
  }
  // Without an opener the rectangle around the point stands in for it.
  const RECT& E = m_rcExclude;
  // Cases 1, 3, 4 and 6 put the menu right of, left of, below and above the opener; 2 and 5 centre
  // it on the point. In case 3 an opener at left 300 and a menu 120 wide give x = 180.
  switch (m_dwTrackFlags & kTrackAlignMask) {
    case 1: m_ptTrack = POINT{E.right, E.top}; break;
    case 2: m_ptTrack.x -= size.cx / 2; break;
    case 3: m_ptTrack = POINT{E.left - size.cx, E.top}; break;
    case 4: m_ptTrack = POINT{E.left, E.bottom}; break;
    case 5: m_ptTrack.y -= size.cy / 2; break;
    case 6: m_ptTrack = POINT{E.left, E.top - size.cy}; break;
    default: break;
  }
  if (!move || !::IsWindow(GetSafeHwnd())) return;
  RECT rc{};
  CalcPlacement(&rc);
  if (::IsRectEmpty(&rc)) return;
  SetWindowPos(nullptr, rc.left, rc.top, Width(rc), Height(rc), SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- The window rectangle ----

void CExtPopupMenuWnd::CalcPlacement(RECT* out) {
  ::SetRectEmpty(out);
  // A pass starts over when the alignment changes from below to above or when the join is given
  // up, since both change the starting values. If no pass settles, the output stays empty and the
  // callers treat that as no placement.
  for (int attempt = 0; attempt < 4; ++attempt) {
    m_joinSide = 0;
    const RECT& E = m_rcExclude;
    const bool given = (m_placementFlags & kPlacementExcludeGiven) != 0;
    CExtPaintManager::MonitorRects monitor;
    // The monitor is taken from the opener if there is one, then from the parent menu's window,
    // and last from the track point, so that a menu stays on the screen of what opened it.
    if (given) CExtPaintManager::GetMonitorRectsFromRect(monitor, E);
    else if (m_pWndParentMenu != nullptr && ::IsWindow(m_pWndParentMenu->GetSafeHwnd()))
      CExtPaintManager::GetMonitorRectsFromHwnd(monitor, m_pWndParentMenu->m_hWnd);
    else CExtPaintManager::GetMonitorRectsFromPoint(monitor, m_ptTrack);
    RECT M = g_bUseWorkArea ? monitor.m_rcWorkArea : monitor.m_rcMonitor;
    const int S = ShadowSize();
    RECT B{};
    GetBorderInsets(&B);
    SIZE size{};
    CalcMenuSize(&size);
    if (HasTearOffStrip()) size.cy += GetTearOffStripHeight();
    bool joined = (m_placementFlags & kPlacementJoined) != 0;
    const bool submenu = m_pWndParentMenu != nullptr;
    const bool rtl = LayoutIsRtl();
    // A sub-menu follows its parent's side.
    if ((m_dwTrackFlags & kTrackAlignMask) == 0 && !joined && submenu && ::IsWindow(m_pWndParentMenu->GetSafeHwnd())) {
      const UINT parentFlags = m_pWndParentMenu->m_dwTrackFlags;
      if ((parentFlags & kTrackAlignMask) != 0) {
        const UINT keep = kTrackAlignMask | kTrackHeldBits | 0xC000000;
        m_dwTrackFlags = (parentFlags & ~keep) | (m_dwTrackFlags & keep);
      } else if (CExtPopupMenuWnd* grand = m_pWndParentMenu->m_pWndParentMenu;
                 grand != nullptr && ::IsWindow(grand->GetSafeHwnd())) {
        RECT parentRect{}, grandRect{};
        ::GetWindowRect(m_pWndParentMenu->m_hWnd, &parentRect);
        ::GetWindowRect(grand->m_hWnd, &grandRect);
        // With no alignment on the parent either, the direction is read off the screen by
        // comparing centres. A parent spanning 100 to 300 (centre 200) beside a grandparent
        // spanning 290 to 500 (centre 395) lies to the left, so this menu also goes left.
        const bool leftOf = (parentRect.left + parentRect.right) / 2 < (grandRect.left + grandRect.right) / 2;
        m_dwTrackFlags = (m_dwTrackFlags & ~kTrackAlignMask) | (leftOf ? 3 : 1);
      }
    }
    const UINT align = m_dwTrackFlags & kTrackAlignMask;
    RECT R{m_ptTrack.x, m_ptTrack.y, m_ptTrack.x + size.cx, m_ptTrack.y + size.cy};
    // The joined shift makes menu and opener overlap by one pixel, so that their borders merge.
    // Above and to the left it also has to cross the shadow of S pixels at the menu's far edges:
    // with S = 4 and E.top = 100, R.bottom becomes 105 and the menu body ends at 101. The value is
    // used again below to recognise the touching side.
    int a = 0;
    if (joined) {
      switch (align) {
        case 4: a = 1; ::OffsetRect(&R, 0, -1); break;
        case 1: a = 1; ::OffsetRect(&R, -1, 0); break;
        case 6: a = -(S + 1); ::OffsetRect(&R, 0, S + 1); break;
        case 3:
          if (rtl && submenu) break;
          a = -(S + 1);
          ::OffsetRect(&R, S + 1, 0);
          break;
        default: break;
      }
    }
    // Right-to-left menus line up with the opener's right edge, with the shadow sticking out. For
    // an opener from 200 to 260, a width of 154 and S = 4, the shift is -90, giving 110 to 264 and
    // a body that ends at 260.
    if (rtl && (align == 4 || align == 6)) ::OffsetRect(&R, Width(E) - Width(R) + S, 0);
    // Vertical overflow.
    if (R.bottom > M.bottom) {
      // A menu that started level with the opener's top now ends near its bottom and grows
      // upwards. With E from 700 to 720, height 204, S = 4 and B.top = 2 the shift is -178, so R
      // runs from 522 to 726. If that still overflows, the menu is pushed up to the edge.
      if (given) ::OffsetRect(&R, 0, Height(E) - Height(R) + S + (joined ? 0 : B.top));
      if (R.bottom > M.bottom) {
        if (given) ::OffsetRect(&R, 0, M.bottom - R.bottom);
        else ::OffsetRect(&R, 0, -Height(R));
      }
    }
    if (R.top < M.top) ::OffsetRect(&R, 0, M.top - R.top);
    // Horizontal overflow: a sub-menu flips to the other side of its item first.
    if (R.right > M.right) {
      // The shift by both widths moves the menu from the opener's right side to its left. With E
      // from 600 to 700 and a menu 150 wide, 700 to 850 becomes 450 to 600. The left-edge case
      // below does the reverse.
      if (submenu && given) ::OffsetRect(&R, -(Width(R) + Width(E)), 0);
      if (R.right > M.right) {
        if (given) ::OffsetRect(&R, M.right - R.right, 0);
        else ::OffsetRect(&R, -Width(R), 0);
      }
    }
    if (R.left < M.left) {
      if (submenu && given) ::OffsetRect(&R, Width(R) + Width(E), 0);
      if (R.left < M.left) ::OffsetRect(&R, M.left - R.left, 0);
    }
    // Keep the menu off its opener.
    RECT overlap{};
    if ((given || joined) && (::IntersectRect(&overlap, &R, &E) || joined)) {
      if (align == 1 && M.right - E.right > Width(R)) {
        ::OffsetRect(&R, (E.right - a) - R.left, 0);
      } else if (align == 3 && E.left - M.left > Width(R)) {
        ::OffsetRect(&R, (E.left - a) - R.right, 0);
      } else if (align == 4) {
        // Too little room below, an exact fit included, turns the menu to open above. The track
        // point belongs to the old side, so UpdatePlacement has to recompute it before the next
        // pass builds R from it.
        if (M.bottom - E.bottom <= Height(R)) {
          if (::IsWindow(GetSafeHwnd())) ShowWindow(SW_HIDE);
          FreeCachedResources();
          m_dwTrackFlags = (m_dwTrackFlags & ~kTrackAlignMask) | 6;
          UpdatePlacement(false);
          continue;
        }
        ::OffsetRect(&R, 0, (E.bottom - a) - R.top);
      } else if (align == 6 && E.top - M.top > Height(R)) {
        ::OffsetRect(&R, 0, (E.top - a) - R.bottom);
      }
    }
    // Clamp into the monitor; a top-level menu that had to move leaves its opener.
    const RECT before = R;
    // The left and top tests come last, so a menu larger than the area keeps its top-left corner
    // visible and overflows at the right or bottom.
    if (R.right > M.right) ::OffsetRect(&R, M.right - R.right, 0);
    if (R.left < M.left) ::OffsetRect(&R, M.left - R.left, 0);
    if (R.bottom > M.bottom) ::OffsetRect(&R, 0, M.bottom - R.bottom);
    if (R.top < M.top) ::OffsetRect(&R, 0, M.top - R.top);
    if (IsTopLevel() && !::EqualRect(&before, &R)) {
      m_placementFlags &= static_cast<BYTE>(~(kPlacementExcludeGiven | kPlacementJoined));
      joined = false;
    }
    // The clamp has already put R.top at M.top, so cutting the bottom leaves exactly the area's
    // height. The scroll flag makes LayoutButtonAreas place the scroll buttons.
    if (Height(R) > Height(M)) {
      m_stateFlags |= kMenuScrollMode;
      R.bottom = M.bottom;
    }
    // A separate menu needs no region. Its area starts at the window's own corner and leaves out
    // the S pixels of shadow at the right and bottom.
    if (!joined) {
      m_rgnWnd.DeleteObject();
      m_rcMenuArea = RECT{0, 0, Width(R) - S, Height(R) - S};
      *out = R;
      return;
    }
    // Which side of the opener the menu touches.
    int side = 0;
    // Sides are 1 below the opener, 2 above, 3 left and 4 right. The tests use the same offset as
    // the shift above, and a later match replaces an earlier one.
    if (R.bottom == E.top - a) side = 2;
    if (R.top == E.bottom - a) side = 1;
    if (R.left == E.right - a) side = 4;
    if (R.right == E.left - a) side = 3;
    // The edge adjustments can pull the menu away from its opener. With no shared edge one outline
    // is impossible, so the next pass places it as a separate menu.
    if (side == 0) {
      m_placementFlags &= static_cast<BYTE>(~kPlacementJoined);
      continue;
    }
    m_joinSide = side;
    RECT ER{E.left, E.top, E.right + S, E.bottom + S};
    RECT W{};
    ::UnionRect(&W, &R, &ER);
    if (submenu) {
      if (side == 1 || side == 2) ER.right -= S;
      else ER.bottom -= S;
    }
    CRgn menuPart, openerPart;
    m_rgnWnd.DeleteObject();
    // Window regions are measured from the window's corner, hence the subtraction of W's origin.
    // CombineRgn needs an existing destination region, which the empty rectangle region provides.
    // Any failure falls back to a separate menu.
    const bool made = menuPart.CreateRectRgn(R.left - W.left, R.top - W.top, R.right - W.left, R.bottom - W.top) &&
                      openerPart.CreateRectRgn(ER.left - W.left, ER.top - W.top, ER.right - W.left,
                                               ER.bottom - W.top) &&
                      m_rgnWnd.CreateRectRgn(0, 0, 0, 0) &&
                      m_rgnWnd.CombineRgn(&menuPart, &openerPart, RGN_OR) != ERROR;
    if (!made) {
      m_rgnWnd.DeleteObject();
      m_placementFlags &= static_cast<BYTE>(~kPlacementJoined);
      continue;
    }
    // The window stays where region and menu area were measured from, so that the opener drawn
    // inside it lies exactly over the opener on the screen.
    m_rcMenuArea = RECT{R.left - W.left, R.top - W.top, R.right - W.left - S, R.bottom - W.top - S};
    *out = W;
    return;
  }
}

// ---- Button areas ----

void CExtPopupMenuWnd::LayoutButtonAreas() {
  const RECT& A = m_rcMenuArea;
  RECT B{};
  GetBorderInsets(&B);
  const int X = CheckMetric();
  const int T = HasTearOffStrip() ? GetTearOffStripHeight() : 0;
  const int L = m_nLeftBandWidth;
  const bool hidden = (m_stateFlags & kMenuItemsHidden) != 0;
  ::SetRectEmpty(&m_rcExpandButton);
  if (hidden) {
    m_rcExpandButton = RECT{A.left + B.left + L, A.bottom - B.bottom - X, A.right - B.right, A.bottom - B.bottom};
    ::OffsetRect(&m_rcExpandButton, 0, -1);
  }
  ::SetRectEmpty(&m_rcBottomButton1);
  ::SetRectEmpty(&m_rcBottomButton2);
  if (m_dwTrackFlags & kTrackFileMenu) {
    // The buttons are laid from right to left, each one moving strip.right for the next. With
    // A.right = 400 the strip ends at 393, a button of width 50 covers 343 to 393, and the next
    // one ends at 338.
    RECT strip{A.left, A.bottom - B.bottom + 3, A.right - 7, A.bottom - 3};
    auto place = [&](UINT flag, RECT& button) {
      if (!(m_dwTrackFlags & flag)) return;
      RibbonButtonQuery_t query;
      query.m_pPopup = this;
      query.m_button = flag;
      // The application may supply the width by handling the query; otherwise 50 is used.
      const int width = SendRibbonButtonQuery(query) ? query.m_nWidth : 50;
      button = RECT{strip.right - width, strip.top, strip.right, strip.bottom};
      strip.right = button.left - 5;
    };
    place(kTrackBottomButton1, m_rcBottomButton1);
    place(kTrackBottomButton2, m_rcBottomButton2);
  }
  ::SetRectEmpty(&m_rcScrollUp);
  ::SetRectEmpty(&m_rcScrollDown);
  if (m_stateFlags & kMenuScrollMode) {
    const int left = A.left + B.left + L + 1, right = A.right - B.right - 1;
    m_rcScrollUp = RECT{left, A.top + B.top + 1, right, A.top + B.top + 1 + X};
    // When the expand button is present it occupies the bottom X pixels, so the lower scroll
    // button moves up by that height.
    const int bottom = A.bottom - B.bottom - 1 - (hidden ? X : 0);
    m_rcScrollDown = RECT{left, bottom - X, right, bottom};
    ::OffsetRect(&m_rcScrollUp, 0, T);
    ::OffsetRect(&m_rcScrollDown, 0, T);
  }
  ::SetRectEmpty(&m_rcTearOffStrip);
  if (HasTearOffStrip())
    m_rcTearOffStrip = RECT{A.left + B.left + L + 1, A.top + B.top + 1, A.right - B.right - 1, A.top + B.top + 1 + T};
}

// Asks the command receiver first and then the window notified of closing, and stops at the first
// that sets kHandled. The answer is written into the caller's record, which works with a local
// variable because SendMessage returns only after the message was processed.
bool CExtPopupMenuWnd::SendRibbonButtonQuery(RibbonButtonQuery_t& record) {
  if (record.m_pPopup == nullptr) return false;
  for (HWND window : {record.m_pPopup->m_hWndCmdReceiver, record.m_pPopup->m_hWndNotifyMenuClosed}) {
    if (window == nullptr || !::IsWindow(window)) continue;
    ::SendMessageW(window, g_nMsgRibbonFileMenuButtonQuery, reinterpret_cast<WPARAM>(&record), 0);
    if (record.m_flags & RibbonButtonQuery_t::kHandled) return true;
  }
  return (record.m_flags & RibbonButtonQuery_t::kHandled) != 0;
}
