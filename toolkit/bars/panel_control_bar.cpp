// The panel bar: sizes from its child, the child kept in place, a plain themed background.
#include "toolkit/bars/panel_control_bar.h"

#include "toolkit/bars/memory_dc.h"

// Wraps a tool bar around a single child window whose size decides the bar's own. A layout query
// goes through CalcLayout to GetPanelSize, which adds the margins to the child's current size, and
// the result is remembered for each docking state. When the window is then sized or moved,
// WindowProc lets the default work finish and has RepositionChild put the child back at the
// margins. The bar moves its child but does not resize it, so layout and child cannot chase each
// other.
IMPLEMENT_DYNCREATE(CExtPanelControlBar, CExtToolControlBar)

CExtPanelControlBar::CExtPanelControlBar() {
  PutBarFlag(kBarPanelMode, true);
  // The child keeps its own size: the bar follows it, not the other way round.
  m_nTrackingFlags = static_cast<BYTE>(m_nTrackingFlags & ~TrackFitChild);
}

// Measures the first child window only, including its border. Without a child the panel shrinks to
// its margins.
CSize CExtPanelControlBar::GetChildSize() const {
  HWND child = FirstChildWindow();
  if (child == nullptr) return CSize(0, 0);
  CRect rc;
  ::GetWindowRect(child, &rc);
  return rc.Size();
}

void CExtPanelControlBar::CalcPanelSize(SIZE& size, int /*kind*/) {
  const CSize child = GetChildSize();
  size.cx = child.cx + m_nMarginLeft + m_nMarginRight;
  size.cy = child.cy + m_nMarginTop + m_nMarginBottom;
}

CSize CExtPanelControlBar::GetPanelSize(int kind) {
  SIZE size{};
  CalcPanelSize(size, kind);
  return size;
}

void CExtPanelControlBar::RepositionChild(bool repaint) {
  HWND child = FirstChildWindow();
  if (child == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const CPoint target(client.left + m_nMarginLeft, client.top + m_nMarginTop);
  CRect rc;
  ::GetWindowRect(child, &rc);
  // The child's position has to be in the bar's client coordinates before it can be compared with
  // the target.
  ScreenToClient(&rc);
  // A child already in place is left alone, so repeated size and position messages cause no
  // needless move or repaint.
  if (rc.TopLeft() == target) return;
  ::MoveWindow(child, target.x, target.y, rc.Width(), rc.Height(), repaint ? TRUE : FALSE);
}

// Returns 0 for a bar without a window or caption. Otherwise acrossTop tells the caller whether
// the thickness adds to the height or to the width.
int CExtPanelControlBar::GripperStripThickness(bool& acrossTop) {
  acrossTop = false;
  if (m_hWnd == nullptr || !HasCaption(&acrossTop, nullptr)) return 0;
  // The caption metrics are refreshed before they are read, so the layout does not use stale ones.
  RefreshNcMetrics(nullptr);
  return acrossTop ? GetNcCaptionHeight() : GetNcCaptionWidth();
}

CSize CExtPanelControlBar::CalcLayout(DWORD mode, int /*length*/) {
  enum { None, Horizontal, Vertical, Floating } state = None;
  // Explicit docking flags win over the bar's actual state. Only when no flag decides do
  // IsFloating and the docking tests count.
  if (mode & LM_HORZDOCK)
    state = Horizontal;
  else if (mode & LM_VERTDOCK)
    state = Vertical;
  else if ((mode & (LM_MRUWIDTH | LM_COMMIT | LM_LENGTHY)) || IsFloating())
    state = Floating;
  else if (IsDockedHorizontally() || IsDockedVertically())
    state = (mode & LM_HORZ) ? Horizontal : Vertical;  // the fixed layout's orientation
  CSize size(0, 0);
  // A floating bar gets neither the 2 extra pixels nor the gripper strip.
  if (state != Floating) {
    size += CSize(2, 2);
    bool acrossTop = false;
    const int strip = GripperStripThickness(acrossTop);
    if (acrossTop)
      size.cy += strip;
    else
      size.cx += strip;
  }
  // A child of 200 by 24 with margins of 2 gives a panel of 204 by 28. Docked horizontally with a
  // strip of 8 at the side, the result is 2 + 8 + 204 = 214 by 2 + 28 = 30.
  switch (state) {
    case Horizontal:
      size += GetPanelSize(PanelDockedH);
      m_sizeDockedH = size;
      break;
    case Vertical:
      size += GetPanelSize(PanelDockedV);
      m_sizeDockedV = size;
      break;
    case Floating:
      size += GetPanelSize(PanelFloating);
      m_sizeFloated = size;
      break;
    case None:
      size += CSize(20, 20);
      break;
  }
  // Without a dock site 4 more pixels are added, 34 instead of 30 in the example. The remembered
  // size was stored before and lacks them.
  if (m_pDockSite == nullptr) {
    if (state == Horizontal)
      size.cy += 4;
    else
      size.cx += 4;
  }
  return size;
}

CSize CExtPanelControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // These flags name no docking side, so CalcLayout falls back on the bar's own state, and bHorz
  // matters only while it is docked.
  const CSize size = CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0), -1);
  RecalcNonClientFrame();
  return size;
}

CSize CExtPanelControlBar::CalcDynamicLayout(int nLength, DWORD nMode) {
  // The dock bars' queries take the fixed layout, as for every tool bar.
  return CExtToolControlBar::CalcDynamicLayout(nLength, nMode);
}

int CExtPanelControlBar::GetMinimumWidth() const {
  // GetPanelSize is not const, hence the cast here and in the methods below.
  return const_cast<CExtPanelControlBar*>(this)->GetPanelSize(PanelDockedH).cx;
}
int CExtPanelControlBar::GetMinimumHeight() const {
  return const_cast<CExtPanelControlBar*>(this)->GetPanelSize(PanelDockedV).cy;
}
CSize CExtPanelControlBar::GetMinimumSize() const {
  auto* self = const_cast<CExtPanelControlBar*>(this);
  return self->GetPanelSize(IsDockedVertically() ? PanelDockedV : PanelDockedH);
}
CSize CExtPanelControlBar::GetDefaultMinimumSize() const {
  return const_cast<CExtPanelControlBar*>(this)->GetPanelSize(PanelFloating);
}

void CExtPanelControlBar::PaintPanel() {
  CPaintDC paint(this);
  CRect area;
  paint.GetClipBox(&area);
  CExtMemoryDC memory(&paint, &area, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
  const bool hasChild = FirstChildWindow() != nullptr;
  // The child's area is cut out of the clip region so the background does not paint over it; the
  // last line of the method lifts the clip again.
  if (hasChild) CExtPaintManager::ExcludeChildWindowsFromClip(memory.GetSafeHdc(), m_hWnd, nullptr, 0);
  CRect client;
  GetClientRect(&client);
  CExtPaintManager* manager = BridgedManager();
  // The solid fill is skipped only if the manager wants the inherited background and has really
  // drawn it.
  if (manager != nullptr &&
      !(manager->WantsInheritedBackground(this, 0) && manager->DrawWindowBackground(true, memory, this, 0)))
    memory.FillSolidRect(&client, manager->LookupColor(1000, nullptr, 0));
  if (hasChild) memory.SelectClipRgn(nullptr);
}

LRESULT CExtPanelControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // The base class handles the new size first, so the child is placed in the final client
      // area.
      const LRESULT result = CExtToolControlBar::WindowProc(message, wParam, lParam);
      RepositionChild(true);
      return result;
    }
    case WM_WINDOWPOSCHANGED: {
      // The message goes past the base class to the default procedure, which is what produces
      // WM_SIZE and WM_MOVE.
      const LRESULT result = DefWindowProc(message, wParam, lParam);
      RepositionChild(true);
      return result;
    }
    case WM_SETFOCUS: {
      const LRESULT result = CExtToolControlBar::WindowProc(message, wParam, lParam);
      // The bar has no use for the keyboard itself and hands the focus on to its child.
      if (HWND child = FirstChildWindow()) ::SetFocus(child);
      return result;
    }
    case WM_PAINT:
      // Paints without the base class. The CPaintDC in PaintPanel validates the window, without
      // which WM_PAINT would keep coming.
      PaintPanel();
      return 0;
    default:
      return CExtToolControlBar::WindowProc(message, wParam, lParam);
  }
}
