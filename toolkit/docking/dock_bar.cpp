// The dock bar's window: class, creation at its frame edge, destruction that keeps its bars,
// painting and printing through the paint manager, the bars menu of a right click, and the
// layout lock and nested refresh.
#include "toolkit/docking/dock_bar.h"

#include "toolkit/bars/memory_dc.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_bar_paint.h"

// Runs a dock bar's window from creation to destruction and paints it through the current paint
// manager. The constructor attaches the bar to the manager holder, Create() lays it flat along its
// frame edge, and both destruction paths hand the docked bars back before the window goes.
// DoPaint() serves the screen and PrintDockBar() alike. Refresh and compaction descend through
// nested dock bars and stop at one whose layout is locked.
IMPLEMENT_DYNAMIC(CExtDockBar, CDockBar)

BEGIN_MESSAGE_MAP(CExtDockBar, CDockBar)
  ON_WM_CONTEXTMENU()
  ON_WM_CANCELMODE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_SIZEPARENT, &CExtDockBar::OnSizeParent)
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CExtDockBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {
bool g_bDockBarClassRegistered = false;
}  // namespace

CExtDockBar::CExtDockBar(int circle) : m_nDockCircle(circle) {
  m_rcInnerEdge.SetRectEmpty();
  RegisterBridge(true);
  RegisterDockBarClass();
}

CExtDockBar::~CExtDockBar() { UnregisterBridge(); }

void CExtDockBar::RegisterBridge(bool atTail) { g_PaintManagerHolder.AttachBridge(this, atTail); }
void CExtDockBar::UnregisterBridge() { g_PaintManagerHolder.DetachBridge(this); }
CExtPaintManager* CExtDockBar::BridgedManager() { return g_PaintManagerHolder.CurrentManager(); }

bool CExtDockBar::RegisterDockBarClass() {
  return extdock::RegisterDockingClass(kWindowClassName, CS_DBLCLKS | CS_GLOBALCLASS, ::LoadCursorW(nullptr, IDC_ARROW), g_bDockBarClassRegistered);
}

bool CExtDockBar::IsHorizontalSide() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }

BOOL CExtDockBar::PreCreateWindow(CREATESTRUCT& cs) {
  // The constructor ignores the result of its own registration, so a failure takes effect here and
  // stops the creation.
  if (!RegisterDockBarClass()) return FALSE;
  if (!CDockBar::PreCreateWindow(cs)) return FALSE;
  // Set after the base class has run, so that it replaces whatever class name the base chose.
  cs.lpszClass = kWindowClassName;
  return TRUE;
}

BOOL CExtDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!CDockBar::Create(pParentWnd, dwStyle, nID)) return FALSE;
  CRect edge;
  pParentWnd->GetClientRect(&edge);
  // Collapses the parent's client area to a line on the bar's side. With an 800 by 600 client, a
  // right-hand bar starts at x = 800, 0 wide and 600 high. A style matching no single side keeps
  // the full rectangle.
  switch (m_dwStyle & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP: edge.bottom = edge.top; break;
    case CBRS_ALIGN_LEFT: edge.right = edge.left; break;
    case CBRS_ALIGN_RIGHT: edge.left = edge.right; break;
    case CBRS_ALIGN_BOTTOM: edge.top = edge.bottom; break;
    default: break;
  }
  SetWindowPos(nullptr, edge.left, edge.top, edge.Width(), edge.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  // The dock bar mirrors nothing itself: a right-to-left frame swaps the sides instead.
  ModifyStyleEx(WS_EX_LAYOUTRTL | WS_EX_RTLREADING, 0, SWP_FRAMECHANGED);
  return TRUE;
}

BOOL CExtDockBar::DestroyWindow() {
  // Destroying a window destroys its children, so the docked bars must leave first.
  ReleaseDockedBars();
  return CControlBar::DestroyWindow();
}

// Also covers destruction by the parent, which does not go through DestroyWindow(). After
// DestroyWindow() it is a second call, so ReleaseDockedBars() must cope with having already run.
void CExtDockBar::OnDestroy() {
  ReleaseDockedBars();
  CDockBar::OnDestroy();
}

LRESULT CExtDockBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CDockBar::WindowProc(message, wParam, lParam);
      // A result of -1 means creation was refused and the window is going away, so tooltips are
      // skipped.
      if (result != -1) EnableToolTips(TRUE);
      return result;
    }
    case WM_DESTROY:
    case WM_NCDESTROY:
      UnlinkCircle();
      break;
    case WM_PRINT:
    case WM_PRINTCLIENT:
      PrintDockBar(message, reinterpret_cast<HDC>(wParam), lParam);
      return 1;
    default:
      break;
  }
  return CDockBar::WindowProc(message, wParam, lParam);
}

// Clears the neighbours' links without joining the neighbours to each other, unlike
// DetachFromCircle(). A link is cleared only if it still points here, so a neighbour that was
// relinked keeps its new partner. A repeated call finds null links and does nothing.
void CExtDockBar::UnlinkCircle() {
  if (m_pOuterCircleBar != nullptr && m_pOuterCircleBar->m_pInnerCircleBar == this)
    m_pOuterCircleBar->m_pInnerCircleBar = nullptr;
  if (m_pInnerCircleBar != nullptr && m_pInnerCircleBar->m_pOuterCircleBar == this)
    m_pInnerCircleBar->m_pOuterCircleBar = nullptr;
  m_pOuterCircleBar = m_pInnerCircleBar = nullptr;
}

// The lock is a flag and not a count: a second LockLayout(true) returns false, and one
// LockLayout(false) undoes both. A caller can use the result to unlock only what it locked itself.
bool CExtDockBar::LockLayout(bool lock) {
  const bool changed = m_bLayoutLocked != lock;
  m_bLayoutLocked = lock;
  return changed;
}

void CExtDockBar::RefreshNestedLayout() {
  // m_bRefreshing breaks the recursion if a nested refresh leads back to this bar.
  if (m_bLayoutLocked || m_bRefreshing) return;
  m_bRefreshing = true;
  // The framework's bar array opens with a NULL row mark, so the scan starts at 1.
  for (int pos = 1; pos < m_arrBars.GetSize(); ++pos) {
    if (CExtDockBar* inner = extdock::NestedDockBarOf(GetDockedControlBar(pos), true)) inner->RefreshNestedLayout();
  }
  m_bRefreshing = false;
}

void CExtDockBar::CompactNestedContainers() {
  if (m_bLayoutLocked) return;
  // The size is read again in each round, so an array that shrinks during a nested call is not
  // read past its end.
  for (int pos = 1; pos < m_arrBars.GetSize(); ++pos) {
    if (CExtDockBar* inner = extdock::NestedDockBarOf(GetDockedControlBar(pos), true)) inner->CompactNestedContainers();
  }
}

bool CExtDockBar::IsEmpty() const { return GetDockedCount() == 0; }

// ---- painting ----

void CExtDockBar::DoPaint(CDC* pDC) {
  if (pDC == nullptr) return;
  CRect client;
  GetClientRect(&client);
  // Keeps the background off the child windows, which paint themselves.
  CExtPaintManager::ExcludeChildWindowsFromClip(pDC->m_hDC, m_hWnd, nullptr, 0);
  CExtMemoryDC memory;
  if (pDC->GetSafeHdc() != nullptr)
    memory.BeginOffscreen(pDC, &client, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
  // Falls back to the target DC when offscreen painting could not start.
  CDC& target = memory.GetSafeHdc() != nullptr ? static_cast<CDC&>(memory) : *pDC;
  if (CExtPaintManager* manager = BridgedManager()) {
    manager->DrawDockBarBackground(target, client, this, 0);
    manager->ReleasePaintCacheFor(this, 0);
  }
  if (memory.GetSafeHdc() != nullptr) memory.CopyBackAndDetach(true);
}

// The border comes entirely from the paint manager; without one, nothing is drawn.
void CExtDockBar::DrawBorders(CDC* pDC, CRect& rect) {
  if (pDC == nullptr) return;
  CExtPaintManager::DockSurfacePaintRequest request(this, 0, m_dwStyle, rect);
  if (CExtPaintManager* manager = BridgedManager()) manager->DrawDockSurface(*pDC, request);
}

void CExtDockBar::PrintDockBar(UINT message, HDC hDC, LPARAM flags) {
  if (hDC == nullptr) return;
  // The frame part is not printed, as OnNcPaint() draws nothing either. PRF_NONCLIENT still
  // matters, because it puts the DC's origin at the window corner: a client area at screen x 102
  // in a window at 100 is shifted by 2.
  if (flags & (PRF_CLIENT | PRF_ERASEBKGND)) {
    POINT oldOrigin{};
    const bool shifted = (flags & PRF_NONCLIENT) != 0;
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    if (shifted) ::OffsetViewportOrgEx(hDC, client.left - window.left, client.top - window.top, &oldOrigin);
    DoPaint(CDC::FromHandle(hDC));
    if (shifted) ::SetViewportOrgEx(hDC, oldOrigin.x, oldOrigin.y, nullptr);
  }
  if (flags & PRF_CHILDREN) CExtPaintManager::ForwardPrintToChildren(m_hWnd, message, hDC, flags, true);
}

// ---- the bars menu and cancel mode ----

void CExtDockBar::OnContextMenu(CWnd*, CPoint point) {
  if (CExtControlBar::IsFrameInContextHelpMode(this)) return;
  CControlBar* first = nullptr;
  // The first docked bar supplies the menu's owner, its parent serving when it has none. A dock
  // bar without docked bars shows no menu.
  for (int pos = 0; pos < m_arrBars.GetSize() && first == nullptr; ++pos) first = GetDockedControlBar(pos);
  if (first == nullptr) return;
  CFrameWnd* frame = m_pDockSite != nullptr ? m_pDockSite : GetParentFrame();
  if (frame == nullptr) return;
  CWnd* owner = first->GetOwner();
  if (owner == nullptr) owner = first->GetParent();
  if (owner == nullptr) return;
  // Windows sends (-1, -1) when the menu was asked for from the keyboard, so the cursor position
  // is used instead.
  if (point.x == -1 && point.y == -1) ::GetCursorPos(&point);
  const UINT cookie = extpopup::CookieOf(m_hWnd);
  CExtPopupMenuWnd* menu = extdock::FilledBarsMenu(m_hWnd, cookie, owner->m_hWnd, frame,
                                                   CExtControlBar::POPUP_MENU_EVENT_DATA::DockBarContextMenu, this,
                                                   WM_CONTEXTMENU);
  if (menu == nullptr) return;
  owner->SetFocus();
  // A menu that could not be shown is deleted here if it still exists; after a successful start it
  // is left alone.
  if (!menu->TrackAt(CExtPopupMenuWnd::kTrackOwnerDraw, point.x, point.y, nullptr, cookie, nullptr, nullptr, true))
    CExtPopupMenuWnd::DeleteIfAlive(menu);
}

void CExtDockBar::OnCancelMode() {
  CDockBar::OnCancelMode();
  CFrameWnd* frame = GetParentFrame();
  // Help mode can be recorded by the toolkit or in the frame's own flag. In either case open menus
  // stay up.
  const bool helpMode = CExtControlBar::IsFrameInContextHelpMode(this) || (frame != nullptr && frame->m_bHelpMode);
  if (!helpMode) CExtPopupMenuWnd::DismissTrackedMenus();
  CWnd::CancelToolTips();
}
