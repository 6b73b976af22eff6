// The spin: construction, buddy facts, button rectangles and painting.
#include "toolkit/controls/spin_wnd.h"

#include "toolkit/controls/control_background.h"
#include "toolkit/paint/paint_manager.h"

IMPLEMENT_DYNCREATE(CExtSpinWnd, CSpinButtonCtrl)

namespace {

// The comparison ignores case and needs the whole class name to match, so a rich edit or an edit
// registered under another class name does not count. A longer name is cut to 15 characters and
// still cannot match.
bool IsEditWindow(HWND hWnd) {
  if (hWnd == nullptr || !::IsWindow(hWnd)) return false;
  wchar_t name[16] = {};
  ::GetClassNameW(hWnd, name, 16);
  return ::lstrcmpiW(name, L"EDIT") == 0;
}

}  // namespace

CExtSpinWnd::CExtSpinWnd() : CExtAnimationSingleton(true, 0, 5, 40, nullptr) {}

CExtSpinWnd::~CExtSpinWnd() = default;

// GW_HWNDPREV is the window just above in the z-order, the one UDS_AUTOBUDDY makes the buddy.
HWND CExtSpinWnd::PreviousWindow() const {
  return m_hWnd != nullptr ? ::GetWindow(m_hWnd, GW_HWNDPREV) : nullptr;
}

bool CExtSpinWnd::HasEditBuddy() const {
  if (m_hWnd == nullptr) return false;
  const DWORD style = GetStyle();
  // Without an alignment style the spin is not attached to its buddy's edge, so it counts as
  // standing alone even if a buddy is set.
  if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) return false;
  if (style & UDS_AUTOBUDDY) return IsEditWindow(PreviousWindow());
  return IsEditWindow(reinterpret_cast<HWND>(::SendMessageW(m_hWnd, UDM_GETBUDDY, 0, 0)));
}

// With UDS_AUTOBUDDY a disabled buddy makes the spin count as disabled too. When there is no
// previous window, the spin's own state decides.
bool CExtSpinWnd::IsSpinEnabled() const {
  if (m_hWnd == nullptr || !::IsWindowEnabled(m_hWnd)) return false;
  if (GetStyle() & UDS_AUTOBUDDY) {
    if (HWND previous = PreviousWindow()) return ::IsWindowEnabled(previous) != FALSE;
  }
  return true;
}

bool CExtSpinWnd::IsBuddyReadOnly() const {
  if (!HasEditBuddy()) return false;
  HWND previous = PreviousWindow();
  return previous != nullptr && (::GetWindowLongW(previous, GWL_STYLE) & ES_READONLY) != 0;
}

// Halves the given rectangle, or the client area when rc is null; the two halves share the middle
// edge. An odd pixel goes to the second button: a height of 17 gives 8 and 9. With neither
// rectangle nor window both results are empty.
bool CExtSpinWnd::GetSpinButtonRects(RECT& first, RECT& second, const RECT* rc) const {
  RECT area{};
  if (rc != nullptr) area = *rc;
  else if (m_hWnd != nullptr) ::GetClientRect(m_hWnd, &area);
  first = second = area;
  if (m_hWnd != nullptr && (GetStyle() & UDS_HORZ)) {
    const int middle = area.left + (area.right - area.left) / 2;
    first.right = middle;
    second.left = middle;
  } else {
    const int middle = area.top + (area.bottom - area.top) / 2;
    first.bottom = middle;
    second.top = middle;
  }
  return true;
}

void CExtSpinWnd::PaintSpin(CDC& dc, const RECT& rc) {
  if (!dc.RectVisible(&rc)) return;
  // A running animation supplies the whole picture, so nothing is painted over its frame.
  if (DrawAnimationFrame(dc)) return;
  // Comes before the manager is checked, so the background is painted even when there is no
  // manager to draw the buttons.
  PaintSpinBackground(dc, rc);
  CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
  if (manager == nullptr) return;
  RECT first{}, second{};
  GetSpinButtonRects(first, second, &rc);
  const DWORD style = GetStyle();
  const bool horizontal = (style & UDS_HORZ) != 0, hotTrack = (style & UDS_HOTTRACK) != 0;
  const bool enabled = IsSpinEnabled();
  manager->DrawUpDownButton(dc, first, true, horizontal, enabled, false, true, (m_nSpinState & SPIN_PRESSED_UP) != 0,
                            (m_nSpinState & SPIN_HOVER_UP) != 0, hotTrack, this, 0);
  manager->DrawUpDownButton(dc, second, false, horizontal, enabled, false, true,
                            (m_nSpinState & SPIN_PRESSED_DOWN) != 0, (m_nSpinState & SPIN_HOVER_DOWN) != 0, hotTrack,
                            this, 0);
}

// A colour from GetSpinBackgroundColor wins; the buddy is looked at only when that is kColorNone.
// If neither gives a colour, kColorNone itself goes on to PaintControlBackground.
void CExtSpinWnd::PaintSpinBackground(CDC& dc, const RECT& rc) {
  if (!dc.RectVisible(&rc)) return;
  CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
  COLORREF color = GetSpinBackgroundColor();
  // Beside an edit buddy the buttons stand on the buddy's own background: the window colour of a
  // writable edit, the face colour of a read-only or disabled one.
  if (color == kColorNone && manager != nullptr && HasEditBuddy())
    color = manager->LookupColor(IsSpinEnabled() && !IsBuddyReadOnly() ? COLOR_WINDOW : COLOR_BTNFACE, this, 0);
  extcontrols::PaintControlBackground(dc, rc, this, color);
  if (manager != nullptr) manager->ReleasePaintCacheFor(this, 0);
}

void CExtSpinWnd::RedrawSpin() {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// The timer stops before the images are cleared, so no further step runs on them. The animation
// rectangle becomes the present client area, or an empty one without a window.
void CExtSpinWnd::DropAnimation() {
  StopAnimationTimer(this);
  ClearAnimationImages();
  RECT client{};
  if (m_hWnd != nullptr) ::GetClientRect(m_hWnd, &client);
  SetAnimationRect(client);
}

// Neither size nor place changes; SWP_FRAMECHANGED alone makes the system send WM_NCCALCSIZE
// again.
void CExtSpinWnd::RecalcNonClient() {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

void CExtSpinWnd::PreSubclassWindow() {
  CSpinButtonCtrl::PreSubclassWindow();
  // The object may be attached to a window after serving another, so pressed and hover bits, the
  // frame measurement and any animation start afresh.
  m_nSpinState = 0;
  m_bNcCalculated = false;
  DropAnimation();
}

// ---- animation ----

bool CExtSpinWnd::BeginAnimation(CDC* dc, const RECT& rect, bool animate, int kind) {
  // The present state is painted before the base class starts the animation; without a usable DC
  // this step is skipped.
  if (dc != nullptr && dc->GetSafeHdc() != nullptr) PaintSpin(*dc, GetAnimationRect());
  return CExtAnimationSingleton::BeginAnimation(dc, rect, animate, kind);
}

const CExtAnimationParameters* CExtSpinWnd::GetAnimationParameters(int kind) {
  CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
  return manager ? manager->LookupAnimationParameters(kind, this, this, 0) : nullptr;
}

void CExtSpinWnd::HandleManagerReplaced(CExtPaintManager* newManager) {
  // The new theme may measure the buddy's frame differently.
  m_bNcCalculated = false;
  // SetWindowPos sends its messages before it returns, so the flag has to be cleared first for the
  // new measurement to see it.
  RecalcNonClient();
  CExtAnimationSingleton::HandleManagerReplaced(newManager);
}
