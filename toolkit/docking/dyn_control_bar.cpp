// The container bar's window: creation with its nested dock bar, its sizes (the smallest ones
// come from the bars it holds), fitting the nested dock bar to the client area, hiding itself when
// nothing it holds is visible, and its painting inside a floating frame.
#include "toolkit/docking/dyn_control_bar.h"

#include <algorithm>

#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dock_dyn_bar.h"
#include "toolkit/paint/paint_manager.h"

// Builds the nested dock bar in OnCreate and from then on reaches it through InnerDockBar, whose
// null result the callers treat as "nothing held". Minimum sizes travel upwards, read from the
// held bars at each call, while FitChildToClient hands the client rectangle down and has the
// nested layout refreshed. CalcDynamicLayout takes its size from the base, then hides the
// container or refreshes the nested layout. The painting methods share one choice:
// InFloatingFrameDirectly selects either the container's own fill or the base's painting.
IMPLEMENT_DYNCREATE(CExtDynControlBar, CExtControlBar)

namespace {

// WS_CLIPCHILDREN keeps the dock bar's own painting off the bars docked in it, and WS_VISIBLE lets
// it appear with the container without a separate show call.
constexpr DWORD kInnerDockBarStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_TOP | CBRS_BORDER_ANY;
constexpr int kBackgroundColor = 1000;

}  // namespace

CExtDynControlBar::CExtDynControlBar() {
  m_nBarFlags &= static_cast<BYTE>(~BarListedInBarsMenu);
  // With this set, the framework's PostNcDestroy deletes the object, so a container is made with
  // new and, once it has a window, ended by DestroyWindow.
  m_bAutoDelete = TRUE;
}

// Deleted by its owner rather than by its window's end: the window that goes now must not delete
// the object a second time.
CExtDynControlBar::~CExtDynControlBar() { m_bAutoDelete = FALSE; }

BOOL CExtDynControlBar::DestroyWindow() { return CExtControlBar::DestroyWindow(); }
void CExtDynControlBar::PostNcDestroy() { CExtControlBar::PostNcDestroy(); }
void CExtDynControlBar::DelayShow(BOOL bShow) { CExtControlBar::DelayShow(bShow); }

BEGIN_MESSAGE_MAP(CExtDynControlBar, CExtControlBar)
  ON_WM_CREATE()
END_MESSAGE_MAP()

LRESULT CExtDynControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CExtControlBar::WindowProc(message, wParam, lParam);
}

int CExtDynControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CExtControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  m_pInnerDockBar = CreateInnerDockBar();
  if (m_pInnerDockBar == nullptr) return -1;
  // Made beside the container (so that it joins the same frame) and then moved into it. A
  // failed creation has already deleted it (it deletes itself with its window).
  if (!m_pInnerDockBar->Create(GetParent(), kInnerDockBarStyle, static_cast<UINT>(GetDlgCtrlID()))) return -1;
  m_pInnerDockBar->SetParent(this);
  m_pInnerDockBar->EnableToolTips(TRUE);
  return 0;
}

CExtDockDynBar* CExtDynControlBar::CreateInnerDockBar() { return new CExtDockDynBar(0); }

// Looked up from the container's window at each call instead of read from m_pInnerDockBar, because
// the nested bar deletes itself with its window. Callers must be ready for null.
CExtDockDynBar* CExtDynControlBar::InnerDockBar() const {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return nullptr;
  return DYNAMIC_DOWNCAST(CExtDockDynBar, extdock::NestedDockBarOf(const_cast<CExtDynControlBar*>(this), false));
}

// Adds to `bars` without emptying it first. Passing true for toolkitOnly is what makes the
// callers' static_cast to CExtControlBar valid.
void CExtDynControlBar::CollectInnerBars(CArray<CControlBar*, CControlBar*>& bars, bool toolkitOnly) const {
  CExtDockDynBar* inner = InnerDockBar();
  if (inner == nullptr) return;
  CArray<CControlBar*, CControlBar*> all;
  inner->CollectDockedBars(all);
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (!toolkitOnly || all[i]->IsKindOf(RUNTIME_CLASS(CExtControlBar))) bars.Add(all[i]);
}

// ---- sizes ----

CSize CExtDynControlBar::GetNestedMinimumSize() const {
  CExtDockDynBar* inner = InnerDockBar();
  if (inner == nullptr) return CSize(0, 0);
  CExtDockDynBar::VisibleLayout layout;
  inner->BuildVisibleLayout(layout);
  // Rows with minimum thicknesses 40 and 60 and minimum lengths 200 and 150 come to a thickness of
  // 100 and a length of 200; the nested bar's orientation decides which of the two becomes the
  // width.
  extnested::Layout sums;
  sums.totalMinThickness = layout.m_nTotalMinThickness;
  sums.maxMinLength = layout.m_nMaxMinLength;
  const extnested::Size size = extnested::MinimumSize(sums, inner->IsHorizontalNested());
  return CSize(size.cx, size.cy);
}

CSize CExtDynControlBar::GetDefaultMinimumSize() const { return GetNestedMinimumSize(); }

// The widest single demand, not a sum: bars needing 120 and 80 give 120, and no bars give 0. A
// container among the held bars answers from its own bars in turn. GetMinimumHeight works the same
// way.
int CExtDynControlBar::GetMinimumWidth() const {
  CArray<CControlBar*, CControlBar*> bars;
  CollectInnerBars(bars, true);
  int width = 0;
  for (INT_PTR i = 0; i < bars.GetSize(); ++i)
    width = std::max(width, static_cast<CExtControlBar*>(bars[i])->GetMinimumWidth());
  return width;
}

int CExtDynControlBar::GetMinimumHeight() const {
  CArray<CControlBar*, CControlBar*> bars;
  CollectInnerBars(bars, true);
  int height = 0;
  for (INT_PTR i = 0; i < bars.GetSize(); ++i)
    height = std::max(height, static_cast<CExtControlBar*>(bars[i])->GetMinimumHeight());
  return height;
}

void CExtDynControlBar::FitChildToClient(int cx, int cy, bool redraw) {
  CExtDockDynBar* inner = InnerDockBar();
  if (inner == nullptr) return;
  CRect target(0, 0, cx, cy);
  // A negative width or height, such as the -1, -1 that callers pass, means the client area is to
  // be measured now.
  if (cx < 0 || cy < 0) GetClientRect(&target);
  CRect current;
  inner->GetWindowRect(&current);
  ScreenToClient(&current);
  if (current != target) {
    inner->MoveWindow(&target, redraw ? TRUE : FALSE);
  } else if (redraw) {
    // Moving a window to the rectangle it already has brings no size message, so a requested
    // redraw distributes the layout here. Without bars or with an empty client area there is
    // nothing to divide.
    CExtDockDynBar::VisibleLayout layout;
    inner->BuildVisibleLayout(layout);
    if (layout.m_nBarCount > 0 && target.Width() > 0 && target.Height() > 0) {
      inner->MarkSized();
      inner->DistributeVisibleLayout(layout);
    }
  }
  inner->RefreshNestedLayout();
}

CSize CExtDynControlBar::CalcDynamicLayout(int nLength, DWORD nMode) {
  CSize size = CExtControlBar::CalcDynamicLayout(nLength, nMode);
  CDockBar* dock = m_pDockBar;
  CExtDockDynBar* inner = InnerDockBar();
  // While m_bLayoutQuery is set the framework only wants to know a size, so neither hiding the
  // container nor refreshing the nested bar may happen.
  if (dock == nullptr || dock->m_bLayoutQuery || inner == nullptr) return size;
  if (inner->GetDockedVisibleCount() == 0) {
    // Nothing it holds is visible: the container takes no room.
    if (m_pDockSite != nullptr) m_pDockSite->ShowControlBar(this, FALSE, FALSE);
    return CSize(0, 0);
  }
  // Meant for the container whose dock bar is a direct child of the floating frame. One held
  // inside another container has a dock bar with a different parent and is left out.
  CFrameWnd* frame = GetParentFrame();
  if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)) && dock->GetParent() == frame &&
      !inner->m_bLayoutLocked)
    inner->RefreshNestedLayout();
  return size;
}

bool CExtDynControlBar::HasCaption(bool* onTop, bool* withText) const {
  if (onTop != nullptr) *onTop = false;
  if (withText != nullptr) *withText = false;
  return false;
}

// ---- painting ----

bool CExtDynControlBar::InFloatingFrameDirectly() const {
  // No window, or a parent outside the permanent map, gives null here and then counts as lying
  // directly in a floating frame.
  CWnd* parent = m_hWnd != nullptr ? CWnd::FromHandlePermanent(::GetParent(m_hWnd)) : nullptr;
  return parent == nullptr || !parent->IsKindOf(RUNTIME_CLASS(CExtDockBar));
}

void CExtDynControlBar::FillBackground(CDC& dc, const CRect& rect, bool clientArea) {
  CExtPaintManager* manager = BridgedManager();
  if (manager == nullptr) return;
  // The solid colour is the fallback, used when the manager wants no inherited background or could
  // not draw one.
  if (manager->WantsInheritedBackground(this, 0) && manager->DrawWindowBackground(clientArea, dc, this, 0)) return;
  dc.FillSolidRect(&rect, manager->LookupColor(kBackgroundColor, this, 0));
}

void CExtDynControlBar::PaintNonClientArea(CDC& dc) {
  if (!InFloatingFrameDirectly()) {
    CExtControlBar::PaintNonClientArea(dc);
    return;
  }
  CRect window, client;
  GetWindowRelativeRects(window, client);
  // The fill covers the whole window rectangle, so without this exclusion it would paint over the
  // client area.
  dc.ExcludeClipRect(&client);
  FillBackground(dc, window, false);
}

void CExtDynControlBar::PaintBarBackground(CDC& dc) {
  if (!InFloatingFrameDirectly()) {
    CExtControlBar::PaintBarBackground(dc);
    return;
  }
  CRect client;
  GetClientRect(&client);
  FillBackground(dc, client, true);
}

void CExtDynControlBar::DoPaint(CDC* pDC) {
  if (pDC == nullptr) return;
  if (!InFloatingFrameDirectly()) {
    CExtControlBar::DoPaint(pDC);
    return;
  }
  CRect client;
  GetClientRect(&client);
  FillBackground(*pDC, client, true);
}
