// Studio 2010's backgrounds: the dark textured frame, light dock areas, tool-bar strips and the
// rounded face pictures behind docked bars, each painted over the window that owns the
// background so that the windows in front of it continue it without a seam.
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_studio.h"

using namespace extpaint;

namespace {

// Who paints behind a window and how: a plain top-level window, the frame, a dock bar, a bar
// face (the rounded picture) or a tool-bar strip, each face and strip along or across.
enum class Owner { None, TopLevel, Frame, Dock, FaceH, FaceV, ToolBarH, ToolBarV };

struct StudioOwner {
  Owner kind = Owner::None;
  HWND hwnd = nullptr;
};

bool DockedAcross(CExtPaintSourceQuery& bar) {
  if (bar.PaintQueryDocked()) return bar.PaintQueryDockedVertically();
  return (bar.PaintQueryBarStyle() & (0x1000 | 0x4000)) != 0;
}

// A tool bar met on the way up: the strip of menu, panel and floating bars, the face of bars
// docked in a dock bar (or asking for it), None to go on upward.
Owner ToolBarOwnerKind(CWnd* toolBar) {
  auto& bar = QueryOf(toolBar);
  const DWORD flags = bar.PaintQueryBarFlags();
  const bool across = DockedAcross(bar);
  if (IsSourceKindOf(toolBar, "CExtMenuControlBar") || IsSourceKindOf(toolBar, "CExtPanelControlBar") ||
      bar.PaintQueryFloating() || bar.PaintQueryPanelMode())
    return across ? Owner::ToolBarV : Owner::ToolBarH;
  if (bar.PaintQueryHasDockSite() && (flags & 8)) return Owner::None;  // shows its parent's background
  if ((bar.PaintQueryDockBar() != nullptr && bar.PaintQueryDocked()) || (flags & 4))
    return across ? Owner::FaceV : Owner::FaceH;
  return Owner::None;
}

StudioOwner FindStudioOwner(CWnd* window) {
  for (HWND hwnd = window->m_hWnd; hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
    CWnd* object = PermanentWindowOf(hwnd);
    if (object != window && IsSourceKindOf(object, "CExtPanelControlBar")) {
      // Windows on a panel show its face, along the panel unless it stands at a side.
      return {DockedAcross(QueryOf(object)) ? Owner::FaceV : Owner::FaceH, hwnd};
    }
    if (IsSourceKindOf(object, "CFrameWnd")) return {Owner::Frame, hwnd};
    if (IsSourceKindOf(object, "CExtDockOuterBar")) return {Owner::Dock, hwnd};
    if (IsSourceKindOf(object, "CExtToolControlBar")) {
      const Owner kind = ToolBarOwnerKind(object);
      if (kind != Owner::None) return {kind, hwnd};
    } else if (IsSourceKindOf(object, "CExtControlBar")) {
      auto& bar = QueryOf(object);
      if (bar.PaintQueryDocked() && !bar.PaintQueryFloating() && !bar.PaintQueryFixedMode())
        return {Owner::TopLevel, hwnd};
    }
    if (!IsChildWindow(hwnd)) return {Owner::TopLevel, hwnd};
  }
  return {};
}


}  // namespace

// The upper half darkens from the first window colour to the second, the lower half from the
// second to the third.
void CExtPaintManagerStudio2010::FillWindowColors(CDC& dc, const RECT& area) {
  const int middle = area.top + (area.bottom - area.top) / 2;
  FillTwoColorGradient(dc, RECT{area.left, area.top, area.right, middle}, m_clrWindow[1], m_clrWindow[0], true, 256);
  FillTwoColorGradient(dc, RECT{area.left, middle, area.right, area.bottom}, m_clrWindow[2], m_clrWindow[1], true, 256);
}

bool CExtPaintManagerStudio2010::DrawWindowBackground(bool clientArea, CDC& dc, CObject* window, LPARAM value) {
  if (IsMonochromeFace()) return CExtPaintManagerStudio2005::DrawWindowBackground(clientArea, dc, window, value);
  if (DrawInheritedBackground(clientArea, dc, window, value)) return true;
  if (!WantsInheritedBackground(window, value)) return false;
  CWnd* wnd = WindowOf(window);
  if (wnd == nullptr) return false;
  const StudioOwner owner = FindStudioOwner(wnd);
  if (owner.kind == Owner::None) return false;
  if (DrawToolBarRowsBehind(clientArea, dc, wnd)) return true;

  const RECT area = WindowRectIn(owner.hwnd, wnd->m_hWnd, clientArea);
  HDC hdc = dc.GetSafeHdc();
  switch (owner.kind) {
    case Owner::TopLevel:
      FillTwoColorGradient(dc, area, AdjustColorHls(m_clrDock, 0, 0.1, 0), AdjustColorHls(m_clrDock, 0, 0.3, 0), true,
                           256);
      break;
    case Owner::Frame:
      FillWindowColors(dc, area);
      if (!m_bmpBackgroundTexture.IsBlank()) m_bmpBackgroundTexture.AlphaDrawWhole(hdc, area, 255);
      break;
    case Owner::Dock:
      FillColor(dc, area, m_clrDock);
      break;
    case Owner::ToolBarH:
    case Owner::ToolBarV: {
      FillColor(dc, area, m_clrDock);
      // Across the bar's thickness, one pixel short of its bottom or left edge.
      RECT strip = area;
      const bool horizontal = owner.kind == Owner::ToolBarH;
      if (horizontal)
        --strip.bottom;
      else
        ++strip.left;
      FillTwoColorGradient(dc, strip, m_clrToolbarGradient[0], m_clrToolbarGradient[1], horizontal, 256);
      break;
    }
    default: {  // a bar face: the rounded picture, one pixel over the top or the right edge
      FillColor(dc, area, m_clrDock);
      RECT face = area;
      if (owner.kind == Owner::FaceH)
        --face.top;
      else
        ++face.right;
      if (!m_bmpFrame.IsBlank()) m_bmpFrame.AlphaDrawSkinWhole(hdc, face, RECT{3, 3, 3, 3}, 2, true, true, 255);
      break;
    }
  }
  return true;
}

bool CExtPaintManagerStudio2010::DrawWindowFace(CDC& dc, CObject* window, LPARAM value) {
  CWnd* wnd = WindowOf(window);
  if (IsMonochromeFace() || wnd == nullptr) return CExtPaintManagerStudio2005::DrawWindowFace(dc, window, value);
  const RECT rc = OwnAreaOf(wnd->m_hWnd, true);
  if (IsVisibleIn(dc, rc)) FillWindowColors(dc, rc);
  return true;
}

void CExtPaintManagerStudio2010::DrawControlBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) {
  if (!IsMonochromeFace() && WindowOf(bar) != nullptr && IsVisibleIn(dc, rc) &&
      DrawWindowBackground(true, dc, bar, value))
    return;
  CExtPaintManagerStudio2005::DrawControlBarBackground(dc, rc, bar, value);
}

void CExtPaintManagerStudio2010::DrawDockBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) {
  if (!IsMonochromeFace() && WindowOf(bar) != nullptr && IsVisibleIn(dc, rc)) {
    if (IsSourceKindOf(bar, "CExtDockOuterBar")) {
      FillColor(dc, rc, m_clrDock);
      return;
    }
    if (DrawWindowBackground(true, dc, bar, value)) return;
  }
  CExtPaintManagerStudio2005::DrawDockBarBackground(dc, rc, bar, value);
}
