/*
 * Runs a popup's show animation, decides how its shadow is made and answers its window messages.
 * StartAnimation resets the run and sets a timer; each tick goes through OnTimer to StepAnimation,
 * which raises the progress and paints at once. OnPaint draws animation frames until the done bit
 * is set, and from then on the popup's normal picture through DoPaint. The last step sets that bit
 * before it frees the images. The clock value of the last step is shared by all popups.
 */
#include "toolkit/bars/popup_base_wnd.h"

#include <cstdlib>
#include <ctime>

#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/sound_player.h"
#include "toolkit/foundation/resource_manager.h"

IMPLEMENT_DYNCREATE(CExtPopupBaseWnd, CWnd)

BEGIN_MESSAGE_MAP(CExtPopupBaseWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_NCPAINT()
  ON_WM_SIZE()
  ON_WM_SETCURSOR()
  ON_WM_TIMER()
  ON_WM_MOUSEACTIVATE()
  ON_WM_NCCALCSIZE()
  ON_WM_ACTIVATEAPP()
  ON_WM_CANCELMODE()
  ON_MESSAGE(WM_SETFONT, &CExtPopupBaseWnd::OnSetFont)
  ON_MESSAGE(WM_GETFONT, &CExtPopupBaseWnd::OnGetFont)
END_MESSAGE_MAP()

int CExtPopupBaseWnd::g_defaultAnimationKind = 0;
bool CExtPopupBaseWnd::g_shadowsEnabled = true;
bool CExtPopupBaseWnd::g_stretchExpansionRows = false;
clock_t CExtPopupBaseWnd::g_lastAnimationTick = 0;

CExtPopupBaseWnd::CExtPopupBaseWnd() {
  m_animationKind = g_defaultAnimationKind;
  // QueryAnimationKind reaches only the base version during construction, so a derived popup's
  // choice takes effect when StartAnimation resets again.
  CExtPopupBaseWnd::ResetAnimation();
  m_placementFlags &= static_cast<BYTE>(~(kPlacementExcludeGiven | kPlacementJoined));
  m_endOfAnimationSound = 0;
  m_contentWidth = m_contentHeight = 1;
  RegisterBridge(true);
}

// Derived overrides are gone by now, so the base steps run directly: first out of the
// paint-manager holder, then the images and shadows, and the popup's own window last.
CExtPopupBaseWnd::~CExtPopupBaseWnd() {
  UnregisterBridge();
  FreeAnimationBitmaps();
  if (m_shadowWindow.GetSafeHwnd()) m_shadowWindow.DestroyWindow();
  m_shadowBody.Release();
  m_shadowJoined.Release();
  if (GetSafeHwnd()) CWnd::DestroyWindow();
}

void CExtPopupBaseWnd::RegisterBridge(bool atTail) { g_PaintManagerHolder.AttachBridge(this, atTail); }
void CExtPopupBaseWnd::UnregisterBridge() { g_PaintManagerHolder.DetachBridge(this); }
CExtPaintManager* CExtPopupBaseWnd::BridgedManager() { return g_PaintManagerHolder.CurrentManager(); }

BOOL CExtPopupBaseWnd::DestroyWindow() {
  // Switches MFC to this module's state for the duration of the call, which matters when the code
  // runs from a DLL.
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (m_shadowWindow.GetSafeHwnd()) m_shadowWindow.DestroyWindow();
  // A popup without a window counts as destroyed, so a repeated call succeeds.
  if (GetSafeHwnd() && ::IsWindow(m_hWnd)) return CWnd::DestroyWindow();
  return TRUE;
}

LRESULT CExtPopupBaseWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A print request bypasses OnPaint and gets the normal picture even while the animation runs.
  // m_printing is set only during that paint.
  if (message == WM_PRINT || message == WM_PRINTCLIENT) {
    HDC hdc = reinterpret_cast<HDC>(wParam);
    if (hdc != nullptr) {
      m_printing = 1;
      DoPaint(*CDC::FromHandle(hdc), true);
      m_printing = 0;
    }
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

bool CExtPopupBaseWnd::LayoutIsRtl() {
  CExtResourceManager* manager = g_ResourceManagerHolder.operator->();
  return manager != nullptr && manager->IsRightToLeft();
}

// Opening a sub-menu from an item of its parent hands it the callback that draws that item.
bool CExtPopupBaseWnd::IsItemSubmenu() { return m_pfnTrackedArea == &CExtPopupMenuWnd::PaintAttachedItemCallback; }

// ---------------------------------------------------------------------------------------------
// The show animation

void CExtPopupBaseWnd::ResetAnimation() {
  m_progress = m_previousProgress = 0;
  // Derived popups may replace the kind here, so the range check comes after it: 11 or -3 becomes
  // kAnimNone.
  QueryAnimationKind(m_animationKind);
  int& kind = m_animationKind;
  if ((kind < kAnimNone || kind > kAnimCirclesShrink) && kind != kAnimFinalFrame && kind != kAnimExpand) kind = kAnimNone;
  if (kind == kAnimRandom) {
    // r runs from 0 to 10. 0 and 1 are not drawable kinds and turn into fade, which with its own 4
    // gets three of the eleven results.
    const int r = std::rand() % 11;
    kind = (r == 0 || r == 1) ? kAnimFade : r;
  }
  // At 8 bits per pixel or less, only the final frame and the expansion are kept; other kinds are
  // switched off and count as done.
  if (CExtPaintManager::ScreenBitsPerPixel() > 8 || kind == kAnimFinalFrame || kind == kAnimExpand) {
    if (kind == kAnimNone) m_stateBits |= kStateAnimationDone;
    else m_stateBits &= static_cast<BYTE>(~kStateAnimationDone);
  } else {
    m_stateBits |= kStateAnimationDone;
    kind = kAnimNone;
  }
  // m_bmpDesktop is kept, because it was read before the popup showed and the first frame still
  // needs it.
  m_bmpBefore.DeleteObject();
  m_bmpAfter.DeleteObject();
  m_bmpFrame.DeleteObject();
  m_pBeforePixels = m_pAfterPixels = m_pFramePixels = nullptr;
}

void CExtPopupBaseWnd::StartAnimation() {
  ResetAnimation();
  if (m_animationKind == kAnimNone) return;
  if (GetSafeHwnd()) SetTimer(kTimerAnimation, kAnimationStepMs);
  g_lastAnimationTick = std::clock();
}

void CExtPopupBaseWnd::CatchUpAnimation() {
  if (IsAnimationDone() || m_animationKind == kAnimNone) return;
  // With 1000 clock ticks per second a step is due 30 ticks after the last one. However late the
  // call comes, it makes one step only.
  const clock_t due = g_lastAnimationTick + static_cast<clock_t>(kAnimationStepMs) * CLOCKS_PER_SEC / 1000;
  if (std::clock() >= due) StepAnimation();
}

// Progress goes 20, 40, 60, 80, 100, and the sixth step reaches 120 and finishes, after about 180
// ms. kAnimFinalFrame finishes on its first step.
void CExtPopupBaseWnd::StepAnimation() {
  if (IsAnimationDone()) {
    if (GetSafeHwnd()) KillTimer(kTimerAnimation);
    return;
  }
  // Taken before painting, so the time spent drawing counts towards the next step's due time.
  const clock_t now = std::clock();
  m_previousProgress = m_progress;
  m_progress += kAnimationStepPercent;
  const bool finished = m_animationKind == kAnimFinalFrame || m_progress >= 101;
  if (finished) {
    m_stateBits |= kStateAnimationDone;
    // A display-only popup plays no sound. For the others the sound is cleared, so it plays once.
    if (!IsDisplayOnly()) {
      if (m_endOfAnimationSound != 0 && g_SoundPlayer.GetPlayer()) g_SoundPlayer->PlaySoundEvent(m_endOfAnimationSound);
      m_endOfAnimationSound = 0;
    }
    if (GetSafeHwnd()) KillTimer(kTimerAnimation);
    // A kind set by a caller holds for one run. finished was worked out earlier because it depends
    // on the kind replaced here.
    m_animationKind = g_defaultAnimationKind;
  }
  if (GetSafeHwnd()) {
    if (finished) {
      OnAnimationFinished();
    } else {
      Invalidate(FALSE);
      // Paints now instead of waiting for the queue to empty, so that every step gets its frame.
      UpdateWindow();
    }
  }
  g_lastAnimationTick = now;
  // A finished menu lets the site take input again.
  if (finished && IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)))
    static_cast<CExtPopupMenuWnd*>(this)->MenuSite().SetAnimatingMenu(nullptr);
}

void CExtPopupBaseWnd::OnAnimationFinished() { FreeAnimationBitmaps(); }

void CExtPopupBaseWnd::FreeAnimationBitmaps() {
  m_bmpBefore.DeleteObject();
  // Unlike ResetAnimation, this gives up the saved screen too.
  m_bmpDesktop.DeleteObject();
  m_bmpAfter.DeleteObject();
  m_bmpFrame.DeleteObject();
  m_pBeforePixels = m_pAfterPixels = m_pFramePixels = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Shadows

bool CExtPopupBaseWnd::HasShadow() { return g_shadowsEnabled && !m_shadowWindow.IsLayeredSupported(); }

// With shadows enabled, exactly one of HasShadow and this holds, so a shadow is either painted in
// the margin or a separate window.
bool CExtPopupBaseWnd::UsesShadowWindow() { return g_shadowsEnabled && m_shadowWindow.IsLayeredSupported(); }

int CExtPopupBaseWnd::ShadowSize() {
  if (!HasShadow()) return 0;
  CExtPaintManager* pm = BridgedManager();
  return pm ? pm->GetPopupShadowDepth() : 0;
}

bool CExtPopupBaseWnd::ScreenUnreadableThroughWindows() {
  return (g_PaintManagerHolder.HasOs(extpaint::OsNT6OrLater) && g_PaintManagerHolder.IsCompositionEnabled()) ||
         !g_PaintManagerHolder.IsLayeredAlphaBlended();
}

// Must run after the popup has its final rectangle and before it shows, or it would copy the popup
// itself. If the copy fails, no bitmap is left and the first frame reads its own device context
// instead.
void CExtPopupBaseWnd::SaveScreenUnder() {
  m_bmpDesktop.DeleteObject();
  if (GetSafeHwnd() == nullptr) return;
  RECT window{};
  GetWindowRect(&window);
  const int cx = window.right - window.left, cy = window.bottom - window.top;
  if (cx <= 0 || cy <= 0) return;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  // Made from the screen's context: a new memory context holds a monochrome bitmap, and one
  // compatible with it would have no colours.
  HBITMAP bitmap = memory ? ::CreateCompatibleBitmap(screen, cx, cy) : nullptr;
  if (bitmap != nullptr) {
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, cx, cy, screen, window.left, window.top, SRCCOPY);
    ::SelectObject(memory, old);
    m_bmpDesktop.Attach(bitmap);
  }
  if (memory) ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
}

// No timer is set. The posted message returns control at once, and OnTimer does the painting
// later.
void CExtPopupBaseWnd::RequestRepaint() {
  if (GetSafeHwnd()) PostMessage(WM_TIMER, kTimerRepaint, 0);
}

void CExtPopupBaseWnd::GetMenuAreaRect(RECT* rect) {
  if (rect == nullptr) return;
  ::SetRectEmpty(rect);
  if (GetSafeHwnd()) GetClientRect(rect);
}

// ---------------------------------------------------------------------------------------------
// Message handlers

void CExtPopupBaseWnd::OnPaint() {
  // Needed on every path, since it validates the update region; otherwise WM_PAINT would keep
  // coming.
  CPaintDC dc(this);
  // Child windows (an in-place edit) paint themselves; the popup must not draw over them.
  if (IsWindowVisible()) CExtPaintManager::ExcludeChildWindowsFromClip(dc.GetSafeHdc(), m_hWnd, nullptr, 0);
  if (IsAnimationDone()) DoPaint(dc, true);
  else DrawAnimationFrame(dc);
}

// Reports the background as erased, which avoids a flash before the popup paints.
BOOL CExtPopupBaseWnd::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CExtPopupBaseWnd::OnNcPaint() {}

void CExtPopupBaseWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Invalidate(FALSE);
}

BOOL CExtPopupBaseWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (IsHelpMode()) {
    ::SetCursor(::LoadCursorW(nullptr, IDC_HELP));
    return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CExtPopupBaseWnd::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kTimerAnimation:
      StepAnimation();
      return;
    case kTimerDelayedShow:
      // The delayed show happens once, and SW_SHOWNA keeps the activation where it is.
      KillTimer(kTimerDelayedShow);
      ShowWindow(SW_SHOWNA);
      Invalidate();
      UpdateWindow();
      return;
    case kTimerRepaint: {
      KillTimer(kTimerRepaint);
      // Draws directly through a client context, without waiting for WM_PAINT.
      CClientDC dc(this);
      DoPaint(dc, true);
      return;
    }
    case kTimerIgnored:
      return;
    default:
      CWnd::OnTimer(nIDEvent);
  }
}

int CExtPopupBaseWnd::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
  if (IsDisplayOnly()) {
    // A menu brings its open sub-menus along so they stay in front of it.
    if (IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)))
      static_cast<CExtPopupMenuWnd*>(this)->RaiseWithSubMenus();
    else
      SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    return MA_NOACTIVATE;
  }
  // A direct child window under the cursor, such as an edit, may take the activation. Elsewhere
  // the click is swallowed and the popup stays inactive.
  POINT pt{};
  if (!::GetCursorPos(&pt)) return MA_NOACTIVATEANDEAT;
  HWND under = ::WindowFromPoint(pt);
  if (under != nullptr && (::GetWindowLongPtrW(under, GWL_STYLE) & WS_CHILD) != 0 && ::GetParent(under) == m_hWnd)
    return MA_ACTIVATE;
  return MA_NOACTIVATEANDEAT;
}

// Leaving the proposed rectangle unchanged makes the client area the whole window, so borders and
// the shadow margin are painted as client content.
void CExtPopupBaseWnd::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* /*lpncsp*/) {}

void CExtPopupBaseWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID) { CWnd::OnActivateApp(bActive, dwThreadID); }

void CExtPopupBaseWnd::OnCancelMode() { CWnd::OnCancelMode(); }

// Only the handle is stored; as usual with WM_SETFONT, the sender keeps ownership of the font.
LRESULT CExtPopupBaseWnd::OnSetFont(WPARAM wParam, LPARAM lParam) {
  m_hFont = reinterpret_cast<HFONT>(wParam);
  if (lParam != 0) Invalidate(TRUE);
  return 0;
}

LRESULT CExtPopupBaseWnd::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/) { return reinterpret_cast<LRESULT>(m_hFont); }
