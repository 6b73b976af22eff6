/*
 * Shows a small topmost tip beside a target rectangle, as a balloon with a pointer or as a plain
 * rectangle, and hides it again once the pointer or the input moves on. ShowAt sets the anchor,
 * has CalcRegion measure the text and choose the flips, places the window, then shows it at once
 * or leaves that to a timer that calls ShowNow. DoPaint reads the same flip bits and insets, so
 * layout and painting must change together. Hide stops the timers and clears the target, which
 * lets the next ShowAt start afresh. Live tips are linked in one list, through which layered
 * opacity is reapplied.
 */
#include "toolkit/bars/popup_tip_wnd.h"

#include <algorithm>

#include "resources/toolkit/popup_ids.h"
#include "toolkit/bars/popup_dib.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/richcontent/rich_draw_text.h"

IMPLEMENT_DYNCREATE(CExtPopupMenuTipWnd, CExtPopupBaseWnd)

BEGIN_MESSAGE_MAP(CExtPopupMenuTipWnd, CExtPopupBaseWnd)
  ON_WM_TIMER()
  ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

bool CExtPopupMenuTipWnd::g_tipsEnabled = true;
// Chooses the area MonitorAreaFor returns; the flip tests in CalcRegion and the last clamp in
// ShowAt use the work area either way.
bool CExtPopupMenuTipWnd::g_useWorkArea = true;

using extpopup::AsyncHeld;
using extpopup::Height;
using extpopup::Width;

namespace {

// Head of the process-wide list of tips (newest first).
CExtPopupMenuTipWnd* g_tipListHead = nullptr;

// Period in milliseconds of both polling timers, so a tip can outlast the pointer's leaving or a
// button press by about a fifth of a second.
constexpr UINT kTipTimerMs = 200;
constexpr UINT kShowFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW |
                            SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;

// The rectangle shapes (3 to 6) get a shadow window; balloons and unknown shapes none.
bool HasShadowedShape(int shape) {
  return shape >= CExtPopupMenuTipWnd::kShapeBelowIcon && shape <= CExtPopupMenuTipWnd::kShapeAbove;
}

}  // namespace

CExtPopupMenuTipWnd::CExtPopupMenuTipWnd() {
  m_stateBits |= kStateAnimationDone;
  m_animationKind = kAnimNone;
  const BYTE* data = nullptr;
  UINT size = 0;
  if (extbars::FindPopupPicture(IDR_POPUP_TIP_ICON, &data, &size) && m_icon.GetNormalBitmap().LoadFromMemory(data, size, true, false, false))
    m_icon.OnIconChanged();
  // Pushed at the head without a lock, so tips have to be created and destroyed on one thread.
  m_pNextTip = g_tipListHead;
  g_tipListHead = this;
}

CExtPopupMenuTipWnd::~CExtPopupMenuTipWnd() {
  // Walks the links rather than the objects, so removing the head needs no special case.
  for (CExtPopupMenuTipWnd** link = &g_tipListHead; *link != nullptr; link = &(*link)->m_pNextTip) {
    if (*link == this) {
      *link = m_pNextTip;
      break;
    }
  }
  m_shadow.Release();
  if (GetSafeHwnd()) DestroyWindow();
}

// Null counts as empty text. Nothing is measured here: a tip already on screen keeps its size, and
// ShowAt returns early for an unchanged target, so Hide has to come between the two for new text
// to be laid out.
void CExtPopupMenuTipWnd::SetText(LPCWSTR text) {
  m_text = text ? text : L"";
  m_text.Trim();
}

void CExtPopupMenuTipWnd::SetShadowSize(int size) {
  if (size == m_shadowSize) return;
  // The cached shadow was made for the old size, so it is dropped and made again at the next
  // paint.
  m_shadow.Release();
  m_shadowSize = size;
}

int CExtPopupMenuTipWnd::ThemeShadowDepth() {
  CExtPaintManager* pm = BridgedManager();
  return pm ? pm->GetTipShadowDepth() : 0;
}

int CExtPopupMenuTipWnd::EffectiveShadowSize() {
  // With layered windows the shadow is a window of its own and takes no room here. Otherwise it is
  // painted inside the tip, which CalcRegion enlarges by this amount. A size of -1 takes the
  // theme's depth: with a theme depth of 4 the result is 4, and without a paint manager it is 0.
  if (m_shadowWindow.IsLayeredSupported()) return 0;
  return std::max(0, m_shadowSize == -1 ? ThemeShadowDepth() : m_shadowSize);
}

// Tries the tip's own font, then the paint manager's tip font, then its normal font; without a
// manager the stock GUI font serves. The handle still belongs to its source, so callers must not
// delete it. MeasureText and DoPaint both come here, which keeps the measured size equal to the
// drawn one.
HFONT CExtPopupMenuTipWnd::TextFont() {
  if (m_font.GetSafeHandle()) return static_cast<HFONT>(m_font.GetSafeHandle());
  CExtPaintManager* pm = BridgedManager();
  if (pm == nullptr) return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  if (CFont* font = pm->GetMenuTipFont(this, 0); font && font->GetSafeHandle())
    return static_cast<HFONT>(font->GetSafeHandle());
  return static_cast<HFONT>(pm->m_FontNormal.GetSafeHandle());
}

RECT CExtPopupMenuTipWnd::MeasureText(CDC& dc) {
  return CExtPaintManager::MeasureTextRect(dc, TextFont(), m_text, DT_LEFT | DT_TOP | DT_NOPREFIX, 0);
}

// The icon shapes with a blank icon are laid out and painted as text only, since CalcRegion and
// DoPaint both ask here before reserving room.
bool CExtPopupMenuTipWnd::HasIcon() const {
  return (m_shape == kShapeBalloonIcon || m_shape == kShapeBelowIcon || m_shape == kShapeAboveIcon) &&
         !m_icon.IsBlank();
}

bool CExtPopupMenuTipWnd::IsLayeredMode() const {
  const bool nt5 = g_PaintManagerHolder.HasOs(extpaint::OsNT5OrLater);
  const bool vistaComposed =
      g_PaintManagerHolder.HasOs(extpaint::OsNT6OrLater) && g_PaintManagerHolder.IsCompositionEnabled();
  // True when the tip needs an opacity of its own or the desktop is composed. At full alpha,
  // without the keep-transparent bit and without composition, it is false and the tip goes through
  // ShowNow instead.
  return (nt5 && (m_alpha != 255 || (m_fadeBits & kFadeKeepTransparent))) || vistaComposed;
}

// ---------------------------------------------------------------------------------------------
// Layout

HRGN CExtPopupMenuTipWnd::CalcRegion(CDC* dc, SIZE* size) {
  // Null for kShapeNone and unknown shapes, which makes ShowAt fail. Otherwise the caller owns the
  // region. m_ptAnchor must be set before the call, because the flip tests start from it.
  if (m_shape < kShapeBalloonIcon || m_shape > kShapeAbove) return nullptr;
  CClientDC screen(nullptr);
  RECT T = MeasureText(dc ? *dc : static_cast<CDC&>(screen));
  // The tip flips away from the edges of the work area of its parent window's monitor.
  CExtPaintManager::MonitorRects parentMonitor;
  CExtPaintManager::GetMonitorRectsFromHwnd(parentMonitor, m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr);
  const RECT area = parentMonitor.m_rcWorkArea;
  // Worked out anew on each call; ShowAt reads the bits to place the window and DoPaint to shift
  // the contents.
  m_flipBits = 0;
  HRGN region = nullptr;
  SIZE result{};
  if (IsBalloon()) {
    ::InflateRect(&T, m_balloonInsetX, m_balloonInsetY);
    if (m_shape == kShapeBalloonIcon && HasIcon()) {
      T.right += m_iconGap + m_iconCx;
      // Text shorter than the icon is given the icon's height: 14 high beside a 16 high icon
      // becomes 16.
      if (Height(T) < m_iconCy) T.bottom = T.top + m_iconCy;
    }
    const int W = Width(T), H = Height(T), pw = m_pointerCx, ph = m_pointerCy;
    // The tail's base lies 10 pixels inside the body, so that the union below has no gap between
    // them. It starts 12 pixels from the right edge, or from the left edge once flipped.
    POINT pointer[3] = {{W - 12, H - 10}, {W - 12, H + ph - 10}, {W - 12 - pw, H - 10}};
    if (m_ptAnchor.x - W < area.left) {
      m_flipBits |= kFlipLeft;
      pointer[0] = {12, H - 10};
      pointer[1] = {12, H + ph - 10};
      pointer[2] = {12 + pw, H - 10};
    }
    if (m_ptAnchor.y - 20 - H < area.top) {
      m_flipBits |= kFlipBelow;
      // Only the heights change, so a flip to the left made just above is kept and the two flips
      // can combine.
      const int x0 = pointer[0].x, x2 = pointer[2].x;
      pointer[0] = {x0, 10};
      pointer[1] = {x0, 10 - ph};
      pointer[2] = {x2, 10};
    }
    region = ::CreateRoundRectRgn(0, 0, W, H, m_balloonInsetX, m_balloonInsetY);
    HRGN tail = ::CreatePolygonRgn(pointer, 3, WINDING);
    if (region && tail) ::CombineRgn(region, region, tail, RGN_OR);
    if (tail) ::DeleteObject(tail);
    // A tail on top reaches above zero, where the bounds below would cut it off. With a pointer
    // height of 20 its tip is at -10; the shift brings it to 10 and the body to 20.
    if (region && (m_flipBits & kFlipBelow)) ::OffsetRgn(region, 0, ph);
    HRGN bounds = ::CreateRectRgn(0, 0, W, H + ph);
    if (region && bounds) ::CombineRgn(region, region, bounds, RGN_AND);
    if (bounds) ::DeleteObject(bounds);
    result = SIZE{W, H + ph};
  } else {
    if ((m_shape == kShapeBelowIcon || m_shape == kShapeAboveIcon) && HasIcon()) {
      T.right += m_iconGap + m_iconCx;
      if (Height(T) < m_iconCy) T.bottom = T.top + m_iconCy;
    }
    ::InflateRect(&T, m_rectInsetX, m_rectInsetY);
    const int s = EffectiveShadowSize();
    // The shadow's room is added on the right and bottom only, so DoPaint takes it off those two
    // sides to find the body.
    const int W = Width(T) + s, H = Height(T) + s;
    region = ::CreateRectRgn(0, 0, W, H);
    if (CExtPaintManager* pm = BridgedManager(); pm && region)
      pm->ClipNcFrameRegion(region, RECT{0, 0, W, H}, m_shadowWindow.IsLayeredSupported(), s, 0, 0);
    if (m_ptAnchor.x + W > area.right) m_flipBits |= kFlipLeft;
    const bool above = m_shape == kShapeAboveIcon || m_shape == kShapeAbove;
    // Each kind flips when it would leave the area on the side it grows towards.
    if (above ? m_ptAnchor.y - H < area.top : m_ptAnchor.y + H > area.bottom) m_flipBits |= kFlipBelow;
    result = SIZE{W, H};
  }
  if (size) *size = result;
  return region;
}

// A given rectangle decides the monitor; the window is used only when there is none.
RECT CExtPopupMenuTipWnd::MonitorAreaFor(HWND window, const RECT* target) {
  CExtPaintManager::MonitorRects rects;
  if (target) CExtPaintManager::GetMonitorRectsFromRect(rects, *target);
  else CExtPaintManager::GetMonitorRectsFromHwnd(rects, window);
  return g_useWorkArea ? rects.m_rcWorkArea : rects.m_rcMonitor;
}

// ---------------------------------------------------------------------------------------------
// Showing and hiding

bool CExtPopupMenuTipWnd::CreateTipWindow(CWnd* owner) {
  const bool nt5 = g_PaintManagerHolder.HasOs(extpaint::OsNT5OrLater);
  const bool layeredMode = IsLayeredMode();
  // A tip that needs no layering still gets the style when it has no animation or only a final
  // frame, so that its first paint can be hidden by opacity.
  const bool layered = layeredMode || (g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes != nullptr && nt5 &&
                                       (m_animationKind == kAnimNone || m_animationKind == kAnimFinalFrame));
  DWORD exStyle = WS_EX_TOPMOST;
  if (nt5) exStyle |= WS_EX_NOINHERITLAYOUT;
  if (layered) exStyle |= WS_EX_LAYERED;
  LPCTSTR cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_OWNDC | CS_SAVEBITS | CS_GLOBALCLASS,
                                    ::LoadCursorW(nullptr, IDC_ARROW));
  if (!CWnd::CreateEx(exStyle, cls, L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0,
                      owner ? owner->GetSafeHwnd() : nullptr, nullptr))
    return false;
  // Records how the window was created. ShowAt takes its layered path and ApplyAlpha acts only
  // when this bit is set.
  if (layeredMode) m_fadeBits |= kFadeLayered;
  else m_fadeBits &= static_cast<BYTE>(~kFadeLayered);
  if (layered && !layeredMode) {
    // Painted once invisibly, so that the first show never flashes unpainted.
    SetOpacity(1);
    SetWindowPos(nullptr, 0, 0, 0, 0, kShowFlags);
    Invalidate();
    UpdateWindow();
    SetOpacity(255);
  } else if (layeredMode) {
    // Stays fully transparent until ShowAt has placed it and raises the opacity.
    SetOpacity(0);
  }
  return true;
}

bool CExtPopupMenuTipWnd::ShowAt(CWnd* owner, const RECT* target, bool immediate, HDWP* deferred) {
  // The result is true here although nothing is shown, so true does not tell the caller that a tip
  // is visible.
  if (!g_tipsEnabled || m_shape == kShapeNone) {
    Hide();
    return true;
  }
  RECT t = target ? *target : RECT{};
  // A reversed rectangle would never contain the cursor in PtInRect, and the leave check would
  // hide the tip at its first tick.
  if (t.left > t.right) std::swap(t.left, t.right);
  if (t.top > t.bottom) std::swap(t.top, t.bottom);
  bool quick = false;
  const time_t now = std::time(nullptr);
  if (GetSafeHwnd()) {
    // The same target again leaves a pending or visible tip and its timers alone; repeated calls
    // on mouse moves would otherwise restart the delay each time.
    if (::EqualRect(&t, &m_rcExclude)) return true;
    // Read before Hide, which would make it false. Moving on from a visible tip earns the short
    // delay, as does a call at most one second after the last recorded one.
    const bool wasVisible = IsWindowVisible() != FALSE;
    Hide();
    if (!immediate && wasVisible) {
      quick = true;
    } else if (!immediate) {
      quick = now - m_lastShowTime <= 1;
      m_lastShowTime = now;
    }
  }
  HWND ownerWnd = owner ? owner->GetSafeHwnd() : nullptr;
  // The owner is given at creation, so a tip wanted by another owner gets a new window.
  if (GetSafeHwnd() && ::GetWindow(m_hWnd, GW_OWNER) != ownerWnd) {
    Hide();
    DestroyWindow();
  }
  if (GetSafeHwnd() == nullptr && !CreateTipWindow(owner)) return false;

  m_rcExclude = t;
  const POINT centre{(t.left + t.right) / 2, (t.top + t.bottom) / 2};
  // One pixel at the target's middle, so a target lying across two monitors uses the one that
  // holds its centre.
  const RECT centreRect{centre.x, centre.y, centre.x + 1, centre.y + 1};
  const RECT area = MonitorAreaFor(m_hWnd, &centreRect);

  // The anchor the shape flips around: the balloon's pointer tip, or the rectangle's corner.
  POINT cursor{};
  const bool cursorKnown = ::GetCursorPos(&cursor) != FALSE;
  const bool cursorInTarget = cursorKnown && ::PtInRect(&t, cursor);
  if (IsBalloon()) {
    m_ptAnchor = POINT{t.left + m_anchorOffset / 2, t.top + m_anchorOffset / 2};
  } else if (m_shape == kShapeBelowIcon || m_shape == kShapeBelow) {
    // Systems before XP report a cursor taller than the arrow they draw.
    int cursorHeight = ::GetSystemMetrics(SM_CYCURSOR);
    if (!g_PaintManagerHolder.HasOs(extpaint::OsLaterThan2000)) cursorHeight = std::min(cursorHeight, 16);
    // With the cursor over the target, the tip starts below both the target and the cursor image.
    // A target bottom of 40, a cursor at 30 and a height of 32 give 62.
    m_ptAnchor = cursorInTarget ? POINT{cursor.x, std::max<LONG>(t.bottom, cursor.y + cursorHeight)}
                                : POINT{centre.x, t.bottom + m_targetGap};
  } else {
    m_ptAnchor = POINT{centre.x, t.top - 3};
  }
  CClientDC dc(this);
  SIZE size{};
  HRGN region = CalcRegion(&dc, &size);
  if (region == nullptr) return false;
  const int w = size.cx, h = size.cy;
  // On success the system owns the region, so it must not be deleted or used afterwards.
  SetWindowRgn(region, FALSE);

  POINT at{};
  if (IsBalloon()) {
    POINT anchor = m_ptAnchor;
    if (m_flipBits & kFlipLeft) anchor.x += w + Width(t) - 36;
    if (m_flipBits & kFlipBelow) anchor.y += h + Height(t) - 36;
    at = POINT{anchor.x + m_balloonInsetX - w, anchor.y + m_balloonInsetY - h};
  } else {
    const bool below = m_shape == kShapeBelowIcon || m_shape == kShapeBelow;
    at.x = (m_flipBits & kFlipLeft) ? centre.x - Width(t) - w : centre.x;
    // Flipped, the tip's right edge meets the cursor: with the area ending at 1000, the cursor at
    // 950 and a width of 100, the left edge is 850.
    if (below && cursorInTarget) at.x = (m_flipBits & kFlipLeft) ? cursor.x - w : cursor.x;
    if (below) {
      at.y = m_ptAnchor.y;
      // Flipped above the target, clear of it.
      if (m_flipBits & kFlipBelow) at.y = t.top - m_targetGap - h;
    } else {
      at.y = (m_flipBits & kFlipBelow) ? t.bottom + m_targetGap : t.top - h - 3;
    }
    // The left and top limits are applied last, so a tip larger than the area keeps its beginning
    // in view.
    at.x = std::max<LONG>(area.left, std::min<LONG>(at.x, area.right - w));
    at.y = std::max<LONG>(area.top, std::min<LONG>(at.y, area.bottom - h));
  }
  SetWindowPos(nullptr, at.x, at.y, w, h, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  RECT placed{at.x, at.y, at.x + w, at.y + h};
  if (m_ptCentre.x == kNoCentre || m_ptCentre.y == kNoCentre) {
    // The override serves one showing: it puts the tip's top left corner at the rectangle's bottom
    // left, keeps the size, and is then emptied.
    if (!::IsRectEmpty(&m_rcPlacementOverride)) {
      ::OffsetRect(&placed, m_rcPlacementOverride.left - placed.left, m_rcPlacementOverride.bottom - placed.top);
      ::SetRectEmpty(&m_rcPlacementOverride);
    }
    CExtPaintManager::MonitorRects rects;
    CExtPaintManager::GetMonitorRectsFromRect(rects, t);
    const RECT work = rects.m_rcWorkArea;
    // Right and bottom are corrected before left and top, so the latter win. In a work area from 0
    // to 1000, a tip 1200 wide at 100 moves to -200 and then to 0.
    if (placed.right > work.right) ::OffsetRect(&placed, work.right - placed.right, 0);
    if (placed.left < work.left) ::OffsetRect(&placed, work.left - placed.left, 0);
    if (placed.bottom > work.bottom) ::OffsetRect(&placed, 0, work.bottom - placed.bottom);
    if (placed.top < work.top) ::OffsetRect(&placed, 0, work.top - placed.top);
  } else {
    ::OffsetRect(&placed, m_ptCentre.x - w / 2 - placed.left, m_ptCentre.y - h / 2 - placed.top);
  }
  SetWindowPos(nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);

  // A layered tip is shown here without the delay or the animation, whatever the immediate
  // argument says; the delay and ShowNow belong to the other paths.
  if (m_fadeBits & kFadeLayered) {
    EnableWindow(FALSE);
    const bool nt5 = g_PaintManagerHolder.HasOs(extpaint::OsNT5OrLater);
    const bool vista = g_PaintManagerHolder.HasOs(extpaint::OsNT6OrLater);
    if ((nt5 && (m_alpha != 255 || (m_fadeBits & kFadeKeepTransparent))) ||
        (vista && g_PaintManagerHolder.IsCompositionEnabled())) {
      // The show joins the caller's batch and takes effect when the caller ends it. DeferWindowPos
      // may return another handle, or null on failure, so the caller's variable is replaced.
      if (deferred && *deferred && vista) {
        SetOpacity(m_alpha);
        *deferred = ::DeferWindowPos(*deferred, m_hWnd, nullptr, 0, 0, 0, 0,
                                     SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
      } else {
        SetOpacity(1);
        SetWindowPos(nullptr, 0, 0, 0, 0, kShowFlags);
        // Painted while almost invisible and only then raised to its alpha. With the
        // keep-transparent bit it stays at 1 until ApplyAlpha or ReapplyLayeredAlphaAll raises it.
        if ((m_fadeBits & kFadeKeepTransparent) == 0) {
          Invalidate();
          UpdateWindow();
          SetOpacity(m_alpha);
        }
      }
    }
  } else if (immediate) {
    ShowNow();
  } else {
    SetTimer(kTimerDelayedShow, quick ? m_shortDelay : m_longDelay);
  }
  // Both watches also run while a delayed show is pending, so leaving the target or pressing a
  // button early cancels it through Hide.
  SetTimer(kTimerLeaveCheck, kTipTimerMs);
  SetTimer(kTimerInputWatch, kTipTimerMs);
  m_hWndOwner = ownerWnd;
  return true;
}

void CExtPopupMenuTipWnd::Hide() {
  if (GetSafeHwnd()) {
    for (UINT_PTR id : {UINT_PTR{kTimerDelayedShow}, UINT_PTR{kTimerLeaveCheck}, UINT_PTR{kTimerInputWatch},
                        UINT_PTR{kTimerAnimation}})
      KillTimer(id);
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  }
  // Clearing the target matters as much as hiding: otherwise ShowAt would take the same target for
  // one already served and return early.
  m_hWndOwner = nullptr;
  ::SetRectEmpty(&m_rcExclude);
  m_shadow.Release();
  if (m_shadowWindow.GetSafeHwnd()) m_shadowWindow.DestroyWindow();
}

void CExtPopupMenuTipWnd::SetOpacity(BYTE alpha) {
  if (GetSafeHwnd() && g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes)
    g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes(m_hWnd, 0, alpha, LWA_ALPHA);
}

void CExtPopupMenuTipWnd::ApplyAlpha() {
  if ((m_fadeBits & kFadeLayered) != 0 && g_PaintManagerHolder.HasOs(extpaint::OsNT5OrLater)) SetOpacity(m_alpha);
}

void CExtPopupMenuTipWnd::ShowNow() {
  // A window timer repeats until killed, and each tick would show the tip again.
  KillTimer(kTimerDelayedShow);
  // Where the window's own dc does not show the screen beneath it, the painted shadow and the
  // first animation frame read the screen saved here, while the tip is still hidden.
  if (!IsBalloon() && ScreenUnreadableThroughWindows()) {
    SaveScreenUnder();
    // DoPaint uses the saved screen only when the shadow holds no background of its own, so the
    // old one has to go.
    m_shadow.Release();
  }
  // The shadow window is not made on this path; OnAnimationFinished adds it once the tip has its
  // final look.
  if (m_animationKind != kAnimNone) {
    SetWindowPos(nullptr, 0, 0, 0, 0, kShowFlags | SWP_NOREDRAW);
    StartAnimation();
    return;
  }
  const bool fadeIn = g_PaintManagerHolder.HasOs(extpaint::OsNT5OrLater) && m_alpha != 255;
  if (fadeIn) SetOpacity(1);
  SetWindowPos(nullptr, 0, 0, 0, 0, kShowFlags);
  Invalidate();
  UpdateWindow();
  if (fadeIn) {
    SetOpacity(m_alpha);
    Invalidate();
    UpdateWindow();
  }
  if (HasShadowedShape(m_shape)) CreateShadowWindowIfNeeded();
}

void CExtPopupMenuTipWnd::CreateShadowWindowIfNeeded() {
  // Repeated calls are harmless: an existing shadow window is kept until Hide destroys it.
  if (!m_shadowWindow.IsLayeredSupported() || m_shadowWindow.GetSafeHwnd()) return;
  const int depth = m_shadowSize >= 0 ? m_shadowSize : ThemeShadowDepth();
  if (depth > 0) m_shadowWindow.Create(m_hWnd, depth);
}

void CExtPopupMenuTipWnd::OnAnimationFinished() {
  CExtPopupBaseWnd::OnAnimationFinished();
  if (HasShadowedShape(m_shape)) CreateShadowWindowIfNeeded();
}

void CExtPopupMenuTipWnd::ReapplyLayeredAlphaAll(const CRuntimeClass* kind) {
  // Switches MFC to this module's state until the function returns, and has to precede the other
  // MFC work.
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (!g_PaintManagerHolder.m_layeredWindowsUsable || g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes == nullptr)
    return;
  for (CExtPopupMenuTipWnd* tip = g_tipListHead; tip != nullptr; tip = tip->m_pNextTip) {
    if (kind != nullptr && !tip->IsKindOf(kind)) continue;
    // Tips without the keep-transparent bit got their alpha when shown, so they are passed over.
    if ((tip->m_fadeBits & kFadeKeepTransparent) == 0 || tip->GetSafeHwnd() == nullptr) continue;
    g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes(tip->m_hWnd, 0, tip->m_alpha, LWA_ALPHA);
  }
}

// ---------------------------------------------------------------------------------------------
// Timers and painting

void CExtPopupMenuTipWnd::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kTimerDelayedShow:
      ShowNow();
      return;
    case kTimerLeaveCheck: {
      // The keep bit turns off this check alone; the input watch can still hide the tip.
      if (m_keepBits & kKeepWhenLeft) return;
      POINT pt{};
      if (::GetCursorPos(&pt) && ::PtInRect(&m_rcExclude, pt)) return;
      Hide();
      return;
    }
    case kTimerInputWatch: {
      // A pressed button hides the tip, unless a scroll bar that keeps its tips while tracking
      // holds the capture; Alt and a control bar being dragged hide it.
      if (AsyncHeld(VK_LBUTTON) || AsyncHeld(VK_RBUTTON) || AsyncHeld(VK_MBUTTON)) {
        // With no capture, or with a window MFC has no permanent object for, the cast gives null
        // and the tip is hidden.
        auto* bar = DYNAMIC_DOWNCAST(CExtScrollBar, CWnd::FromHandlePermanent(::GetCapture()));
        if (bar == nullptr || !bar->KeepsTipWhileTracking()) {
          Hide();
          return;
        }
      }
      if (AsyncHeld(VK_MENU) || CExtControlBar::GetDraggedBar() != nullptr) {
        Hide();
        return;
      }
      if (g_PopupMenuSite.IsEmpty()) return;
      // While menus track, a tip stays only in a menu: its parent (the top-level window of the
      // control it was shown for) is a popup menu.
      CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
      if (parent == nullptr || !parent->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd))) Hide();
      return;
    }
    default:
      CExtPopupBaseWnd::OnTimer(nIDEvent);
  }
}

void CExtPopupMenuTipWnd::OnActivateApp(BOOL /*bActive*/, DWORD /*dwThreadID*/) { Hide(); }

void CExtPopupMenuTipWnd::DoPaint(CDC& dc, bool /*useMemoryDc*/) {
  if (GetSafeHwnd() == nullptr) return;
  CExtPaintManager* pm = BridgedManager();
  if (pm == nullptr) return;
  RECT client{};
  GetClientRect(&client);
  COLORREF textColor = pm->LookupMenuTipTextColor(this, 0);
  if (textColor == kColorNone) textColor = pm->LookupColor(COLOR_INFOTEXT, nullptr, 0);
  RECT text = client;
  POINT iconAt{-1, -1};
  if (IsBalloon()) {
    // GetWindowRgn copies into an existing region, so an empty one is made first. If the window
    // has no region, the whole client area is used.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    if (region && ::GetWindowRgn(m_hWnd, region) == ERROR) ::SetRectRgn(region, 0, 0, Width(client), Height(client));
    HBRUSH back = ::CreateSolidBrush(CExtPaintManager::SysColor(COLOR_INFOBK));
    HBRUSH face = ::CreateSolidBrush(CExtPaintManager::SysColor(COLOR_BTNFACE));
    HBRUSH dark = ::CreateSolidBrush(CExtPaintManager::SysColor(COLOR_3DDKSHADOW));
    ::FillRgn(dc.GetSafeHdc(), region, back);
    ::FrameRgn(dc.GetSafeHdc(), region, face, 3, 3);
    ::FrameRgn(dc.GetSafeHdc(), region, dark, 1, 1);
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(back), static_cast<HGDIOBJ>(face), static_cast<HGDIOBJ>(dark),
                      static_cast<HGDIOBJ>(region)})
      if (o) ::DeleteObject(o);
    ::InflateRect(&text, -m_balloonInsetX, -m_balloonInsetY);
    // With the pointer on top the body starts lower by the pointer's height, as in CalcRegion, and
    // the text and icon follow it.
    const int down = (m_flipBits & kFlipBelow) ? m_pointerCy : 0;
    ::OffsetRect(&text, 0, down);
    if (m_shape == kShapeBalloonIcon && HasIcon()) {
      iconAt = POINT{m_balloonInsetX, m_balloonInsetY + down};
      text.left += m_iconGap + m_iconCx;
    }
  } else {
    const int s = EffectiveShadowSize();
    RECT body = client;
    body.right -= s;
    body.bottom -= s;
    if (s > 0) {
      CDC before;
      CBitmap* oldBitmap = nullptr;
      if (!m_shadow.HasSavedBackground() && m_bmpDesktop.GetSafeHandle() != nullptr &&
          before.CreateCompatibleDC(&dc)) {
        oldBitmap = before.SelectObject(&m_bmpDesktop);
        m_shadow.SetBackgroundSource(&before);
      }
      m_shadow.Paint(pm, dc, body, RECT{}, RECT{}, s, 70, 95, true, true, false, nullptr, nullptr, nullptr);
      // The source and the bitmap are both released before the local device context goes out of
      // scope, or the shadow would keep a dangling pointer and the bitmap would stay selected.
      m_shadow.SetBackgroundSource(nullptr);
      if (oldBitmap != nullptr) before.SelectObject(oldBitmap);
    }
    // A false result means the paint manager drew no background, so a plain fill and frame are
    // drawn instead.
    if (!pm->DrawMenuTipBackground(dc, body, this, s > 0 ? 1 : 0)) {
      dc.FillSolidRect(&body, CExtPaintManager::SysColor(COLOR_INFOBK));
      HBRUSH frame = ::CreateSolidBrush(pm->LookupColor(COLOR_3DDKSHADOW, nullptr, 0));
      ::FrameRect(dc.GetSafeHdc(), &body, frame);
      ::DeleteObject(frame);
    }
    text = body;
    ::InflateRect(&text, -m_rectInsetX, -m_rectInsetY);
    if ((m_shape == kShapeBelowIcon || m_shape == kShapeAboveIcon) && HasIcon()) {
      text.left += m_iconGap + m_iconCx;
      // Steps back to where the text began: with an inset of 4, a gap of 5 and a 16 pixel icon,
      // the text moves to 25 and the icon sits at 4.
      iconAt = POINT{text.left - m_iconGap - m_iconCx, text.top + (Height(text) - m_iconCy) / 2};
    }
  }
  if (iconAt.x >= 0) m_icon.Paint(pm, dc.GetSafeHdc(), iconAt.x, iconAt.y, m_iconCx, m_iconCy, CExtCmdIcon::StateNormal, 0xFF);
  HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), TextFont());
  const int oldMode = ::SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
  const COLORREF oldColor = ::SetTextColor(dc.GetSafeHdc(), textColor);
  UINT format = DT_LEFT | DT_NOPREFIX;
  if (!IsBalloon()) {
    // Centred vertically: the text's own height placed in the middle of the rectangle.
    const RECT measured = MeasureText(dc);
    // Text 14 high in a rectangle of 30 moves down by 8; text taller than the rectangle stays at
    // the top.
    text.top += std::max(0, (Height(text) - Height(measured)) / 2);
  } else {
    format |= DT_TOP;
  }
  DrawRichTextAutoSz(dc.GetSafeHdc(), m_text, &text, format, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
  ::SetTextColor(dc.GetSafeHdc(), oldColor);
  ::SetBkMode(dc.GetSafeHdc(), oldMode);
  ::SelectObject(dc.GetSafeHdc(), oldFont);
}
