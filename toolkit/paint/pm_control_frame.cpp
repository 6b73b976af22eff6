// Edit frames in the classic, XP, Office 2003 and native looks, and the small metrics of edit
// and combo controls: drop-button width, field insets and the text-field height.
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_control_parts.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_office2003.h"
#include "toolkit/paint/pm_styled_part.h"

using namespace extpaint;
using namespace extpaint::controls;
using FrameRequest = CExtPaintManager::ControlFramePaintRequest;

// Draws edit frames by settling one set of colours from the request's hover, focus and enabled
// flags and passing it to DrawRings. The base and XP looks do only that; Office 2003 then repaints
// the window's background outside the rings, and the native look hands the whole frame to the
// system's EDIT style, falling back to the base look when that cannot draw. KnownParentBackground
// supplies the outer ring's colour, trying a resizable dialog's own colour before the plain dialog
// face.
COLORREF extpaint::controls::KnownParentBackground(CObject* source) {
  CWnd* window = WindowOf(source);
  if (window == nullptr) return kColorNone;
  CWnd* parent = PermanentWindowOf(::GetParent(window->m_hWnd));
  if (IsSourceKindOf(parent, "CExtResizableDialog")) {
    const COLORREF own = QueryOf(parent).PaintQueryBackgroundColor();
    if (own != kColorNone) return own;
  }
  if (IsSourceKindOf(parent, "CDialog")) return CExtPaintManager::SysColor(COLOR_BTNFACE);
  return kColorNone;
}

namespace {

// Different top-left and bottom-right colours give a ring a 3-D edge, equal ones a flat line. The
// outer pair must be set together, because DrawRings tests only outerTopLeft for -1.
struct FrameColors {
  COLORREF background;
  COLORREF outerTopLeft, outerBottomRight;  // -1: no outer ring
  COLORREF innerTopLeft, innerBottomRight;
};

// A colour the skinned edit gave itself wins over the theme's window colour.
COLORREF EditBackground(CExtPaintManager& pm, const FrameRequest& r) {
  const COLORREF own = OwnBackground(r.m_source, "CExtEdit");
  return own != kColorNone ? own : pm.LookupColor(COLOR_WINDOW, r.m_source, r.m_lParam);
}

// The XP family's colours; the outer ring stays -1 where the parent's background is unknown.
FrameColors XpColors(CExtPaintManager& pm, CDC& dc, const FrameRequest& r) {
  auto color = [&](int id) { return pm.LookupColor(id, r.m_source, r.m_lParam); };
  FrameColors c{};
  c.background = EditBackground(pm, r);
  c.outerTopLeft = c.outerBottomRight = KnownParentBackground(r.m_source);
  COLORREF inner;
  if (!r.m_enabled) {
    inner = color(1000);
  } else if (r.m_hover || r.m_focused) {
    inner = color(2004);
    // Hover and focus together turn the outer ring into a second line of the inner colour, so it
    // is drawn even when the parent's background is unknown.
    if (r.m_hover && r.m_focused) c.outerTopLeft = c.outerBottomRight = inner;
  } else {
    inner = Darkened(dc, color(1000));
  }
  c.innerTopLeft = c.innerBottomRight = inner;
  return c;
}

// Background ring at inset 1; the inner ring at inset 1 when hot, on the edge when idle; the
// outer ring one pixel further out.
void DrawRings(CDC& dc, const FrameRequest& r, const FrameColors& c) {
  RECT rc = r.m_rect;
  ::InflateRect(&rc, -1, -1);
  FrameColor(dc, rc, c.background);
  // For a rectangle 0,0,100,20 the background ring is at 1,1,99,19. A hot frame puts the inner
  // ring on that same rectangle and the outer one at 0,0,100,20; an idle frame uses 0,0,100,20 and
  // -1,-1,101,21, so its outer ring lies just outside the control.
  if (!r.m_hover && !r.m_focused) rc = r.m_rect;
  Frame3d(dc, rc, c.innerTopLeft, c.innerBottomRight);
  ::InflateRect(&rc, 1, 1);
  if (c.outerTopLeft != kColorNone) Frame3d(dc, rc, c.outerTopLeft, c.outerBottomRight);
}

}  // namespace

void CExtPaintManager::DrawControlFrame(CDC& dc, ControlFramePaintRequest& r) {
  auto color = [&](int id) { return LookupColor(id, r.m_source, r.m_lParam); };
  FrameColors c{};
  c.background = EditBackground(*this, r);
  const COLORREF parent = KnownParentBackground(r.m_source);
  c.outerTopLeft = c.outerBottomRight = parent != kColorNone ? parent : color(1000);
  c.innerTopLeft = c.innerBottomRight = color(1000);
  // A disabled control skips this block and keeps colour 1000 for its inner ring.
  if (r.m_enabled) {
    // Only hover and focus together replace the outer ring; one alone leaves it blending with the
    // parent.
    if (r.m_hover && r.m_focused) {
      c.innerTopLeft = color(COLOR_3DDKSHADOW);
      c.innerBottomRight = color(COLOR_BTNFACE);
      c.outerTopLeft = color(COLOR_BTNSHADOW);
      c.outerBottomRight = color(COLOR_BTNHIGHLIGHT);
    } else if (r.m_hover || r.m_focused) {
      c.innerTopLeft = color(COLOR_BTNSHADOW);
      c.innerBottomRight = color(COLOR_BTNHIGHLIGHT);
    } else {
      c.innerTopLeft = c.innerBottomRight = Darkened(dc, color(COLOR_BTNFACE));
    }
  }
  DrawRings(dc, r, c);
}

void CExtPaintManagerXP::DrawControlFrame(CDC& dc, ControlFramePaintRequest& r) {
  FrameColors c = XpColors(*this, dc, r);
  // XpColors leaves the outer ring out for an unknown parent; here colour 1000 fills it in.
  if (c.outerTopLeft == kColorNone) c.outerTopLeft = c.outerBottomRight = LookupColor(1000, r.m_source, r.m_lParam);
  DrawRings(dc, r, c);
}

void CExtPaintManagerOffice2003::DrawControlFrame(CDC& dc, ControlFramePaintRequest& r) {
  if (IsMonochromeFace()) {
    CExtPaintManagerXP::DrawControlFrame(dc, r);
    return;
  }
  const FrameColors c = XpColors(*this, dc, r);
  DrawRings(dc, r, c);
  if (WindowOf(r.m_source) == nullptr) return;
  // Outside the drawn rings the control shows its window's background.
  const bool hot = r.m_hover || r.m_focused;
  // Example: enabled, hovered but not focused, gives 2 - 1 = 1 with an unknown parent, so the
  // one-pixel band outside the inner ring is repainted. A known parent lowers it to 0, which
  // spares the outer ring drawn there.
  int inset = hot ? 2 : 1;
  if (r.m_enabled) --inset;
  if (r.m_hover && r.m_focused) --inset;
  if (c.outerTopLeft != kColorNone) --inset;
  RECT inner = r.m_rect;
  ::InflateRect(&inner, -inset, -inset);
  RepaintBandOutside(*this, dc, r.m_source, inner);
}

void CExtPaintManagerNativeXP::DrawControlFrame(CDC& dc, ControlFramePaintRequest& r) {
  if (!StylesActive()) return CExtPaintManager::DrawControlFrame(dc, r);
  StyledPart style(StyleWindowOf(r.m_source, false), L"EDIT");
  // The first match wins: disabled, then read-only, then focus, then hover. A focused read-only
  // field therefore keeps state 6.
  int state = 1;
  if (!r.m_enabled)
    state = 4;
  else if (r.m_readOnly)
    state = 6;
  else if (r.m_focused)
    state = 5;
  else if (r.m_hover)
    state = 2;
  if (!style.Draw(dc, 1, state, r.m_rect)) CExtPaintManager::DrawControlFrame(dc, r);
}

// ---- Metrics ----

int CExtPaintManager::MeasureDropButtonWidth(CObject*, LPARAM) { return ScaleByDpi(15, 0); }
int CExtPaintManager::MeasureDropButtonWidthAlt(CObject* source, LPARAM value) {
  return MeasureDropButtonWidth(source, value);
}

int CExtPaintManagerNativeXP::MeasureDropButtonWidth(CObject* source, LPARAM value) {
  if (!StylesActive()) return CExtPaintManager::MeasureDropButtonWidth(source, value);
  // The drop button is as wide as the system's horizontal scroll thumb, while the base look scales
  // a fixed 15.
  return ScaleByDpi(::GetSystemMetrics(SM_CXHTHUMB), 0);
}

// The left inset is 0; the other three sides keep 3, or 1 in the native look.
void CExtPaintManager::GetControlInsets(RECT& insets, CObject*, LPARAM) { insets = RECT{0, 3, 3, 3}; }
void CExtPaintManagerNativeXP::GetControlInsets(RECT& insets, CObject*, LPARAM) { insets = RECT{0, 1, 1, 1}; }

int CExtPaintManager::MeasureNormalFontHeight(bool) { return MenuFontHeights(false).first; }
