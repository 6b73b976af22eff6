// The floating frame: its window class and creation without the system frame, the paint-manager
// bridge, and its questions about the bars it holds.
#include "toolkit/docking/mini_dock_frame.h"

#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/paint/paint_manager.h"

// Implements a floating frame that has its own window class and no system caption or sizing
// border. The constructor registers the class and attaches the frame to the paint-manager holder,
// and the destructor detaches it. Create lets the base build the window, then strips the system
// styles and starts the button layout timer. The search methods look for the bar that stands for
// the whole frame, either through the dock bar's array or through the parent frame's bar list, and
// the caption text comes from that bar.
IMPLEMENT_DYNCREATE(CExtMiniDockFrameWnd, CMiniDockFrameWnd)

bool CExtMiniDockFrameWnd::g_bBringToTopOnHover = false;

namespace {

// The paint-manager holder knows the floating frames by their run-time class.
struct MiniDockFrameClassRegistration {
  MiniDockFrameClassRegistration() { g_pMiniDockFrameClass = RUNTIME_CLASS(CExtMiniDockFrameWnd); }
} g_miniDockFrameClassRegistration;

// The one visible toolkit bar of a dock bar's array, looking into containers: false when a
// second one turns up.
bool SearchSingleVisible(const CDockBar& dock, CExtControlBar*& slot) {
  // The array also holds empty entries that separate rows; they give a null bar and are skipped.
  // The caller must pass slot as null, or the first bar found would count as the second.
  for (int pos = 0; pos < dock.m_arrBars.GetSize(); ++pos) {
    auto* bar = DYNAMIC_DOWNCAST(CExtControlBar, dock.GetDockedControlBar(pos));
    if (bar == nullptr || !bar->IsVisible()) continue;
    CExtControlBar* counted = bar;
    if (bar->IsKindOf(RUNTIME_CLASS(CExtDynControlBar))) {
      // A container is not counted itself: the same search runs on its nested dock bar, and the
      // single visible bar found there takes its place.
      CExtControlBar* inner = nullptr;
      CDockBar* nested = extdock::NestedDockBarOf(bar, false);
      counted = nested != nullptr && nested->m_hWnd != nullptr && SearchSingleVisible(*nested, inner) ? inner : nullptr;
      if (counted == nullptr) continue;
    }
    // Clears the earlier find, so the caller never sees a partial answer: with visible bars A and
    // B, slot holds A, then null, and the result is false.
    if (slot != nullptr) {
      slot = nullptr;
      return false;
    }
    slot = counted;
  }
  return slot != nullptr;
}

}  // namespace

namespace {
bool g_bMiniDockFrameClassRegistered = false;
}  // namespace

CExtMiniDockFrameWnd::CExtMiniDockFrameWnd() {
  RegisterMiniDockFrameClass();
  RegisterBridge(true);
  m_rcCloseButton.SetRectEmpty();
  m_rcCaption.SetRectEmpty();
}

// Detaches before the object goes, so that the holder does not keep a pointer to a dead frame.
CExtMiniDockFrameWnd::~CExtMiniDockFrameWnd() { UnregisterBridge(); }

bool CExtMiniDockFrameWnd::RegisterMiniDockFrameClass() {
  return extdock::RegisterDockingClass(kWindowClassName, CS_DBLCLKS | CS_GLOBALCLASS, ::LoadCursorW(nullptr, IDC_ARROW), g_bMiniDockFrameClassRegistered);
}

void CExtMiniDockFrameWnd::RegisterBridge(bool atTail) { g_PaintManagerHolder.AttachBridge(this, atTail); }
void CExtMiniDockFrameWnd::UnregisterBridge() { g_PaintManagerHolder.DetachBridge(this); }
CExtPaintManager* CExtMiniDockFrameWnd::BridgedManager() { return g_PaintManagerHolder.CurrentManager(); }

void CExtMiniDockFrameWnd::HandleManagerReplaced(CExtPaintManager* newManager) {
  // Reacts only when the new manager is the current one and the window exists.
  if (newManager != BridgedManager() || m_hWnd == nullptr) return;
  constexpr UINT kFrameChange =
      SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  // The frame change makes Windows ask for the non-client size again, as another manager may
  // measure it differently; the redraw then covers frame and children.
  SetWindowPos(nullptr, 0, 0, 0, 0, kFrameChange);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// Changes only the two values passed in; the caller must write them to the window and announce the
// frame change.
void CExtMiniDockFrameWnd::StripSystemFrame(DWORD& style, DWORD& exStyle) {
  // 0x0200: the framework mini frame's own thick-frame bit.
  style &= ~static_cast<DWORD>(WS_CAPTION | WS_THICKFRAME | 0x0200);
  exStyle &= ~static_cast<DWORD>(WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME);
}

BOOL CExtMiniDockFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!RegisterMiniDockFrameClass()) return FALSE;
  cs.lpszClass = kWindowClassName;
  if (!CMiniDockFrameWnd::PreCreateWindow(cs)) return FALSE;
  // Done after the base call, so that right-to-left bits set by then are cleared too.
  cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_LAYOUTRTL | WS_EX_RTLREADING);
  cs.dwExStyle |= WS_EX_TOOLWINDOW;
  return TRUE;
}

BOOL CExtMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle) {
  if (!CMiniDockFrameWnd::Create(pParent, dwBarStyle)) return FALSE;
  ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  m_wndDockBar.ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  m_wndDockBar.ModifyStyleEx(WS_EX_LAYOUTRTL | WS_EX_RTLREADING, 0);
  // The styles are read back after the base has created the window, so the bits it added are
  // stripped as well.
  DWORD style = GetStyle(), exStyle = GetExStyle();
  StripSystemFrame(style, exStyle);
  ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style));
  ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
  // Windows caches frame metrics, so the new styles take effect only with SWP_FRAMECHANGED.
  SetWindowPos(nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  // With no callback, the tick arrives as a WM_TIMER message, after this method has returned to
  // the message loop.
  SetTimer(LayoutButtonsTimerId, 1, nullptr);
  EnableToolTips(TRUE);
  // A tooltip that cannot be created does not make the frame's creation fail.
  if (m_wndToolTip.Create(this)) m_wndToolTip.Activate(TRUE);
  return TRUE;
}

// Without outerOnly, a lone resizable bar is preferred. Otherwise the first bar in the dock bar's
// array decides, and the result is null if that one is not a toolkit bar.
CExtControlBar* CExtMiniDockFrameWnd::FindControlBar(bool outerOnly) {
  if (!outerOnly) {
    if (CExtControlBar* single = FindSingleResizableBar()) return single;
  }
  for (int pos = 0; pos < m_wndDockBar.m_arrBars.GetSize(); ++pos) {
    if (CControlBar* bar = m_wndDockBar.GetDockedControlBar(pos)) return DYNAMIC_DOWNCAST(CExtControlBar, bar);
  }
  return nullptr;
}

CExtControlBar* CExtMiniDockFrameWnd::FindSingleVisibleBar() {
  if (m_hWnd == nullptr) return nullptr;
  // FromHandlePermanent makes no temporary wrapper, so a child without its own C++ object gives
  // null. Only the topmost child is looked at, and it must be the floating dock bar.
  CWnd* first = CWnd::FromHandlePermanent(::GetWindow(m_hWnd, GW_CHILD));
  auto* dock = first != nullptr ? DYNAMIC_DOWNCAST(CDockBar, first) : nullptr;
  if (dock == nullptr || dock->GetDlgCtrlID() != AFX_IDW_DOCKBAR_FLOAT) return nullptr;
  CExtControlBar* slot = nullptr;
  return SearchSingleVisible(*dock, slot) ? slot : nullptr;
}

CExtControlBar* CExtMiniDockFrameWnd::FindSingleResizableBar() {
  CFrameWnd* site = GetParentFrame();
  if (site == nullptr) return nullptr;
  // Searches the parent frame's list, where floating bars stay registered, and keeps to bars whose
  // parent frame is this one.
  for (POSITION at = site->m_listControlBars.GetHeadPosition(); at != nullptr;) {
    auto* bar = DYNAMIC_DOWNCAST(CExtControlBar, static_cast<CControlBar*>(site->m_listControlBars.GetNext(at)));
    if (bar == nullptr || bar->m_pDockSite == nullptr || bar->IsFixedMode() ||
        bar->IsKindOf(RUNTIME_CLASS(CExtDynControlBar)) || bar->GetParentFrame() != this || !bar->IsDocked() ||
        !bar->IsVisible() || DYNAMIC_DOWNCAST(CExtDockBar, bar->m_pDockBar) == nullptr)
      continue;
    // The first bar that passes the filter settles the answer: if it is not alone, the result is
    // null and no further bar is tried.
    return bar->IsAloneInFloatingFrame() ? bar : nullptr;
  }
  return nullptr;
}

// The text is emptied first, so it is empty whenever the result is false, including when the bar
// has no caption.
bool CExtMiniDockFrameWnd::GetCaptionText(CString& text) {
  text.Empty();
  CExtControlBar* bar = FindSingleResizableBar();
  if (bar == nullptr) return false;
  bar->GetBarCaptionText(text);
  return !text.IsEmpty();
}
