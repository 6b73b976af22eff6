/*
 * Implements the shared behaviour of bars attached to a frame window: layout, painting, fly-by
 * status text, delayed showing and dragging. WM_SIZEPARENT brings the free rectangle; the bar
 * settles its pending show or hide, measures itself, cuts its strip from that rectangle and leaves
 * the rest for the next bar. DelayShow only records a wish in m_nStateFlags, which waits there
 * until RecalcDelayShow applies it. Control messages the bar does not handle itself go to its
 * owner. Mouse moves set the status text, and a timer takes it back once the mouse has gone.
 */
#include "framework/controlbar.h"

#include <algorithm>

#include "framework/auxdata.h"
#include "framework/barlayout.h"
#include "framework/dockbar.h"
#include "framework/dockcontext.h"
#include "framework/frame.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

namespace {

// Checks whether the mouse has left a fly-by bar, to put the idle text back.
constexpr UINT_PTR kFlyByTimer = 0xE001;
// Polling is needed because a window gets no mouse moves once the pointer is outside it. At 200 ms
// the check runs about five times a second.
constexpr UINT kFlyByCheckMs = 200;

}  // namespace

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
  ON_MESSAGE(WM_HELPHITTEST, &CControlBar::OnHelpHitTest)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

// The frame must drop its pointer to the bar before the object goes. If a window is still there,
// destroying it runs OnDestroy, which also takes the bar out of its dock bar.
CControlBar::~CControlBar() {
  if (m_pDockSite != nullptr) m_pDockSite->RemoveControlBar(this);
  m_pDockSite = nullptr;
  delete m_pDockContext;
  m_pDockContext = nullptr;
  if (m_hWnd != nullptr) DestroyWindow();
}

void CControlBar::SetBarStyle(DWORD dwStyle) {
  const DWORD old = m_dwStyle;
  // Bits outside CBRS_ALL are dropped. Before the window exists the style is only stored, and
  // OnCreate turns the tooltips on later.
  m_dwStyle = dwStyle & CBRS_ALL;
  if (m_hWnd == nullptr) return;
  EnableToolTips((m_dwStyle & CBRS_TOOLTIPS) != 0);
  // The exclusive or leaves just the bits that changed, so a new tooltip or fly-by setting alone
  // causes no repaint.
  if ((old ^ m_dwStyle) & (CBRS_BORDER_ANY | CBRS_GRIPPER | CBRS_ALIGN_ANY)) Invalidate();
}

// The drag context is made once; a later call changes only the allowed sides. The owner is taken
// from the current parent, so this should run before the bar is moved to another parent.
void CControlBar::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle = dwDockStyle;
  if (m_pDockContext == nullptr) m_pDockContext = new CDockContext(this);
  // Floating bars still send their commands to the frame they came from.
  if (m_hWndOwner == nullptr && m_hWnd != nullptr) m_hWndOwner = ::GetParent(m_hWnd);
}

// A dock bar answers for itself, any other bar for the dock bar that holds it. A bar outside a
// dock bar therefore counts as not floating.
BOOL CControlBar::IsFloating() const {
  if (IsDockBar()) return static_cast<const CDockBar*>(this)->m_bFloating;
  return m_pDockBar != nullptr && m_pDockBar->m_bFloating;
}

CFrameWnd* CControlBar::GetDockingFrame() const {
  CFrameWnd* frame = GetParentFrame();
  return frame != nullptr ? frame : m_pDockSite;
}

// A pending show or hide outranks the real window style, so callers see the state the bar will
// have after the next layout.
BOOL CControlBar::IsVisible() const {
  if (m_nStateFlags & delayHide) return FALSE;
  if (m_nStateFlags & delayShow) return TRUE;
  return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0;
}

// Only a difference from the real window state is kept. On a hidden bar, a show followed by a hide
// before the next layout leaves nothing pending.
void CControlBar::DelayShow(BOOL bShow) {
  m_nStateFlags &= ~(delayHide | delayShow);
  const bool visible = m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0;
  if (bShow && !visible) m_nStateFlags |= delayShow;
  else if (!bShow && visible) m_nStateFlags |= delayHide;
}

// Without a layout the change is made at once; with a position batch it joins the batch. A layout
// that has no batch only measures, so the flags stay pending for the real pass.
DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout) {
  DWORD visible = (m_hWnd != nullptr) ? (GetStyle() & WS_VISIBLE) : 0;
  if (m_nStateFlags & (delayHide | delayShow)) {
    const bool show = (m_nStateFlags & delayShow) != 0;
    const UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    if (lpLayout == nullptr) {
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags);
      m_nStateFlags &= ~(delayHide | delayShow);
    } else if (lpLayout->hDWP != nullptr) {
      // The call may return a different handle, and the rest of the batch has to use that one.
      lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, m_hWnd, nullptr, 0, 0, 0, 0, flags);
      m_nStateFlags &= ~(delayHide | delayShow);
    }
    // A measuring layout sees the bar as it will be.
    visible = show ? WS_VISIBLE : 0;
  }
  // The visible bit lies outside CBRS_ALL, so one value can carry both and OnSizeParent can test
  // alignment and visibility together.
  return (m_dwStyle & CBRS_ALL) | visible;
}

// 32767 stands for as long as possible and is trimmed by PlaceBarInParent: in an 800 pixel wide
// parent, (32767, 0) becomes (800, 0). The thickness here is zero, so a bar with content needs its
// own override.
CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  return CSize(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
}

CSize CControlBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
  // A plain query for the docked size takes its direction from LM_HORZDOCK; other requests take it
  // from LM_HORZ. The length itself is not used here.
  if (nLength == -1 && !(dwMode & (LM_MRUWIDTH | LM_COMMIT)) && (dwMode & (LM_HORZDOCK | LM_VERTDOCK)))
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZDOCK) != 0);
  return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

// The border members are named for a horizontal bar and turn with it. With a left border of 6 and
// a top border of 1, a vertical bar loses 1 at the left and 6 at the top, plus the gripper if it
// has one.
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
  const DWORD style = m_dwStyle;
  // Each border style takes the doubled window border (an etched line on standard systems).
  if (style & CBRS_BORDER_LEFT) rect.left += afxData.cxBorder2;
  if (style & CBRS_BORDER_TOP) rect.top += afxData.cyBorder2;
  if (style & CBRS_BORDER_RIGHT) rect.right -= afxData.cxBorder2;
  if (style & CBRS_BORDER_BOTTOM) rect.bottom -= afxData.cyBorder2;
  // DrawGripper makes the same test; the two must agree, or the gripper would be drawn over the
  // content or leave an empty gap.
  const bool gripper = (style & (CBRS_GRIPPER | CBRS_FLOATING)) == CBRS_GRIPPER;
  if (bHorz) {
    rect.left += m_cxLeftBorder + (gripper ? kControlBarGripper : 0);
    rect.right -= m_cxRightBorder;
    rect.top += m_cyTopBorder;
    rect.bottom -= m_cyBottomBorder;
  } else {
    rect.left += m_cyTopBorder;
    rect.right -= m_cyBottomBorder;
    rect.top += m_cxLeftBorder + (gripper ? kControlBarGripper : 0);
    rect.bottom -= m_cxRightBorder;
  }
}

void CControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // Child controls with ids are commands (a dialog-like bar).
  UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs) {
  if (cs.lpszClass == nullptr)
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  cs.style |= WS_CLIPSIBLINGS;
  return CWnd::PreCreateWindow(cs);
}

// Fly-by text is handled here because moves over child controls go to the child's window
// procedure, not the bar's. A negative key state means the left button is down, and the text is
// then left alone. The message is still dispatched afterwards.
BOOL CControlBar::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if ((m_dwStyle & CBRS_FLYBY) && pMsg->message == WM_MOUSEMOVE &&
      (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)) && ::GetKeyState(VK_LBUTTON) >= 0) {
    // The point in MSG is in screen coordinates, so it converts correctly even when the message
    // belongs to a child.
    CPoint point = pMsg->pt;
    ScreenToClient(&point);
    INT_PTR hit = OnToolHitTest(point, nullptr);
    if (hit != -1) SetStatusText(hit);
    else if (m_nStateFlags & statusSet) ResetStatusText();
  }
  return FALSE;
}

void CControlBar::SetStatusText(INT_PTR nHit) {
  CFrameWnd* frame = m_pDockSite != nullptr ? m_pDockSite : GetTopLevelFrame();
  if (frame == nullptr || frame->m_hWnd == nullptr) return;
  // Repeated moves over one button send nothing new; the text is sent again only if another
  // message has replaced it or the hit differs.
  if (!(m_nStateFlags & statusSet) || frame->m_nIDLastMessage != static_cast<UINT>(nHit))
    frame->SendMessage(WM_SETMESSAGESTRING, static_cast<WPARAM>(nHit));
  m_nStateFlags |= statusSet;
  // Setting a timer with the same id restarts it, so while the mouse keeps moving over buttons the
  // check is put off.
  SetTimer(kFlyByTimer, kFlyByCheckMs);
}

void CControlBar::ResetStatusText() {
  m_nStateFlags &= ~statusSet;
  if (m_hWnd != nullptr) KillTimer(kFlyByTimer);
  CFrameWnd* frame = m_pDockSite != nullptr ? m_pDockSite : GetTopLevelFrame();
  if (frame != nullptr && frame->m_hWnd != nullptr) frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

BOOL CControlBar::DestroyWindow() {
  if (m_hWnd == nullptr) return TRUE;
  return CWnd::DestroyWindow();
}

void CControlBar::PostNcDestroy() {
  // With m_bAutoDelete set the object is gone after this line, so nothing may touch its members
  // later.
  if (m_bAutoDelete) delete this;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
      // The bar's own map first; what it leaves goes to the owner, which
      // handles the bar's buttons as its commands.
      LRESULT result = 0;
      if (OnWndMsg(message, wParam, lParam, &result)) return result;
      CWnd* owner = GetOwner();
      // Comparing the handles keeps a bar that is its own owner from sending the message to itself
      // without end.
      if (owner != nullptr && owner->m_hWnd != nullptr && owner->m_hWnd != m_hWnd)
        return owner->SendMessage(message, wParam, lParam);
      return DefWindowProc(message, wParam, lParam);
    }
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

void CControlBar::DoPaint(CDC* pDC) {
  CRect rect;
  GetClientRect(&rect);
  // DrawBorders shrinks rect through BF_ADJUST, so it must come first for the gripper to lie
  // inside the borders.
  DrawBorders(pDC, rect);
  DrawGripper(pDC, rect);
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect) {
  UINT sides = 0;
  if (m_dwStyle & CBRS_BORDER_LEFT) sides |= BF_LEFT;
  if (m_dwStyle & CBRS_BORDER_TOP) sides |= BF_TOP;
  if (m_dwStyle & CBRS_BORDER_RIGHT) sides |= BF_RIGHT;
  if (m_dwStyle & CBRS_BORDER_BOTTOM) sides |= BF_BOTTOM;
  if (sides == 0 || pDC == nullptr) return;
  ::DrawEdge(pDC->m_hDC, &rect, EDGE_ETCHED, sides | BF_ADJUST);
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect) {
  if ((m_dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) != CBRS_GRIPPER || pDC == nullptr) return;
  // A bar with no alignment bits is treated as horizontal.
  const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_ALIGN_ANY) == 0;
  CRect grip;
  // For a rectangle of 200 by 30 at the origin this gives (3, 3, 6, 27), an upright strip three
  // pixels wide.
  if (horz) grip.SetRect(rect.left + 3, rect.top + 3, rect.left + 6, rect.bottom - 3);
  else grip.SetRect(rect.left + 3, rect.top + 3, rect.right - 3, rect.top + 6);
  if (grip.Width() > 0 && grip.Height() > 0) ::DrawEdge(pDC->m_hDC, &grip, BDR_RAISEDINNER, BF_RECT);
}

int CControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // A bar made in a frame belongs to that frame's bar list.
  CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
  // A dock site that is already set is kept, so the bar is not added to a second frame.
  if (m_pDockSite == nullptr && parent != nullptr && parent->IsFrameWnd()) {
    m_pDockSite = static_cast<CFrameWnd*>(parent);
    m_pDockSite->AddControlBar(this);
  }
  if (m_dwStyle & CBRS_TOOLTIPS) EnableToolTips(TRUE);
  return 0;
}

void CControlBar::OnDestroy() {
  // The timer is stopped without ResetStatusText, so no message goes to the frame while windows
  // are being destroyed.
  if (m_nStateFlags & statusSet) KillTimer(kFlyByTimer);
  m_nStateFlags &= ~statusSet;
  // The dock bar forgets a bar whose window goes (no floating-frame clean-up:
  // the windows around may be going as well).
  if (m_pDockBar != nullptr) {
    m_pDockBar->RemoveEntry(this);
    m_pDockBar = nullptr;
  }
  CWnd::OnDestroy();
}

void CControlBar::OnPaint() {
  CPaintDC dc(this);
  DoPaint(&dc);
}

void CControlBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kFlyByTimer) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  CPoint point;
  ::GetCursorPos(&point);
  HWND under = ::WindowFromPoint(point);
  // A child of the bar counts as inside. While the pointer stays there the timer keeps running.
  if (under != m_hWnd && !::IsChild(m_hWnd, under)) ResetStatusText();
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
  // A drag starts only from an empty part of the bar, since a hit on a tool belongs to that tool.
  // The bar must also sit in a dock bar and have had EnableDocking called.
  if (m_pDockBar != nullptr && m_pDockContext != nullptr && OnToolHitTest(point, nullptr) == -1) {
    ClientToScreen(&point);
    m_pDockContext->StartDrag(point);
    return;
  }
  CWnd::OnLButtonDown(nFlags, point);
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_pDockBar != nullptr && m_pDockContext != nullptr && OnToolHitTest(point, nullptr) == -1) {
    m_pDockContext->ToggleDocking();
    return;
  }
  CWnd::OnLButtonDblClk(nFlags, point);
}

// Takes the bar's strip from one side of layout->rect. With 800 by 600 free, a top bar 30 high
// gets the rows 0 to 30, the free top moves to 30 and sizeTotal.cy grows by 30. Without a position
// batch the totals and the rectangle still change, but no window moves.
void PlaceBarInParent(CControlBar* bar, AFX_SIZEPARENTPARAMS* layout, DWORD style, bool mirrored) {
  CRect rect(layout->rect);
  const CSize avail(std::max(0, rect.Width()), std::max(0, rect.Height()));
  DWORD mode = layout->bStretch ? LM_STRETCH : 0;
  const DWORD barStyle = bar->GetBarStyle();
  if ((barStyle & CBRS_SIZE_DYNAMIC) && (barStyle & CBRS_FLOATING)) mode |= LM_HORZ | LM_MRUWIDTH;
  else if (style & CBRS_ORIENT_HORZ) mode |= LM_HORZ | LM_HORZDOCK;
  else mode |= LM_VERTDOCK;
  CSize size = bar->CalcDynamicLayout(-1, mode);
  // Trimming to the free space turns the 32767 of a stretched bar into a real length and keeps the
  // remaining rectangle from turning inside out.
  size.cx = std::min(size.cx, avail.cx);
  size.cy = std::min(size.cy, avail.cy);

  if (style & CBRS_ORIENT_HORZ) {
    layout->sizeTotal.cy += size.cy;
    layout->sizeTotal.cx = std::max(layout->sizeTotal.cx, size.cx);
    if (style & CBRS_ALIGN_TOP) {
      layout->rect.top += size.cy;
    } else {
      // A bottom bar 30 high in 600 rows starts at 570, and the free area then ends at 570.
      rect.top = rect.bottom - size.cy;
      layout->rect.bottom -= size.cy;
    }
  } else {
    layout->sizeTotal.cx += size.cx;
    layout->sizeTotal.cy = std::max(layout->sizeTotal.cy, size.cy);
    // Mirroring swaps the sides: a left-aligned bar in a mirrored parent gives true != true, which
    // is false, and goes to the right edge.
    const bool atLeft = ((style & CBRS_ALIGN_LEFT) != 0) != mirrored;
    if (atLeft) {
      layout->rect.left += size.cx;
    } else {
      rect.left = rect.right - size.cx;
      layout->rect.right -= size.cx;
    }
  }
  rect.right = rect.left + size.cx;
  rect.bottom = rect.top + size.cy;
  if (layout->hDWP != nullptr) AfxRepositionWindow(layout, bar->m_hWnd, &rect);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  if (layout == nullptr) return 0;
  // This must come before the visibility test, so that a pending hide is carried out even though
  // the bar then takes no space.
  const DWORD style = RecalcDelayShow(layout);
  if (!(style & WS_VISIBLE) || !(style & CBRS_ALIGN_ANY)) return 0;

  // In a mirrored parent the left side is on the right.
  CWnd* parent = GetParent();
  const bool mirrored = parent != nullptr && (parent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
  PlaceBarInParent(this, layout, style, mirrored);
  return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (GetStyle() & WS_VISIBLE) {
    CWnd* owner = GetOwner();
    // An owner that is a frame comes before the parent frame, so a bar moved into another frame
    // still has its commands updated by its owner.
    CFrameWnd* target = (owner != nullptr && owner->IsFrameWnd()) ? static_cast<CFrameWnd*>(owner) : GetParentFrame();
    if (target != nullptr) OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
  }
  return 0;
}

LRESULT CControlBar::OnHelpHitTest(WPARAM, LPARAM lParam) {
  CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  INT_PTR hit = OnToolHitTest(point, nullptr);
  // A tool hit gives the help id of its command; elsewhere the bar's own control id is used.
  if (hit != -1) return static_cast<LRESULT>(HID_BASE_COMMAND + hit);
  return static_cast<LRESULT>(HID_BASE_CONTROL + static_cast<UINT>(GetDlgCtrlID()));
}
