// The Office 2003 frame look: one horizontal gradient across the frame's client area that every
// dock bar, bar and child window continues at its own position, the rounded vertical-gradient
// faces of docked tool bars, and tool-bar faces continued behind the windows placed on them.
#include <vector>

#include "toolkit/paint/os_facts.h"
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_background_owner.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_office2003.h"

using namespace extpaint;

namespace {

using OwnerKind = BackgroundOwner::Kind;

// A bar aligned to the left or right edge has a vertical face; any other alignment counts as
// horizontal.
OwnerKind FaceByStyle(CExtPaintSourceQuery& bar) {
  return (bar.PaintQueryBarStyle() & (0x1000 | 0x4000)) == 0 ? OwnerKind::FaceHorizontal : OwnerKind::FaceVertical;
}

// A tool bar on the way up decides when it draws a face or floats; None: go on upward.
OwnerKind ToolBarOwnerKind(CWnd* toolBar) {
  auto& bar = QueryOf(toolBar);
  const DWORD flags = bar.PaintQueryBarFlags();
  // Without a dock site only flag bit 2 gives the bar a face, and the bar style then tells its
  // direction.
  if (!bar.PaintQueryHasDockSite()) return (flags & 4) ? FaceByStyle(bar) : OwnerKind::None;
  // These bars show the background of what lies above them, so the search has to pass through
  // them.
  if (IsSourceKindOf(toolBar, "CExtPanelControlBar") || IsSourceKindOf(toolBar, "CExtMenuControlBar") ||
      (flags & 8))
    return OwnerKind::None;
  if (bar.PaintQueryDockBar() != nullptr) {
    if (bar.PaintQueryFloating()) return OwnerKind::Floating;
    return bar.PaintQueryDockedHorizontally() ? OwnerKind::FaceHorizontal : OwnerKind::FaceVertical;
  }
  // The bar has a dock site but sits in no dock bar, so the same rule applies as without a dock
  // site.
  return (flags & 4) ? FaceByStyle(bar) : OwnerKind::None;
}

}  // namespace

// Climbs from the window itself and stops at the first tool bar that decides, or at the first
// frame or non-child window, which becomes a plain owner.
BackgroundOwner extpaint::FindBackgroundOwner(CWnd* window) {
  for (HWND hwnd = window->m_hWnd; hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
    CWnd* object = PermanentWindowOf(hwnd);
    // The starting window is skipped, so a tool bar asking for its own background gets what lies
    // behind it, not itself.
    if (object != nullptr && object != window && IsSourceKindOf(object, "CExtToolControlBar")) {
      const OwnerKind kind = ToolBarOwnerKind(object);
      if (kind != OwnerKind::None) return {kind, hwnd};
    }
    if (!IsChildWindow(hwnd) || IsSourceKindOf(object, "CFrameWnd")) return {OwnerKind::Plain, hwnd};
  }
  // Reached when the chain of child windows runs out before a frame or top-level window; callers
  // then draw nothing and report false.
  return {};
}

namespace {

// The tool bar whose rows lie behind the window, found up to the window's frame.
CWnd* RowBarOf(CWnd* window) {
  // Starts at the parent, so a tool bar never counts as lying behind itself. Unlike the owner
  // search, this takes the nearest tool bar whatever its flags or docking state.
  for (HWND hwnd = ::GetParent(window->m_hWnd); hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
    CWnd* object = PermanentWindowOf(hwnd);
    if (IsSourceKindOf(object, "CExtToolControlBar")) return object;
    if (!IsChildWindow(hwnd) || IsSourceKindOf(object, "CFrameWnd")) break;
  }
  return nullptr;
}

}  // namespace

// The inherited-background switch counts only with a monochrome face; otherwise the screen's
// colour depth alone decides, and 8 bits or fewer means no gradient background.
bool CExtPaintManagerOffice2003::WantsInheritedBackground(CObject* object, LPARAM value) {
  if (IsMonochromeFace()) return IsInheritedBackgroundOnFor(object, value);
  return ScreenBitsPerPixel() > 8;
}

bool CExtPaintManagerOffice2003::DrawDockAreaBackground(bool clientArea, CDC& dc, const RECT& area,
                                                        const RECT& windowOnScreen, LPARAM value) {
  if (IsMonochromeFace()) return CExtPaintManagerXP::DrawDockAreaBackground(clientArea, dc, area, windowOnScreen, value);
  const COLORREF c0 = LookupColor(3000, nullptr, value), c1 = LookupColor(3001, nullptr, value);
  if (c0 == c1) {
    FillColor(dc, area, c1);
    return true;
  }
  // The gradient keeps to a band 686 pixels wide at the leading end; the rest is solid.
  constexpr int kBand = 686;
  const bool rtl = IsRightToLeft(dc);
  // For an area from 0 to 1000, the band is 0 to 686 and the rest 686 to 1000; right to left, the
  // band is 314 to 1000 and the rest 0 to 314. Up to a width of 685 the rest stays an empty
  // rectangle.
  RECT band = area, rest{};
  if (area.right - area.left > kBand - 1) {
    rest = area;
    if (rtl) {
      band.left = area.right - kBand;
      rest.right = band.left;
    } else {
      band.right = area.left + kBand;
      rest.left = band.right;
    }
  }
  // Swapping the two colours mirrors the gradient for right-to-left drawing, to match the band's
  // move to the other side.
  FillTwoColorGradient(dc, band, rtl ? c0 : c1, rtl ? c1 : c0, false, 64);
  if (DcBitsPerPixel(dc) < 17)
    FillTwoColorGradient(dc, rest, c0, c0, false, 64);  // dithered like the band
  else
    FillColor(dc, rest, c0);
  return true;
}

bool CExtPaintManagerOffice2003::DrawToolBarRowsBehind(bool clientArea, CDC& dc, CWnd* window) {
  CWnd* rowBar = RowBarOf(window);
  if (rowBar == nullptr) return false;
  std::vector<RECT> rows;
  std::vector<int> rowEnds;
  if (!QueryOf(rowBar).PaintQueryRowPieces(window->m_hWnd, rows, rowEnds)) return false;
  // From the bar's client coordinates into the window's.
  const RECT barArea = ClientRectIn(rowBar->m_hWnd, window->m_hWnd, clientArea);
  for (size_t i = 0; i < rows.size(); ++i) {
    // A window whose client origin is 30 pixels right of the bar's has barArea.left at -30, so a
    // row from 0 to 400 is drawn from -30 to 370. The face thus runs on unbroken behind the
    // window.
    RECT row = rows[i];
    ::OffsetRect(&row, barArea.left, barArea.top);
    // A row without an entry in rowEnds is drawn with button index -1. Rows outside the clip are
    // skipped, yet the result stays true because the bar does own this background.
    if (IsVisibleIn(dc, row)) DrawToolbarBackgroundPart(dc, rowBar, i < rowEnds.size() ? rowEnds[i] : -1, row);
  }
  return true;
}

bool CExtPaintManagerOffice2003::DrawWindowBackground(bool clientArea, CDC& dc, CObject* window, LPARAM value) {
  if (IsMonochromeFace()) return CExtPaintManagerXP::DrawWindowBackground(clientArea, dc, window, value);
  // A window further up that paints the inherited background takes precedence over all the drawing
  // below.
  if (DrawInheritedBackground(clientArea, dc, window, value)) return true;
  // False tells the caller to fill the background itself, as DrawControlBarBackground does through
  // its XP fallback.
  if (!WantsInheritedBackground(window, value)) return false;
  CWnd* wnd = WindowOf(window);
  if (wnd == nullptr) return false;
  const BackgroundOwner owner = FindBackgroundOwner(wnd);
  if (owner.kind == OwnerKind::None) return false;

  // Asked before the owner's gradient, because the nearest tool bar can supply row pieces even
  // where the owner search passed it by.
  if (DrawToolBarRowsBehind(clientArea, dc, wnd)) return true;

  // This is the owner's whole client area in the window's coordinates, not the window's own
  // rectangle. The gradient is laid out over the owner and the window shows its slice, so
  // neighbouring windows join without a seam.
  const RECT area = ClientRectIn(owner.hwnd, wnd->m_hWnd, clientArea);
  // Nothing to show counts as painted; false would make the caller fill the background again.
  if (!IsVisibleIn(dc, area)) return true;
  switch (owner.kind) {
    case OwnerKind::Floating: {
      const COLORREF bottom = LookupColor(3001, window, value), top = LookupColor(3000, window, value);
      const bool rtl = IsRightToLeft(dc);
      FillTwoColorGradient(dc, area, rtl ? top : bottom, rtl ? bottom : top, true, 256);
      break;
    }
    case OwnerKind::Plain: {
      RECT onScreen{};
      ::GetWindowRect(wnd->m_hWnd, &onScreen);
      DrawDockAreaBackground(clientArea, dc, area, onScreen, value);
      break;
    }
    default: {
      // A horizontal bar is shaded from top to bottom and a vertical one across its width, so this
      // flag goes to the gradient calls as their vertical argument.
      const bool horizontal = owner.kind == OwnerKind::FaceHorizontal;
      if (IsThemedDrawingOn()) {
        FillThreeColorGradient(dc, area, LookupColor(3039, window, value), LookupColor(3040, window, value),
                               LookupColor(3041, window, value), horizontal, 5, 11, 256);
      } else if (horizontal) {
        FillTwoColorGradient(dc, area, LookupColor(3017, window, value), LookupColor(3015, window, value), true, 256);
      } else {
        FillTwoColorGradient(dc, area, LookupColor(3015, window, value), LookupColor(3017, window, value), false, 256);
      }
      break;
    }
  }
  return true;
}

namespace {

// Whether a tool bar draws its own rounded face (else it shows its background as other windows do).
bool ToolBarTakesFacePath(CWnd* bar) {
  if (IsSourceKindOf(bar, "CExtMenuControlBar") || IsSourceKindOf(bar, "CExtPanelControlBar")) return true;
  auto& q = QueryOf(bar);
  const DWORD flags = q.PaintQueryBarFlags();
  if (q.PaintQueryHasDockSite()) {
    // A bar docked in a dock bar has its own face unless flag bit 3 asks for the parent's
    // background.
    if (q.PaintQueryDockBar() != nullptr && !q.PaintQueryFloating()) return (flags & 8) == 0;
    // Floating, or with a dock site but no dock bar: only flag bit 2 gives a face.
    return (flags & 4) != 0;
  }
  // From here on the bar has no dock site, so its parent window decides. A missing parent, or a
  // top-level one that is no frame, leaves the bar on the face path.
  HWND parent = bar ? ::GetParent(bar->m_hWnd) : nullptr;
  if (parent == nullptr) return true;
  HWND frame = nullptr;
  if (IsWindowKindOf(parent, "CFrameWnd"))
    frame = parent;
  else if (IsChildWindow(parent))
    frame = ParentFrameOf(bar->m_hWnd);
  else
    return true;
  if (frame == nullptr) return false;
  if ((flags & 4) || IsWindowKindOf(frame, "CExtMiniDockFrameWnd")) return true;
  // Inside a frame whose topmost dock bar is a CExtDockOuterBar, the bar shows the background as
  // other windows do.
  return !IsWindowKindOf(TopDockBarOf(frame), "CExtDockOuterBar");
}

}  // namespace

void CExtPaintManagerOffice2003::DrawToolBarFace(CDC& dc, const RECT& rc, CWnd* bar, LPARAM value) {
  auto& q = QueryOf(bar);
  const bool docked = q.PaintQueryHasDockSite();
  HWND frame = docked ? ParentFrameOf(bar->m_hWnd) : ::GetParent(bar->m_hWnd);
  if (frame == nullptr) return;
  if (!IsVisibleIn(dc, ClientRectIn(frame, bar->m_hWnd, true))) return;
  // A bar that is not docked counts as horizontal.
  const bool horizontal = !q.PaintQueryDocked() || !q.PaintQueryDockedVertically();
  // The background goes down first, since the rounded clip below leaves the corners uncovered by
  // the face.
  DrawWindowBackground(true, dc, bar, value);
  if (IsSourceKindOf(bar, "CExtMenuControlBar") || IsSourceKindOf(bar, "CExtPanelControlBar")) return;
  // Bars without a dock site, or in an ordinary parent window, stop at the background unless flag
  // bit 2 asks for the row face.
  if ((!docked || q.PaintQueryInParentWindow()) && (q.PaintQueryBarFlags() & 4) == 0) return;

  const RECT face = WindowRectInClient(bar->m_hWnd);
  SIZE round = MeasureToolbarRoundCorner();
  if (g_PaintManagerHolder.HasOs(OsIs9x)) {
    // Small corners are enlarged on this system: a size of 2 becomes 5, while 0 stays 0 and still
    // means no rounding.
    if (round.cx >= 1 && round.cx <= 4) round.cx += 3;
    if (round.cy >= 1 && round.cy <= 4) round.cy += 3;
  }
  const bool rounded = round.cx > 0 && round.cy > 0 && q.PaintQueryDocked();
  HDC hdc = dc.GetSafeHdc();
  if (rounded) {
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    HRGN clip = nullptr;
    // With a gripper the clip is a plain strip at the leading end joined to the rounded rectangle.
    // For round.cx of 2 on a horizontal bar the strip is 4 pixels wide and squares off the left
    // corners only.
    if (q.PaintQueryHasGripper()) {
      // The leading corners beside the gripper stay square.
      clip = horizontal ? ::CreateRectRgn(0, 0, round.cx + 2, h - 1) : ::CreateRectRgn(0, 0, w - 1, round.cy + 2);
      HRGN roundRect = ::CreateRoundRectRgn(0, 0, w, h, round.cx, round.cy);
      if (clip && roundRect) {
        ::CombineRgn(clip, clip, roundRect, RGN_OR);
      } else if (clip) {
        // Half a region would cut the face short: draw it unclipped.
        ::DeleteObject(clip);
        clip = nullptr;
      }
      if (roundRect) ::DeleteObject(roundRect);
    } else {
      clip = ::CreateRoundRectRgn(0, 0, w - 1, h - 1, round.cx, round.cy);
    }
    // SelectClipRgn works on a copy, so the region can be deleted at once. Without a region the
    // face is drawn unclipped.
    if (clip) {
      ::SelectClipRgn(hdc, clip);
      ::DeleteObject(clip);
    }
  }
  DrawGradientRect({.m_dc = &dc, .m_rc = face, .m_vertical = horizontal, .m_source = bar, .m_lParam = value});
  // A negative id means the theme has no edge line. The line is drawn while the rounded clip is
  // still selected, so it follows the corners; on a client 26 high it is row 24.
  if (rounded && m_barEdgeLineColorId >= 0) {
    RECT client{};
    ::GetClientRect(bar->m_hWnd, &client);
    const COLORREF edge = LookupColor(m_barEdgeLineColorId, bar, value);
    if (horizontal)
      FillColor(dc, RECT{client.left, client.bottom - 2, client.right, client.bottom - 1}, edge);
    else
      FillColor(dc, RECT{client.right - 2, client.top, client.right - 1, client.bottom}, edge);
  }
  ::SelectClipRgn(hdc, nullptr);
}

void CExtPaintManagerOffice2003::DrawControlBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) {
  if (!IsVisibleIn(dc, rc)) return;
  if (IsMonochromeFace()) {
    CExtPaintManagerXP::DrawControlBarBackground(dc, rc, bar, value);
    return;
  }
  CWnd* window = WindowOf(bar);
  // Bars that fail this test, and tool bars on a surface of 8 bits or fewer, go on to the general
  // background below.
  if (window != nullptr && IsSourceKindOf(bar, "CExtToolControlBar") && ToolBarTakesFacePath(window) &&
      DcBitsPerPixel(dc) > 8) {
    DrawToolBarFace(dc, rc, window, value);
    return;
  }
  // A false result means nothing was drawn, so the XP drawing after it must still cover the bar.
  if (window != nullptr && WantsInheritedBackground(bar, value) && DrawWindowBackground(true, dc, bar, value)) return;
  CExtPaintManagerXP::DrawControlBarBackground(dc, rc, bar, value);
}

void CExtPaintManagerOffice2003::DrawDockBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) {
  if (!IsVisibleIn(dc, rc)) return;
  CWnd* window = WindowOf(bar);
  if (!IsMonochromeFace() && window != nullptr && IsSourceKindOf(bar, "CExtDockOuterBar")) {
    HWND frame = ParentFrameOf(window->m_hWnd);
    if (frame == nullptr) return;
    // The frame's client area in the dock bar's coordinates, so that the gradient continues from
    // one dock bar to the next.
    const RECT area = ClientRectIn(frame, window->m_hWnd, true);
    if (!IsVisibleIn(dc, area)) return;
    if (DcBitsPerPixel(dc) > 8) {
      // The gradient is only the fallback for when no window up the chain paints the inherited
      // background.
      if (!DrawInheritedBackground(true, dc, bar, value)) {
        const RECT copy = rc;
        DrawDockAreaBackground(true, dc, area, copy, value);
      }
      return;
    }
  }
  CExtPaintManagerXP::DrawDockBarBackground(dc, rc, bar, value);
}

void CExtPaintManagerOffice2003::DrawDockSurface(CDC& dc, DockSurfacePaintRequest& request) {
  // Kind 2 gets a frame in this look's own colour; with a monochrome face, or for other kinds, the
  // XP drawing applies.
  if (request.m_kind == 2 && !IsMonochromeFace()) {
    FrameColor(dc, request.m_rect, LookupColor(3014, request.m_bar, request.m_lParam));
    return;
  }
  CExtPaintManagerXP::DrawDockSurface(dc, request);
}
