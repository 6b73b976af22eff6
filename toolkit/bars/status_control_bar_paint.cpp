// The status bar's painting: off-screen through the paint manager, every piece of it
// overridable, with the bar's own fallbacks where the theme does not draw.
#include "toolkit/bars/memory_dc.h"
#include "toolkit/bars/status_control_bar.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/richcontent/rich_draw_text.h"

// Paints one frame: background, then each pane's background, content and separator, then the grip,
// all in a memory DC that is copied back at the end. Without a device handle in pDC, the drawing
// goes straight to pDC.
void CExtStatusControlBar::DoPaint(CDC* pDC) {
  if (pDC == nullptr || m_hWnd == nullptr) return;
  CExtPaintManager* manager = BridgedManager();
  SyncColors();
  CRect client;
  GetClientRect(&client);
  if (pDC->GetSafeHdc() != nullptr)
    CExtPaintManager::ExcludeChildWindowsFromClip(pDC->GetSafeHdc(), m_hWnd,
                                                  &CExtPaintManager::TransparentChildClipFilter, 0);
  CExtMemoryDC memory;
  CDC* dc = pDC;
  if (pDC->GetSafeHdc() != nullptr) {
    memory.BeginOffscreen(pDC, &client, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
    dc = &memory;
  }
  // Brings the pane texts up to date but leaves the part widths alone.
  UpdateAllPanes(FALSE, TRUE);
  const CRect whole(0, 0, client.Width(), client.Height());
  DrawBarBackground(dc, &whole);

  const CRect grip = CalcSizeGripRect(client.Width(), client.Height());
  // Keeps panes out of the grip strip. The background is already there, so the strip is not left
  // blank.
  if (!grip.IsRectEmpty()) dc->ExcludeClipRect(&grip);

  const bool themed = IsThemed();
  CFont* oldFont = nullptr;
  int oldMode = 0;
  COLORREF oldColor = 0;
  if (themed && manager != nullptr) {
    // Set once for all panes: DrawPaneContent sets a text colour only for panes that have one, and
    // the others rely on this one.
    oldFont = dc->SelectObject(&manager->m_FontNormal);
    oldMode = dc->SetBkMode(TRANSPARENT);
    oldColor = dc->SetTextColor(m_clrText);
  }
  CRect previous;
  for (int i = 0; i < PaneCount(); ++i) {
    const CRect rc = GetPaneRect(i);
    HICON icon = nullptr;
    if (!(m_nOptions & OptionNoNativeIcons))
      icon = reinterpret_cast<HICON>(::SendMessageW(m_hWnd, SB_GETICON, static_cast<WPARAM>(i), 0));
    PaneInfo info;
    GetPaneInfoEx(i, info);
    DrawPaneBackground(dc, i, &rc);
    DrawPaneContent(dc, i, &rc, info.nStyle, icon,
                    info.strText.IsEmpty() ? nullptr : static_cast<LPCWSTR>(info.strText), GetPaneDrawTextFormat(i));
    // A separator lies between two panes, so the first pane has none and `previous` is not read
    // before it is set.
    if (themed && UsesPaneSeparators() && i > 0) DrawPaneSeparator(dc, i, &previous, &rc);
    previous = rc;
  }
  if (themed && manager != nullptr) {
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    // The shared font must leave the memory DC before that DC is given up below.
    if (oldFont != nullptr) dc->SelectObject(oldFont);
  }
  if (!grip.IsRectEmpty()) {
    // Drops the exclusion made above, without which the grip would be clipped away.
    dc->SelectClipRgn(nullptr);
    DrawSizeGrip(dc, &grip);
  }
  memory.CopyBackAndDetach(true);
}

// The strip takes the bar's full height, unlike the square that OnNcHitTestBar tests. A 400 by 22
// bar with a 17-pixel scroll bar width gives (383, 0, 400, 22); a parent that cannot be sized
// gives an empty rectangle, which DoPaint takes as no grip.
CRect CExtStatusControlBar::CalcSizeGripRect(int cx, int cy) const {
  if (!ParentAllowsSizing()) return CRect();
  return CRect(cx - ::GetSystemMetrics(SM_CXVSCROLL), 0, cx, cy);
}

// Finds out whether the user could size the parent now, by asking it for its size limits as the
// system does before sizing. A maximized parent is ruled out first.
bool CExtStatusControlBar::ParentAllowsSizing() const {
  CWnd* parent = m_hWnd != nullptr ? GetParent() : nullptr;
  if (parent == nullptr || parent->GetSafeHwnd() == nullptr) return false;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (::GetWindowPlacement(parent->m_hWnd, &placement) && placement.showCmd == SW_SHOWMAXIMIZED) return false;
  CExtPaintManager::MonitorRects monitor;
  CExtPaintManager::GetMonitorRectsFromHwnd(monitor, parent->m_hWnd);
  const RECT& work = monitor.m_rcWorkArea;
  // A handler may change only some of the fields, so all those read later need usable starting
  // values: the work area as the maximum and the system's smallest track size as the minimum.
  MINMAXINFO info{};
  info.ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
  info.ptMaxTrackSize = info.ptMaxSize;
  info.ptMaxPosition = POINT{work.left, work.top};
  info.ptMinTrackSize = POINT{::GetSystemMetrics(SM_CXMINTRACK), ::GetSystemMetrics(SM_CYMINTRACK)};
  if (::SendMessageW(parent->m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)) != 0) return false;
  // One free direction is enough. A parent that fixes both limits at 800 by 600 fails both
  // comparisons; if its height may still grow to 900, 600 < 900 makes it sizable.
  return info.ptMinTrackSize.x < info.ptMaxTrackSize.x || info.ptMinTrackSize.y < info.ptMaxTrackSize.y;
}

// A themed bar tries the theme's status bar background, then the inherited window background, and
// last the plain bar colour.
void CExtStatusControlBar::DrawBarBackground(CDC* dc, const RECT* rc) {
  CExtPaintManager* manager = BridgedManager();
  if (IsThemed()) {
    if (manager != nullptr && manager->DrawStatusBarBackground(dc, rc, this, 0)) return;
    if (!(manager != nullptr && manager->WantsInheritedBackground(this, 0) &&
          manager->DrawWindowBackground(true, *dc, this, 0)))
      dc->FillSolidRect(rc, m_clrBack);
    return;
  }
  // Unthemed, the native control paints itself into the DC passed in wParam, panes included. That
  // is why DrawPaneContent does so little in this case.
  DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), 0);
}

// A colour set for the pane wins over the theme, which is then not asked at all.
void CExtStatusControlBar::DrawPaneBackground(CDC* dc, int index, const RECT* rc) {
  const COLORREF back = GetPaneBkColor(index);
  if (back != kColorNone) {
    dc->FillSolidRect(rc, back);
    return;
  }
  if (CExtPaintManager* manager = BridgedManager()) manager->DrawStatusBarPane(dc, index, rc, this, 0);
}

// Draws icon, text and border of one pane in the themed case. If the theme's DrawStatusBarPaneText
// returns true, all three are taken as done.
void CExtStatusControlBar::DrawPaneContent(CDC* dc, int index, const RECT* rc, UINT style, HICON icon, LPCWSTR text,
                                           UINT format) {
  CExtPaintManager* manager = BridgedManager();
  const bool themed = IsThemed() && manager != nullptr;
  const bool enabled = !(style & SBPS_DISABLED);
  if (!themed) {
    // The native control has drawn the pane: only the frame that visual styles leave out.
    if (!IsThemed() && g_PaintManagerHolder.IsAppThemed()) {
      CRect frame(*rc);
      frame.DeflateRect(1, 1);
      // The same colour on all four sides paints the one-pixel frame over in the bar's own colour.
      dc->Draw3dRect(&frame, m_clrBack, m_clrBack);
    }
    return;
  }
  const COLORREF paneColor = GetPaneTextColor(index, enabled);
  if (manager->DrawStatusBarPaneText(dc, index, rc, style, icon, text, format, paneColor, this, 0)) return;
  CRect r(*rc);
  if (icon != nullptr) {
    CExtCmdIcon image;
    image.ImportHICON(icon, true, false);  // a copy: the control keeps its icon
    const CSize size = image.GetPixelSize();
    // Centred vertically: a 16-pixel icon in a 20-pixel pane starts (20 - 16) / 2 = 2 pixels down.
    image.Paint(manager, dc->GetSafeHdc(), rc->left + 1, rc->top + (r.Height() - size.cy) / 2, size.cx, size.cy,
                CExtCmdIcon::StateNormal, 255);
    // Text starts after the icon: with a 16-pixel icon this is left + 17, and the 2-pixel margin
    // below makes it left + 19.
    r.left = rc->left + size.cx + 1;
  }
  const bool hasText = text != nullptr && *text != 0;
  if (enabled || (!(m_nOptions & OptionHideDisabledText) && hasText)) {
    r.DeflateRect(2, 0);
    // A narrow pane may have no room left after the icon and margins; its text is then skipped,
    // but not its border.
    if (!r.IsRectEmpty()) {
      COLORREF color = GetPaneTextColor(index, enabled);
      // A disabled pane without its own colour falls back to the bar's disabled colour; an enabled
      // one keeps the colour DoPaint selected.
      if (color == kColorNone && !enabled) color = m_clrTextDisabled;
      const COLORREF old = color != kColorNone ? dc->SetTextColor(color) : 0;
      DrawRichTextAuto(dc->GetSafeHdc(), text, -1, &r, format, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
      if (color != kColorNone) dc->SetTextColor(old);
    }
  }
  if (!UsesPaneSeparators()) {
    // The first pane follows the bar option alone, and its SBPS_NOBORDERS bit is not looked at.
    const bool border = index > 0 ? !(style & SBPS_NOBORDERS) : (m_nOptions & OptionFirstPaneBorder) != 0;
    if (border) {
      CExtPaintManager::DockSurfacePaintRequest request(this, 2, 0, *rc);
      manager->DrawDockSurface(*dc, request);
    }
  }
}

// The theme goes first; otherwise a divider fills the space between the panes, one pixel shorter
// at each end. If the previous pane ends at 100 and this one spans (102, 2) to (180, 20), the gap
// is (100, 3, 102, 19).
void CExtStatusControlBar::DrawPaneSeparator(CDC* dc, int index, const RECT* previous, const RECT* current) {
  CExtPaintManager* manager = BridgedManager();
  if (manager == nullptr || manager->DrawStatusBarSeparator(dc, index, previous, current, this, 0)) return;
  CRect gap(previous->right, current->top, current->left, current->bottom);
  gap.DeflateRect(0, 1);
  manager->DrawDividerLine(*dc, gap, true, true, this, index);
}

void CExtStatusControlBar::DrawSizeGrip(CDC* dc, const RECT* rc) {
  // Covers what the native control painted in the strip, even when no grip follows.
  if (!IsThemed()) dc->FillSolidRect(rc, m_clrBack);
  if (!IsSizeGripVisible()) return;
  CRect grip(*rc);
  grip.OffsetRect(-1, -1);
  if (CExtPaintManager* manager = BridgedManager()) manager->DrawResizeGrip(*dc, grip, this, 0);
}

// ---- the bar frame ----

void CExtStatusControlBar::PaintBarFrame(CDC& dc) {
  CExtPaintManager* manager = BridgedManager();
  if (manager == nullptr || m_hWnd == nullptr) return;
  CRect window;
  GetWindowRect(&window);
  // A window DC has its origin at the window's corner, so the screen rectangle is moved to (0, 0).
  window.OffsetRect(-window.left, -window.top);
  CExtPaintManager::DockSurfacePaintRequest request(this, 1, m_dwStyle, window);
  manager->DrawDockSurface(dc, request);
}

// Sends the same kind of request as PaintBarFrame, but for the rectangle the caller gives.
void CExtStatusControlBar::DrawBorders(CDC* pDC, CRect& rect) {
  CExtPaintManager* manager = BridgedManager();
  if (pDC == nullptr || manager == nullptr) return;
  CExtPaintManager::DockSurfacePaintRequest request(this, 1, m_dwStyle, rect);
  manager->DrawDockSurface(*pDC, request);
}

namespace {

// The window rectangle at the origin and the client rectangle in the same coordinates.
void WindowAndClient(CWnd& wnd, CRect& window, CRect& client) {
  wnd.GetWindowRect(&window);
  wnd.GetClientRect(&client);
  wnd.ClientToScreen(&client);
  // The client rectangle has to move first, since the next line sets window.left and window.top to
  // 0. A window at (100, 500) whose client area starts at (102, 503) gives a client corner of (2,
  // 3).
  client.OffsetRect(-window.left, -window.top);
  window.OffsetRect(-window.left, -window.top);
}

}  // namespace

void CExtStatusControlBar::OnNcPaintThemed() {
  SyncColors();
  CRect window, client;
  WindowAndClient(*this, window, client);
  CWindowDC dc(this);
  // Without this the frame would be drawn over the client area too.
  dc.ExcludeClipRect(&client);
  PaintBarFrame(dc);
}

// Prints the parts the flags ask for into a DC of the caller. With PRF_NONCLIENT the DC's origin
// is the window's corner; without it, the client area's.
LRESULT CExtStatusControlBar::OnPrint(UINT message, HDC hDC, LPARAM flags) {
  CDC* dc = CDC::FromHandle(hDC);
  CRect window, client;
  WindowAndClient(*this, window, client);
  if (flags & PRF_NONCLIENT) {
    dc->ExcludeClipRect(&client);
    PaintBarFrame(*dc);
    // The client area was just excluded, so DoPaint could draw nothing there until the clip is
    // lifted.
    dc->SelectClipRgn(nullptr);
  }
  if (flags & (PRF_CLIENT | PRF_ERASEBKGND)) {
    const bool shift = (flags & PRF_NONCLIENT) != 0;
    // DoPaint draws from (0, 0), so the origin moves to the client corner, and back afterwards so
    // that the children get the DC as it came.
    if (shift) dc->OffsetViewportOrg(client.left, client.top);
    DoPaint(dc);
    if (shift) dc->OffsetViewportOrg(-client.left, -client.top);
  }
  if (flags & PRF_CHILDREN) CExtPaintManager::ForwardPrintToChildren(m_hWnd, message, hDC, flags, false);
  return 1;
}
