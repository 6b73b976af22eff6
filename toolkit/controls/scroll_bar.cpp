// The scroll bar: construction, orientation, capture, metrics, painting and positions.
#include "toolkit/controls/scroll_bar.h"

#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/controls/scroll_bar_parents.h"
#include "toolkit/controls/scroll_bar_rules.h"
#include "toolkit/paint/paint_manager.h"

IMPLEMENT_DYNCREATE(CExtScrollBar, CScrollBar)
IMPLEMENT_DYNCREATE(CExtZoomScrollBar, CExtScrollBar)

using ScrollData = CExtPaintManager::PAINTSCROLLBARDATA;

CExtScrollBar::CExtScrollBar() : CExtAnimationSingleton(true, 0, 5, 40, nullptr), CExtHookSpy(0) {
  ModifySpyFlags(0, kClientCoordinates);
  // The toolkit draws only where the platform is of the NT family, version 4 or later.
  if (!g_PaintManagerHolder.HasOs(extpaint::OsNTAbove3)) m_wBarFlags &= ~SBF_SKINNED;
}

// Spying stops in the spy's own destructor.
CExtScrollBar::~CExtScrollBar() { RemoveAnimationClient(this, false); }

int CExtScrollBar::GetBarOrientation() const {
  if (m_nOrientation != 4) return m_nOrientation;
  return extcontrols::OrientationFromStyle(m_hWnd ? static_cast<std::uint32_t>(GetStyle()) : 0);
}

HWND CExtScrollBar::GetCaptureWindow() const {
  if (IsHookCaptureMode() && (m_wBarFlags & SBF_HOOK_CAPTURED)) return m_hWnd;
  return ::GetCapture();
}

void CExtScrollBar::CaptureMouse() {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd) || ::GetCapture() == m_hWnd) {
    m_wBarFlags &= ~SBF_HOOK_CAPTURED;
    return;
  }
  m_wBarFlags |= SBF_HOOK_CAPTURED;
  if (!IsHookCaptureMode()) ::SetCapture(m_hWnd);
}

void CExtScrollBar::ReleaseMouse() {
  m_wBarFlags &= ~SBF_HOOK_CAPTURED;
  if (!IsHookCaptureMode() && m_hWnd != nullptr && ::GetCapture() == m_hWnd) ::ReleaseCapture();
}

bool CExtScrollBar::IsRedrawSuppressedMessage(UINT message) const {
  if (!IsSkinned()) return false;
  switch (message) {
    case SBM_SETPOS:
    case SBM_SETRANGE:
    case SBM_ENABLE_ARROWS:
    case SBM_SETRANGEREDRAW:
    case SBM_SETSCROLLINFO: return true;
    default: return false;
  }
}

void CExtScrollBar::MeasureBarMetrics() {
  if (IsSkinned()) {
    CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
    if (manager != nullptr &&
        manager->MeasureSkinnedScrollBar(&m_nMetricHBarHeight, &m_nMetricVBarWidth, &m_nMetricHButtonWidth,
                                         &m_nMetricVButtonHeight, &m_nMetricHMinThumb, &m_nMetricVMinThumb, this, 0))
      return;
  }
  m_nMetricHBarHeight = ::GetSystemMetrics(SM_CYHSCROLL);
  m_nMetricVBarWidth = ::GetSystemMetrics(SM_CXVSCROLL);
  m_nMetricHButtonWidth = ::GetSystemMetrics(SM_CXHSCROLL);
  m_nMetricVButtonHeight = ::GetSystemMetrics(SM_CYVSCROLL);
  m_nMetricHMinThumb = 9;
  m_nMetricVMinThumb = 9;
}

void CExtScrollBar::PaintBar(CDC& dc) {
  ScrollData data(this, false, -1, 0);
  data.m_bPrimarySkin = (m_wBarFlags & SBF_SKIN_VARIANT) != 0;
  if (data.m_bEnabled) {
    data.m_nCurrentPart = m_nCurrentPart;
    data.m_bPressed = (m_nStateFlags & STATE_PRESSED) && !(m_nStateFlags & STATE_PRESSED_OUTSIDE);
  }
  if (CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager()) manager->DrawScrollBar(dc, data);
}

int CExtScrollBar::GetBarPosition(bool trackPosition) const {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = trackPosition ? SIF_TRACKPOS : SIF_POS;
  if (m_hWnd != nullptr && ::GetScrollInfo(m_hWnd, SB_CTL, &info)) return trackPosition ? info.nTrackPos : info.nPos;
  return m_hWnd != nullptr ? ::GetScrollPos(m_hWnd, SB_CTL) : 0;
}

void CExtScrollBar::RedrawBar(bool updateNow) {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  if (updateNow) ::UpdateWindow(m_hWnd);
}

void CExtScrollBar::DropAnimation() {
  StopAnimationTimer(this);
  ClearAnimationImages();
}

void CExtScrollBar::SetBarPosition(int pos, bool trackPosition, bool redraw, bool notify) {
  DropAnimation();
  ScrollData data(this, false, -1, 0);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  if (trackPosition) {
    info.fMask = SIF_TRACKPOS;
    info.nTrackPos = pos;
  } else {
    info.fMask = SIF_POS;
    info.nPos = pos;
  }
  m_nTrackPos = pos;
  HWND parent = ::GetParent(m_hWnd);
  const bool notifies = notify && data.m_bEnabled &&
                        (m_nCurrentPart == ScrollData::PartThumb || (m_nExtraFlags & SBX_THUMB_NOTIFY_ALWAYS)) &&
                        parent != nullptr;
  // A scrollable window places the thumb itself when it has moved its content (or leaves it
  // where it is when it refuses): it reads the new position as the tracked one.
  const bool parentPlaces = !trackPosition && notifies && extcontrols::ParentPlacesThumb(*this);
  bool ownRedraw = false;
  if (!parentPlaces && !CWnd::SetScrollInfo(SB_CTL, &info, redraw ? TRUE : FALSE)) {
    ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw ? TRUE : FALSE);
    ownRedraw = redraw;
  }
  if (notifies) {
    const WPARAM code = MAKEWPARAM(trackPosition ? SB_THUMBTRACK : SB_THUMBPOSITION, static_cast<WORD>(pos & 0xFFFF));
    HWND self = m_hWnd;
    const bool wasTracking = (m_nStateFlags & STATE_TRACKING_POS) != 0;
    if (parentPlaces) m_nStateFlags |= STATE_TRACKING_POS;
    ::SendMessageW(parent, IsHorizontal() ? WM_HSCROLL : WM_VSCROLL, code, reinterpret_cast<LPARAM>(self));
    if (!::IsWindow(self)) return;
    if (parentPlaces && !wasTracking) m_nStateFlags &= ~STATE_TRACKING_POS;
    if (parentPlaces && redraw) RedrawBar(GetCaptureWindow() == m_hWnd);
  }
  if (ownRedraw) RedrawBar(GetCaptureWindow() == m_hWnd);
}

CExtPopupMenuTipWnd* CExtScrollBar::GetTipWindow() {
  if (!(m_wBarFlags & SBF_TIPS)) return nullptr;
  return g_PopupMenuSite.TipWindow();
}

void CExtScrollBar::PreSubclassWindow() {
  m_nStateFlags = 0;
  m_nCurrentPart = -1;
  m_nTrackPos = -1;
  CScrollBar::PreSubclassWindow();
  if (!IsKindOf(RUNTIME_CLASS(CExtZoomScrollBar)) && (GetExStyle() & WS_EX_LAYOUTRTL))
    ModifyStyleEx(WS_EX_LAYOUTRTL, 0, SWP_FRAMECHANGED);
  MeasureBarMetrics();
  DropAnimation();
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  SetAnimationRect(client);
  if (IsHookCaptureMode()) StartSpying(kHookCaptureSpyMask, true);
}

void CExtScrollBar::PostNcDestroy() {
  m_nStateFlags = 0;
  m_nCurrentPart = -1;
  m_nTrackPos = -1;
  if (IsHookCaptureMode()) StopSpying(kAll);
  CScrollBar::PostNcDestroy();
  if (m_wBarFlags & SBF_AUTO_DELETE) delete this;
}

LRESULT CExtScrollBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CScrollBar::DefWindowProc(message, wParam, lParam);
}

// ---- animation ----

bool CExtScrollBar::IsAnimationSiteEnabled() const {
  return IsSkinned() && CExtAnimationSingleton::IsAnimationSiteEnabled();
}

bool CExtScrollBar::IsAnimationEnabled() const { return IsSkinned() && CExtAnimationSingleton::IsAnimationEnabled(); }

void CExtScrollBar::HandleManagerReplaced(CExtPaintManager* newManager) {
  CExtAnimationSingleton::HandleManagerReplaced(newManager);
  if (!IsSkinned() || m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
  MeasureBarMetrics();
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CExtScrollBar::BeginAnimation(CDC* dc, const RECT& rect, bool animate, int kind) {
  if (dc != nullptr && dc->GetSafeHdc() != nullptr) PaintBar(*dc);
  return CExtAnimationSingleton::BeginAnimation(dc, rect, animate, kind);
}

const CExtAnimationParameters* CExtScrollBar::GetAnimationParameters(int kind) {
  CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
  return manager ? manager->LookupAnimationParameters(kind, this, this, 0) : nullptr;
}
