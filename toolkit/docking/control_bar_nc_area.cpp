// The control bar's non-client area: its size (caption and splitter strips per dock side), hit
// test, painting and cursor, and the caption buttons' layout and hit test.
#include <algorithm>

#include "toolkit/bars/memory_dc.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_bar_paint.h"

namespace {

// Divides a bar's window into caption, splitter strips and client area, and uses that division for
// hit tests, painting and the cursor. OnNcCalcSize cuts the strips and the caption out of the
// proposed rectangle and stores them in window coordinates; OnNcHitTest, PaintNonClientArea and
// SetBarCursor read them, so a size calculation must come first. The caption buttons are shared
// state as well: layout writes their rectangles, hit tests touch their hover and pressed bits, and
// painting and title placement use the result. For a floating bar the button hit test works
// against the mini frame's window instead of the bar's own.
constexpr int kBarBackgroundColor = 1000;

bool IsRightToLeftLayout() { return g_ResourceManagerHolder->IsRightToLeft(); }

// Whether the bar just before `self` in its row is fixed or foreign while a resizable bar stands
// earlier in the row: then `self` gets a leading strip toward it.
bool NeedsLeadingStrip(const CExtControlBar::RowBarArray& row, const CExtControlBar* self) {
  bool resizableBefore = false;
  bool previousFixed = false;
  for (INT_PTR i = 0; i < row.GetSize(); ++i) {
    if (row[i] == self) return resizableBefore && previousFixed;
    // The downcast yields null for a bar of another class, which then counts as fixed because this
    // code cannot resize it.
    auto* bar = DYNAMIC_DOWNCAST(CExtControlBar, row[i]);
    previousFixed = bar == nullptr || bar->IsFixedMode();
    if (!previousFixed) resizableBefore = true;
  }
  return false;
}

}  // namespace

// Windows passes the proposed window rectangle in `rgrc[0]` and takes the client rectangle back in
// the same place, so an early return that leaves it alone makes the whole window client area.
void CExtControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
  if (lpncsp == nullptr) return;
  RECT& proposed = lpncsp->rgrc[0];
  if (m_pDockBar == nullptr && !IsHosted()) return;
  if (IsFloating()) {
    // A floating fixed bar has no frame of its own; a resizable one keeps a 1-pixel ring.
    if (IsFixedMode()) ::OffsetRect(&proposed, -proposed.left, -proposed.top);
    else ::InflateRect(&proposed, -1, -1);
    return;
  }
  bool left = true, top = true, right = true, bottom = true;
  QueryNcSplitterSides(&left, &top, &right, &bottom);
  // The incoming rectangle is kept because the strips and the caption are computed from a zero
  // origin, while the result must go back in the coordinates it came in.
  const CRect r0(proposed);
  // Everything below in window coordinates.
  CRect r(proposed);
  r.OffsetRect(-r0.left, -r0.top);
  CRect caption, row, trailing, leading;
  RefreshNcMetrics(nullptr);
  const int w = GetNcSplitterWidth(), h = GetNcSplitterHeight();
  const int captionWidth = GetNcCaptionWidth(), captionHeight = GetNcCaptionHeight();
  // The sums start from the splitter sizes whether or not a strip is placed below; the caption
  // adds its share later, to the height when on top and to the width when at the side.
  m_nNcWidthSum = w;
  m_nNcHeightSum = h;
  bool onTop = false;
  const bool hasCaption = HasCaption(&onTop, nullptr);
  int dx = 0, dy = 0;
  if (IsFixedMode()) {
    if (CExtPaintManager* manager = BridgedManager()) manager->AdjustBarClientRect(this, r);
  } else {
    RowBarArray rowBars;
    GetRowBars(rowBars, nullptr, nullptr, nullptr, nullptr);
    const bool lead = NeedsLeadingStrip(rowBars, this);
    switch (GetDockBarCtrlId()) {
      case AFX_IDW_DOCKBAR_TOP:
      case AFX_IDW_DOCKBAR_BOTTOM:
        if (right) {
          // The trailing strip is taken at full height before the row strip is cut, and the row
          // strip spans the full window width. In a 200x50 top-docked bar with 4-pixel strips,
          // trailing is 196..200 by 0..50, row is 0..200 by 46..50, and 0..196 by 0..46 remains.
          trailing.SetRect(r.right - w, r.top, r.right, r.bottom);
          r.right -= w;
        }
        if (GetDockBarCtrlId() == AFX_IDW_DOCKBAR_TOP) {
          if (bottom) {
            r.bottom -= h;
            row.SetRect(0, r.bottom, r0.Width(), r.bottom + h);
          }
        } else if (top) {
          r.top += h;
          row.SetRect(0, r.top - h, r0.Width(), r.top);
          // A strip on the caption's side pushes the caption along. The caption is built at the
          // origin further down, so the shift is remembered here; strips at the right or bottom
          // need none.
          if (hasCaption) dy = h;
        }
        if (lead) {
          leading.SetRect(r.left, r.top, r.left + w, r.bottom);
          if (hasCaption) dx = w;
          r.left += w;
        }
        break;
      case AFX_IDW_DOCKBAR_LEFT:
      case AFX_IDW_DOCKBAR_RIGHT:
        if (bottom) {
          // Same scheme turned by 90 degrees: bars in a vertical dock follow each other downwards,
          // so the trailing strip lies at the bottom and the row strip at the right or left.
          trailing.SetRect(r.left, r.bottom - h, r.right, r.bottom);
          r.bottom -= h;
        }
        if (GetDockBarCtrlId() == AFX_IDW_DOCKBAR_LEFT) {
          if (right) {
            r.right -= w;
            row.SetRect(r.right, 0, r.right + w, r0.Height());
          }
        } else if (left) {
          r.left += w;
          row.SetRect(r.left - w, 0, r.left, r0.Height());
          if (hasCaption) dx = w;
        }
        if (lead) {
          leading.SetRect(r.left, r.top, r.right, r.top + h);
          if (hasCaption) dy = h;
          r.top += h;
        }
        break;
      default:
        break;
    }
  }
  if (hasCaption) {
    caption = r;
    // Moving the caption to the origin drops the strip offsets already in `r`; `dx` and `dy` put
    // them back once its thickness is set.
    caption.OffsetRect(-caption.left, -caption.top);
    if (onTop) {
      caption.bottom = caption.top + captionHeight;
      m_nNcHeightSum += captionHeight;
      if (IsFixedMode()) caption.DeflateRect(1, 0);
    } else {
      caption.right = caption.left + captionHeight;
      m_nNcWidthSum += captionHeight;
      if (IsFixedMode()) caption.DeflateRect(0, 1);
    }
    caption.OffsetRect(dx, dy);
    if (IsFixedMode()) {
      // A fixed bar's caption gives up one pixel on the edge that faces the outer side of its
      // dock.
      switch (GetDockBarCtrlId()) {
        case AFX_IDW_DOCKBAR_LEFT: caption.left += 1; break;
        case AFX_IDW_DOCKBAR_TOP: caption.top += 1; break;
        case AFX_IDW_DOCKBAR_RIGHT: caption.right -= 1; break;
        case AFX_IDW_DOCKBAR_BOTTOM: caption.bottom -= 1; break;
        default: break;
      }
    }
  }
  CreateNcButtons();
  LayoutNcButtons();
  if (hasCaption) {
    // With the caption on top, one pixel stays free between it and the client area: for a caption
    // height of 17 and no strip above, the caption covers 0..17 and the client starts at 18.
    if (onTop) r.top += captionHeight + 1;
    else r.left += captionWidth + 1;
  }
  // A window smaller than its strips and caption would give an inverted rectangle. With a height
  // of 10, a 4-pixel bottom strip and a top caption of 17, bottom is 6 and top 18; raising bottom
  // to 18 makes the client empty instead.
  r.bottom = std::max(r.bottom, r.top);
  r.right = std::max(r.right, r.left);
  r.OffsetRect(r0.left, r0.top);
  proposed = r;
  SetNcCaptionRect(caption);
  // A strip not placed in this pass is stored empty, which replaces the one from an earlier dock
  // side; painting skips empty strips and no point hits them.
  SetNcRowSplitterRect(row);
  SetNcTrailingSplitterRect(trailing);
  SetNcLeadingSplitterRect(leading);
}

// Buttons are asked first, then the row strip, then the trailing and leading strips. The row strip
// comes before the trailing one because the two overlap in the corner, where the row strip wins.
LRESULT CExtControlBar::OnNcHitTest(CPoint point) {
  if (GetDraggedBar() != nullptr) return HTNOWHERE;
  const UINT hit = NcButtonsHitTest(point, nullptr);
  if (hit != HTCLIENT) {
    m_nStateBits |= StateNcButtonHot;
    return hit;
  }
  // The hot bit remembers that an earlier test hit a button, so the first test that misses posts
  // one repaint to remove the highlight and later misses post nothing.
  if (m_nStateBits & StateNcButtonHot) {
    m_nStateBits &= static_cast<BYTE>(~StateNcButtonHot);
    PostMessage(WM_NCPAINT);
  }
  if (IsFixedMode() || IsFloating()) return HTCLIENT;
  CRect window, client;
  GetWindowRelativeRects(window, client);
  if (window == client) return HTCLIENT;
  CRect screen;
  GetWindowRect(&screen);
  const POINT p{point.x - screen.left, point.y - screen.top};
  const bool horizontal = IsDockedHorizontally();
  if (GetNcRowSplitterRect().PtInRect(p)) {
    if (!CanResizeRows()) return HTNOWHERE;
    // The code names the kind of strip, not the window edge: a bottom-docked bar has its row strip
    // at the top and still reports HTBOTTOM. HTBOTTOM and HTRIGHT swap meaning between row and
    // trailing strip with the dock's orientation, so a reader of the code must know both.
    return horizontal ? HTBOTTOM : HTRIGHT;
  }
  if (GetNcTrailingSplitterRect().PtInRect(p)) {
    if (IsLastInRow(false) || !CanResizeInRow() || !CanResizeTrailing()) return HTNOWHERE;
    return horizontal ? HTRIGHT : HTBOTTOM;
  }
  if (GetNcLeadingSplitterRect().PtInRect(p)) {
    if (IsFirstInRow(false) || !CanResizeInRow() || !CanResizeLeading()) return HTNOWHERE;
    return horizontal ? HTLEFT : HTTOP;
  }
  return HTCLIENT;
}

// ---- caption buttons ----

void CExtControlBar::CreateNcButtons() {
  // The pair is built once, so the call from each size calculation costs nothing later. The order
  // of the array matters, since LayoutNcButtons places each button relative to the visible one
  // before it.
  if (m_arrNcButtons.GetSize() != 0) return;
  m_arrNcButtons.Add(new CExtBarNcAreaButtonClose(this));
  m_arrNcButtons.Add(new CExtBarNcAreaButtonMenu(this));
}

void CExtControlBar::DeleteNcButtons() {
  for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i)
    if (m_arrNcButtons[i] != nullptr) m_arrNcButtons[i]->Destroy();
  // Emptying the array drops the destroyed pointers and lets CreateNcButtons build a new pair on
  // its next call.
  m_arrNcButtons.RemoveAll();
}

void CExtControlBar::LayoutNcButtons() {
  CExtBarNcAreaButton* previous = nullptr;
  CExtBarNcAreaButton* first = nullptr;
  for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i) {
    CExtBarNcAreaButton* button = m_arrNcButtons[i];
    button->OnNcAreaReposition(previous);
    // A hidden button is still repositioned but never becomes `previous`, so the next one closes
    // the gap.
    if (!button->OnQueryVisibility()) continue;
    previous = button;
    if (first == nullptr) first = button;
  }
  RECT area{};
  if (first == nullptr || !IsRightToLeftLayout() || !first->GetCaptionArea(&area, nullptr, nullptr, nullptr)) return;
  for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i) {
    CExtBarNcAreaButton* button = m_arrNcButtons[i];
    if (!button->OnQueryVisibility()) continue;
    const int width = button->m_rc.right - button->m_rc.left;
    // Mirrors the button inside the caption area. With an area of 0..100 and a button at 80..96,
    // left becomes 0 + 100 - 96 = 4 and right 4 + 16 = 20; the width is saved first because left
    // is overwritten before right is computed.
    button->m_rc.left = area.left + area.right - button->m_rc.right;
    button->m_rc.right = button->m_rc.left + width;
  }
}

void CExtControlBar::PaintNcButtons(CDC& dc) {
  for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i)
    if (m_arrNcButtons[i]->OnQueryVisibility()) m_arrNcButtons[i]->OnNcAreaDraw(dc);
}

// Works in two modes. With a null `button` it serves pointer tracking: it visits the visible
// buttons and repaints when a highlight may have changed. With an output pointer it is a plain
// lookup that returns the first hit and requests no repaint. The point is in screen coordinates.
UINT CExtControlBar::NcButtonsHitTest(POINT screen, CExtBarNcAreaButton** button) {
  if (button != nullptr) *button = nullptr;
  CWnd* reference = this;
  if (IsFloating() || IsAloneInFloatingFrame()) {
    // The caption is then the mini frame's, so the point is measured from that frame's corner and
    // the repaint goes to it.
    reference = DYNAMIC_DOWNCAST(CExtMiniDockFrameWnd, GetParentFrame());
    if (reference == nullptr) return HTCLIENT;
  }
  if (reference->m_hWnd == nullptr) return HTCLIENT;
  CRect window;
  reference->GetWindowRect(&window);
  const POINT p{screen.x - window.left, screen.y - window.top};
  if (GetDraggedBar() != nullptr || CExtPopupMenuWnd::AnyMenuTracked()) return HTCLIENT;
  UINT result = HTCLIENT;
  bool repaint = false;
  const bool tracking = (m_nTrackingFlags & (TrackRowResizing | TrackInRowResizing | TrackDragging)) != 0;
  for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i) {
    CExtBarNcAreaButton* candidate = m_arrNcButtons[i];
    if (!candidate->OnQueryVisibility()) continue;
    // Checked before the hit test, so a button that was lit needs a repaint even if the pointer
    // has just left it.
    if (button == nullptr && (candidate->m_nState & (CExtBarNcAreaButton::Hover | CExtBarNcAreaButton::Pressed)))
      repaint = true;
    if (tracking) {
      candidate->m_nState &= static_cast<BYTE>(~(CExtBarNcAreaButton::Hover | CExtBarNcAreaButton::Pressed));
      continue;
    }
    const UINT hit = candidate->OnNcAreaHitTest(p);
    if (hit == HTCLIENT) continue;
    if (button != nullptr) {
      *button = candidate;
      return hit;
    }
    result = hit;
    repaint = true;
  }
  if (repaint) reference->SendMessage(WM_NCPAINT);
  return result;
}

bool CExtControlBar::ClickNcButtonAt(POINT window) {
  for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i) {
    CExtBarNcAreaButton* button = m_arrNcButtons[i];
    if (button->OnQueryVisibility() && button->OnNcAreaClicked(window)) return true;
    // If the window is gone after a button's turn, the click counts as handled and the remaining
    // buttons are not asked.
    if (!::IsWindow(m_hWnd)) return true;
  }
  return false;
}

// Shrinks the rectangle in place: first by the paint manager's insets, then up to the last visible
// button. Without buttons, or for a docked bar without a caption, it is left as passed.
void CExtControlBar::CalcCaptionTextRect(RECT& textRect) const {
  if (m_arrNcButtons.GetSize() == 0) return;
  bool onTop = false;
  if (!IsFloating() && !HasCaption(&onTop, nullptr)) return;
  RECT insets{};
  if (CExtPaintManager* manager = const_cast<CExtControlBar*>(this)->BridgedManager())
    manager->MeasureBarNcAreaInsets(insets, const_cast<CExtControlBar*>(this), 0);
  textRect.left += insets.left;
  textRect.top += insets.top;
  textRect.right -= insets.right;
  textRect.bottom -= insets.bottom;
  const CExtBarNcAreaButton* last = nullptr;
  for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i)
    if (m_arrNcButtons[i]->OnQueryVisibility()) last = m_arrNcButtons[i];
  if (last == nullptr) return;
  if (!onTop && IsDockedHorizontally()) {
    // In a side caption the title starts below the buttons; the limit keeps top from passing
    // bottom when they fill the caption.
    textRect.top = std::min(static_cast<int>(last->m_rc.bottom) + 1, static_cast<int>(textRect.bottom));
  } else if (!IsRightToLeftLayout()) {
    // The title ends one pixel before the button: with its left edge at 150, right becomes 149,
    // but never less than the title's own left edge.
    textRect.right = std::max(static_cast<int>(last->m_rc.left) - 1, static_cast<int>(textRect.left));
  } else {
    textRect.left = last->m_rc.right + 1;
  }
}

void CExtControlBar::GetWindowRelativeRects(CRect& window, CRect& client) const {
  extdock::WindowRelativeRects(this, window, client);
}

void CExtControlBar::OnNcPaint() {
  // Button layout may have been put off until the next paint; it has to run before anything is
  // drawn from the button rectangles.
  if (m_nBarFlags & BarNcButtonsPending) {
    m_nBarFlags &= static_cast<BYTE>(~BarNcButtonsPending);
    LayoutNcButtons();
  }
  {
    // The image is copied and the window DC released before the paint manager drops its cache.
    CWindowDC dc(this);
    CRect window, client;
    GetWindowRelativeRects(window, client);
    // Without this exclusion, copying the window-sized image would overwrite the client area.
    dc.ExcludeClipRect(&client);
    CExtMemoryDC memory(&dc, &window, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
    // The query carries the memory DC along with the metrics refresh; if it comes back handled,
    // the default painting is skipped.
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

  // The solid fill runs when the manager wants no inherited background and also when drawing that
  // background fails, so the later layers do not start on an unpainted surface.
  if (!(manager->WantsInheritedBackground(this, 0) && manager->DrawWindowBackground(false, dc, this, 0)))
    dc.FillSolidRect(&window, manager->LookupColor(kBarBackgroundColor, this, 0));

  const bool active = IsBarActive();
  const bool floating = IsFloating();
  const bool resizable = !IsFixedMode();
  const CExtPopupMenuWnd::TEAROFFNOTIFICATON* tearOffDrag = CExtPopupMenuWnd::TEAROFFNOTIFICATON::g_pTearOff;
  const bool tearOff = tearOffDrag != nullptr && tearOffDrag->m_pBar == this;
  if (!(floating && IsFixedMode() && tearOff)) {
    CExtPaintManager::DockingFramePaintRequest frame(this, window, client, active, floating, resizable, resizable);
    manager->DrawDockingFrame(dc, frame);
  }
  if (floating) return;
  const bool horizontal = IsDockedHorizontally();
  // The orientation flag is the bar's own for the row strip, which runs along the bar, and
  // inverted for the trailing and leading strips, which run across it.
  if (!m_rcNcRowSplitter.IsRectEmpty()) manager->DrawBarNcExtraRect(dc, m_rcNcRowSplitter, horizontal, this, 0);
  if (!m_rcNcTrailingSplitter.IsRectEmpty())
    manager->DrawBarNcExtraRect(dc, m_rcNcTrailingSplitter, !horizontal, this, 0);
  if (!m_rcNcLeadingSplitter.IsRectEmpty())
    manager->DrawBarNcExtraRect(dc, m_rcNcLeadingSplitter, !horizontal, this, 0);

  bool onTop = false;
  if (!HasCaption(&onTop, nullptr)) return;
  CRect caption = GetNcCaptionRect();
  CRect text = caption;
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
  // Keeps title and buttons inside the caption; the clip is removed again after the buttons are
  // drawn.
  dc.SelectClipRgn(&clip);
  CExtPaintManager::BarCaptionPaintRequest request(this, caption, text, active, false, vertical, resizable,
                                                   title.IsEmpty() ? nullptr : title.GetString(),
                                                   IsRightToLeftLayout());
  bool phase = false;
  if (IsFlashCaptionActive(&phase)) {
    // The flash colours are set in both phases; the switch that follows `phase` is what makes the
    // caption alternate.
    request.m_customColors = phase;
    request.m_clrText = m_clrFlashText;
    request.m_clrBack = m_clrFlashBack;
  }
  manager->DrawBarCaption(dc, request);
  PaintNcButtons(dc);
  dc.SelectClipRgn(nullptr);
}

void CExtControlBar::SetBarCursor(const POINT& client) {
  // Context help shows its own cursor, which must stay.
  if (IsFrameInContextHelpMode(this)) return;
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
    if (IsFloating() || !GetNcCaptionRect().PtInRect(inWindow)) {
      cursor = classCursor;
    } else {
      // The first visible button that supplies a cursor wins; the drag or arrow cursor applies
      // where none does.
      for (INT_PTR i = 0; i < m_arrNcButtons.GetSize() && cursor == nullptr; ++i)
        if (m_arrNcButtons[i]->OnQueryVisibility()) cursor = m_arrNcButtons[i]->OnNcAreaQueryCursor(inWindow);
      if (cursor == nullptr) cursor = CanStartDragging() && UsesFixedDragging() ? g_hCursorDrag : g_hCursorArrow;
    }
  } else if (m_nTrackingFlags & (TrackRowResizing | TrackInRowResizing)) {
    const bool inRow = (m_nTrackingFlags & TrackInRowResizing) != 0;
    // The cursor follows the direction the border moves: in a vertical dock an in-row border moves
    // up and down and a row border sideways, and in a horizontal dock the reverse.
    if (IsDockedVertically()) cursor = inRow ? g_hCursorResizeV : g_hCursorResizeH;
    else cursor = inRow ? g_hCursorResizeH : g_hCursorResizeV;
  } else if (!UsesFixedDragging()) {
    cursor = g_hCursorArrow;
  } else if (m_nTrackingFlags & TrackDragging) {
    cursor = g_hCursorDrag;
  } else {
    // A drag is pending but has not started. The pointer is read afresh, and the drag cursor shows
    // while it is over the caption.
    POINT screen{};
    ::GetCursorPos(&screen);
    CRect window;
    GetWindowRect(&window);
    const POINT inWindow{screen.x - window.left, screen.y - window.top};
    cursor = GetNcCaptionRect().PtInRect(inWindow) ? g_hCursorDrag : g_hCursorArrow;
  }
  if (cursor == nullptr) cursor = classCursor;
  if (cursor != ::GetCursor()) ::SetCursor(cursor);
}
