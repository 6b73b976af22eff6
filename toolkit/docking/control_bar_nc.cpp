// The control bar's non-client area: its size, hit test, painting and cursor. Docked fixed bars
// get their gripper strip and frame here; the caption buttons and the splitter strips of resizable
// bars come with the caption layout and the rows, so those lists and rectangles stay empty.
#include <algorithm>

#include "toolkit/bars/memory_dc.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_bar_paint.h"

IMPLEMENT_DYNCREATE(CExtBarNcAreaButton, CObject)

namespace {

constexpr int kBarBackgroundColor = 1000;

}  // namespace

// The rectangle comes in as the window and goes out as the client area. The base class isn't
// called, so whatever is not cut off here belongs to the client.
void CExtControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
  if (lpncsp == nullptr) return;
  RECT& r = lpncsp->rgrc[0];
  if (m_pDockBar == nullptr && !IsHosted()) return;
  if (IsFloating()) {
    // A floating fixed bar has no frame of its own; a resizable one keeps a 1-pixel ring.
    if (!IsFixedMode()) ::InflateRect(&r, -1, -1);
    return;
  }
  // The paint manager may shrink r below. The untouched copy keeps the window's origin for turning
  // the caption strip into window coordinates.
  const RECT r0 = r;
  // Emptied on each pass, so a caption or strip the bar no longer has is neither painted nor hit.
  m_rcNcCaption.SetRectEmpty();
  m_rcNcRowSplitter.SetRectEmpty();
  m_rcNcTrailingSplitter.SetRectEmpty();
  m_rcNcLeadingSplitter.SetRectEmpty();
  RefreshNcMetrics();
  m_nNcWidthSum = GetNcSplitterWidth();
  m_nNcHeightSum = GetNcSplitterHeight();
  const int captionHeight = GetNcCaptionHeight();
  const int captionWidth = GetNcCaptionWidth();
  bool onTop = false;
  const bool caption = HasCaption(&onTop);
  if (IsFixedMode()) {
    if (CExtPaintManager* manager = BridgedManager()) manager->AdjustBarClientRect(this, r);
  }
  // Resizable bars' splitter strips come with the rows.
  if (caption) {
    // For a resizable bar with its window at (200, 100), 300 wide, and a caption 18 high on top,
    // the strip becomes (0, 0, 300, 18) and the client area starts at y = 119.
    CRect rect(r);
    rect.OffsetRect(-r0.left, -r0.top);
    if (onTop) {
      rect.bottom = rect.top + captionHeight;
      m_nNcHeightSum += captionHeight;
      if (IsFixedMode()) rect.DeflateRect(1, 0);
    } else {
      rect.right = rect.left + captionHeight;
      m_nNcWidthSum += captionHeight;
      if (IsFixedMode()) rect.DeflateRect(0, 1);
    }
    if (IsFixedMode()) {
      // The strip of a fixed bar gives up one more pixel on the side facing the frame edge it is
      // docked to.
      switch (GetDockBarCtrlId()) {
        case AFX_IDW_DOCKBAR_LEFT: rect.left += 1; break;
        case AFX_IDW_DOCKBAR_TOP: rect.top += 1; break;
        case AFX_IDW_DOCKBAR_RIGHT: rect.right -= 1; break;
        case AFX_IDW_DOCKBAR_BOTTOM: rect.bottom -= 1; break;
        default: break;
      }
    }
    m_rcNcCaption = rect;
  }
  CreateNcButtons();
  LayoutNcButtons();
  if (caption) {
    // The extra pixel keeps a gap between the caption strip and the client area.
    if (onTop) r.top += captionHeight + 1;
    else r.left += captionWidth + 1;
  }
  // A window smaller than its caption would give an inverted rectangle. At a height of 10 with a
  // caption of 18, the top ends up 19 down and the bottom is moved to it, which leaves an empty
  // client area.
  r.bottom = std::max(r.bottom, r.top);
  r.right = std::max(r.right, r.left);
}

// Apart from caption buttons, the bar reports its whole surface as client area, the caption strip
// included. That is why a press on the gripper reaches OnLButtonDown, which starts the drag.
LRESULT CExtControlBar::OnNcHitTest(CPoint point) {
  if (GetDraggedBar() != nullptr) return HTNOWHERE;
  const UINT hit = NcButtonsHitTest(point);
  if (hit != HTCLIENT) {
    m_nStateBits |= StateNcButtonHot;
    return hit;
  }
  if (m_nStateBits & StateNcButtonHot) {
    m_nStateBits &= static_cast<BYTE>(~StateNcButtonHot);
    // The repaint is posted, so no painting happens inside the hit test. Clearing the bit first
    // keeps further moves from posting again.
    PostMessage(WM_NCPAINT);
  }
  // Splitter strips of resizable bars come with the rows.
  return HTCLIENT;
}

// There are no buttons to hit, so the answer is HTCLIENT for every point. The out parameter is
// still set to null, since callers such as OnToolHitTest test it.
UINT CExtControlBar::NcButtonsHitTest(POINT, CExtBarNcAreaButton** button) {
  if (button != nullptr) *button = nullptr;
  return HTCLIENT;
}

void CExtControlBar::PaintNcButtons(CDC&) {
  // No caption buttons yet.
}

void CExtControlBar::DeleteNcButtons() {
  for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i)
    if (m_arrNcButtons[i] != nullptr) m_arrNcButtons[i]->Destroy();
  m_arrNcButtons.RemoveAll();
}

// Gives both rectangles relative to the window's top left corner, which is also the origin of a
// window DC.
void CExtControlBar::GetWindowRelativeRects(CRect& window, CRect& client) const {
  GetWindowRect(&window);
  GetClientRect(&client);
  ClientToScreen(&client);
  // The client has to be moved first, because shifting the window sets its own left and top to
  // zero. A window at (200, 100) with its client at (201, 119) gives a client origin of (1, 19).
  client.OffsetRect(-window.left, -window.top);
  window.OffsetRect(-window.left, -window.top);
}

void CExtControlBar::OnNcPaint() {
  // A postponed button layout is caught up on before anything is drawn.
  if (m_nBarFlags & BarNcButtonsPending) {
    m_nBarFlags &= static_cast<BYTE>(~BarNcButtonsPending);
    LayoutNcButtons();
  }
  CWindowDC dc(this);
  CRect window, client;
  GetWindowRelativeRects(window, client);
  // Keeps the copy from the memory DC off the client area, which paints itself.
  dc.ExcludeClipRect(&client);
  {
    CExtMemoryDC memory(&dc, &window, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
    // The query offers the painting to others first, with the memory DC in its first argument. If
    // one marks it as handled, the default painting is left out.
    NcAreaQuery_t query(reinterpret_cast<LPARAM>(memory.GetSafeHdc()), this);
    RefreshNcMetrics(&query);
    if (!query.m_bHandled) PaintNonClientArea(memory);
  }
  if (CExtPaintManager* manager = BridgedManager()) manager->ReleasePaintCacheFor(this, 0);
}

void CExtControlBar::PaintNonClientArea(CDC& dc) {
  CExtPaintManager* manager = BridgedManager();
  if (manager == nullptr || m_hWnd == nullptr) return;
  CRect window, client;
  GetWindowRelativeRects(window, client);

  // The solid fill is the fallback, used when the manager wants no inherited background or fails
  // to draw it.
  if (!(manager->WantsInheritedBackground(this) && manager->DrawWindowBackground(false, dc, this)))
    dc.FillSolidRect(&window, manager->LookupColor(kBarBackgroundColor, this));

  const bool active = IsBarActive();
  const bool floating = IsFloating();
  const bool resizable = !IsFixedMode();
  const CExtPopupMenuWnd::TEAROFFNOTIFICATON* tearOffDrag = CExtPopupMenuWnd::TEAROFFNOTIFICATON::g_pTearOff;
  const bool tearOff = tearOffDrag != nullptr && tearOffDrag->m_pBar == this;
  // A floating fixed bar that is just being torn off from a menu gets no docking frame.
  if (!(floating && IsFixedMode() && tearOff)) {
    CExtPaintManager::DockingFramePaintRequest frame(this, window, client, active, floating, resizable, resizable);
    manager->DrawDockingFrame(dc, frame);
  }
  // Splitter strips and the caption belong to docked bars.
  if (floating) return;
  const bool horizontal = IsDockedHorizontally();
  if (!m_rcNcRowSplitter.IsRectEmpty()) manager->DrawBarNcExtraRect(dc, m_rcNcRowSplitter, horizontal, this);
  // The leading and trailing strips cross the direction of the row strip, hence the inverted
  // orientation.
  if (!m_rcNcTrailingSplitter.IsRectEmpty())
    manager->DrawBarNcExtraRect(dc, m_rcNcTrailingSplitter, !horizontal, this);
  if (!m_rcNcLeadingSplitter.IsRectEmpty()) manager->DrawBarNcExtraRect(dc, m_rcNcLeadingSplitter, !horizontal, this);

  bool onTop = false;
  if (!HasCaption(&onTop)) return;
  CRect caption = GetNcCaptionRect();
  if (caption.IsRectEmpty()) return;
  CRect text = caption;
  // A caption strip at the left of a horizontally docked bar is narrow and tall, so its text runs
  // vertically.
  const bool vertical = !onTop && horizontal;
  if (vertical) {
    text.DeflateRect(0, 2);
    text.OffsetRect(-2, 0);
  } else if (onTop) {
    text.DeflateRect(2, 0);
  } else {
    text.DeflateRect(0, 2);
  }
  CalcCaptionTextRect(text);
  CString title;
  GetBarCaptionText(title);
  CRgn clip;
  clip.CreateRectRgnIndirect(&caption);
  // Neither caption text nor buttons may spill into the frame around them. Windows copies the
  // region, and the clipping is lifted again at the end.
  dc.SelectClipRgn(&clip);
  CExtResourceManager* resources = g_ResourceManagerHolder.GetResourceManager();
  CExtPaintManager::BarCaptionPaintRequest request(this, caption, text, active, false, vertical, resizable,
                                                   title.IsEmpty() ? nullptr : title.GetString(),
                                                   resources != nullptr && resources->IsRightToLeft());
  COLORREF flashText = 0, flashBack = 0;
  // While the caption supplies its own colours, such as during flashing, they replace the
  // manager's.
  if (GetCaptionColors(flashText, flashBack)) {
    request.m_customColors = true;
    request.m_clrText = flashText;
    request.m_clrBack = flashBack;
  }
  manager->DrawBarCaption(dc, request);
  PaintNcButtons(dc);
  dc.SelectClipRgn(nullptr);
}

void CExtControlBar::SetBarCursor(const POINT& client) {
  if (IsFrameInContextHelpMode(this)) return;
  // The class cursor serves hosted bars and client points, and steps in wherever the chosen cursor
  // is null.
  HCURSOR classCursor = reinterpret_cast<HCURSOR>(::GetClassLongPtrW(m_hWnd, GCLP_HCURSOR));
  HCURSOR cursor = nullptr;
  if (IsHosted()) {
    cursor = classCursor;
  } else if (!(m_nTrackingFlags & (TrackRowResizing | TrackInRowResizing | TrackDragPending | TrackDragging))) {
    // The client point in window coordinates, where the caption rectangle lives.
    CRect window;
    GetWindowRect(&window);
    POINT screen = client;
    ClientToScreen(&screen);
    const POINT inWindow{screen.x - window.left, screen.y - window.top};
    // The drag cursor appears over the caption only if a drag could start there. In a floating bar
    // the whole surface has the class cursor.
    if (IsFloating() || !GetNcCaptionRect().PtInRect(inWindow)) cursor = classCursor;
    else cursor = CanStartDragging() && UsesFixedDragging() ? g_hCursorDrag : g_hCursorArrow;
  } else if (m_nTrackingFlags & (TrackRowResizing | TrackInRowResizing)) {
    // Resizing within the row runs along it, and resizing the row runs across it. A bar docked at
    // the left therefore shows the vertical cursor for the first and the horizontal one for the
    // second.
    const bool inRow = (m_nTrackingFlags & TrackInRowResizing) != 0;
    if (IsDockedVertically()) cursor = inRow ? g_hCursorResizeV : g_hCursorResizeH;
    else cursor = inRow ? g_hCursorResizeH : g_hCursorResizeV;
  } else if (!UsesFixedDragging()) {
    cursor = g_hCursorArrow;
  } else if (m_nTrackingFlags & TrackDragging) {
    cursor = g_hCursorDrag;
  } else {
    // Reached while a drag is pending but has not begun. The cursor's current position is read
    // afresh, and the drag shape shows only over the caption.
    POINT screen{};
    ::GetCursorPos(&screen);
    CRect window;
    GetWindowRect(&window);
    const POINT inWindow{screen.x - window.left, screen.y - window.top};
    cursor = GetNcCaptionRect().PtInRect(inWindow) ? g_hCursorDrag : g_hCursorArrow;
  }
  if (cursor == nullptr) cursor = classCursor;
  // Setting the cursor only on a change spares needless calls, since this runs on each mouse move.
  if (cursor != nullptr && cursor != ::GetCursor()) ::SetCursor(cursor);
}
