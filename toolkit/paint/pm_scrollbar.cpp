// The scroll-bar paint record: layout, hit testing and classic painting.
#include <vssym32.h>

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_scrollbar_layout.h"

namespace {

// Fills the paint record of a scroll bar and works from it. LayoutScrollBarRecord passes the bar
// rectangle and scroll information to LayoutScrollBar and stores the resulting part rectangles,
// which hit testing and painting then read; an empty bar rectangle ends either at once, so layout
// comes first. PaintClassic takes the first way that applies: skin, zoom slider, visual styles,
// then frame controls. Hot and pressed looks come from m_nCurrentPart together with m_bPressed.
RECT ToRect(const extpaint::SbRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

}  // namespace

// The bit-field flags have no initialisers in the class, so they are set here; the other members
// start from their in-class defaults.
CExtPaintManager::PAINTSCROLLBARDATA::PAINTSCROLLBARDATA()
    : m_bHorzBar(false), m_bEnabled(false), m_bPressed(false), m_bPrimarySkin(true) {}

void extpaint::LayoutScrollBarRecord(CExtPaintManager::PAINTSCROLLBARDATA& data, bool horizontal, bool enabled,
                                     const RECT& bar, const SCROLLINFO& info, int buttonLength, int minThumb,
                                     bool fixedThumb) {
  SbLayoutInput in;
  in.horizontal = horizontal;
  in.enabled = enabled;
  in.bar = SbRect{bar.left, bar.top, bar.right, bar.bottom};
  in.info = SbInfo{info.nMin, info.nMax, info.nPage, info.nPos, info.nTrackPos};
  in.buttonLength = buttonLength;
  in.minThumb = minThumb;
  in.fixedThumb = fixedThumb;
  const SbLayout out = LayoutScrollBar(in);
  data.m_bHorzBar = horizontal;
  data.m_bEnabled = enabled;
  data.m_rcBar = bar;
  // A disabled bar keeps no scroll information at all.
  data.m_scrollInfo = SCROLLINFO{};
  if (enabled) {
    data.m_scrollInfo.cbSize = sizeof data.m_scrollInfo;
    data.m_scrollInfo.fMask = SIF_ALL;
    // Taken from the layout's result rather than from the caller's info, so the values agree with
    // the rectangles below. A caller that wants the bar's raw values has to store them after this
    // call, as the constructor taking a bar does.
    data.m_scrollInfo.nMin = out.info.min;
    data.m_scrollInfo.nMax = out.info.max;
    data.m_scrollInfo.nPage = out.info.page;
    data.m_scrollInfo.nPos = out.info.pos;
    data.m_scrollInfo.nTrackPos = out.info.trackPos;
  }
  data.m_rcButtonUp = ToRect(out.lineUp);
  data.m_rcButtonDown = ToRect(out.lineDown);
  data.m_rcThumb = ToRect(out.thumb);
  data.m_rcPageUp = ToRect(out.pageUp);
  data.m_rcPageDown = ToRect(out.pageDown);
  data.m_rcTrack = ToRect(out.track);
}

int CExtPaintManager::PAINTSCROLLBARDATA::HitTest(POINT pt) const {
  if (extpaint::IsEmptyRect(m_rcBar)) return PartNone;
  // PartTrack is not tried, so a track point outside the thumb and page areas gives PartNone.
  // PtInRect leaves out the right and bottom edges, so a point on a shared edge belongs to the
  // following part. The enabled flag plays no role here.
  for (int part : {PartLineUp, PartLineDown, PartThumb, PartPageUp, PartPageDown}) {
    const RECT rc = GetPartRect(part);
    if (!extpaint::IsEmptyRect(rc) && ::PtInRect(&rc, pt)) return part;
  }
  return PartNone;
}

// Overwrites the remembered part even with PartNone, which is how the hot look goes away once the
// point leaves the bar.
int CExtPaintManager::PAINTSCROLLBARDATA::HitTestAndRemember(POINT pt) {
  m_nCurrentPart = HitTest(pt);
  return m_nCurrentPart;
}

RECT CExtPaintManager::PAINTSCROLLBARDATA::GetPartRect(int part) const {
  switch (part) {
    case PartLineUp: return m_rcButtonUp;
    case PartLineDown: return m_rcButtonDown;
    case PartThumb: return m_rcThumb;
    case PartPageUp: return m_rcPageUp;
    case PartPageDown: return m_rcPageDown;
    // PartNone, the track, the arrows and the gripper end here, so callers must expect an empty
    // rectangle.
    default: return RECT{};
  }
}

void CExtPaintManager::PAINTSCROLLBARDATA::PaintClassic(CDC& dc, CExtPaintManager* manager) {
  if (manager == nullptr || extpaint::IsEmptyRect(m_rcBar) || !dc.RectVisible(&m_rcBar)) return;
  if (SCROLLBARSKINDATA* skin = manager->GetScrollBarSkinData(m_bHorzBar, m_pBar, m_nLookupArg, m_bPrimarySkin)) {
    PaintSkinned(dc, manager, *skin, 255);
    return;
  }
  // Tested after the skin, so a zoom slider that has a skin never gets here.
  if (IsZoomSlider()) {
    PaintZoomClassic(dc, *manager);
    return;
  }
  HDC hdc = dc.GetSafeHdc();
  ::FillRect(hdc, &m_rcBar, static_cast<HBRUSH>(manager->m_brushHelper[1].GetSafeHandle()));
  auto visible = [&](const RECT& r) { return !extpaint::IsEmptyRect(r) && dc.RectVisible(&r); };
  const bool hotAny = m_nCurrentPart != PartNone;
  auto isHot = [&](int part) { return m_nCurrentPart == part; };
  // A part must be current to look pressed, so at most one does at a time.
  auto isPressed = [&](int part) { return isHot(part) && m_bPressed; };

  CExtUxTheme& ux = g_PaintManagerHolder.m_UxTheme;
  if (g_PaintManagerHolder.IsControlsThemed() && manager->AllowsControlStyles()) {
    HWND owner = m_pBar ? m_pBar->GetSafeHwnd() : nullptr;
    if (ux.OpenThemeData(owner ? owner : ::GetDesktopWindow(), L"SCROLLBAR") != nullptr) {
      // The arrow hover states exist only from Windows Vista on; elsewhere arrows that are not hot
      // stay normal.
      const bool barHover = hotAny && g_PaintManagerHolder.HasOs(extpaint::OsNT6OrLater) && ux.IsThemeActive();
      // The tables list pressed, hot, hover, normal, disabled. With the pointer on the thumb, both
      // arrows take states[2] if barHover is set; with it on line-up, that arrow takes states[1]
      // and the other states[2].
      auto arrowState = [&](int part, const int states[5]) {
        if (!m_bEnabled) return states[4];
        if (isPressed(part)) return states[0];
        if (isHot(part)) return states[1];
        if (barHover) return states[2];
        return states[3];
      };
      static const int kUpH[5] = {ABS_LEFTPRESSED, ABS_LEFTHOT, ABS_LEFTHOVER, ABS_LEFTNORMAL, ABS_LEFTDISABLED};
      static const int kUpV[5] = {ABS_UPPRESSED, ABS_UPHOT, ABS_UPHOVER, ABS_UPNORMAL, ABS_UPDISABLED};
      static const int kDownH[5] = {ABS_RIGHTPRESSED, ABS_RIGHTHOT, ABS_RIGHTHOVER, ABS_RIGHTNORMAL,
                                    ABS_RIGHTDISABLED};
      static const int kDownV[5] = {ABS_DOWNPRESSED, ABS_DOWNHOT, ABS_DOWNHOVER, ABS_DOWNNORMAL, ABS_DOWNDISABLED};
      // The numbers are the theme's scroll-bar states: 1 normal, 2 hot, 3 pressed, 4 disabled.
      auto plainState = [&](int part) {
        if (!m_bEnabled) return 4;
        if (isPressed(part)) return 3;
        if (isHot(part)) return 2;
        return 1;
      };
      auto draw = [&](const RECT& r, int themePart, int state) {
        if (visible(r)) ux.DrawThemeBackground(nullptr, hdc, themePart, state, &r, &r);
      };
      draw(m_rcButtonUp, SBP_ARROWBTN, arrowState(PartLineUp, m_bHorzBar ? kUpH : kUpV));
      draw(m_rcButtonDown, SBP_ARROWBTN, arrowState(PartLineDown, m_bHorzBar ? kDownH : kDownV));
      draw(m_rcPageDown, m_bHorzBar ? SBP_LOWERTRACKHORZ : SBP_LOWERTRACKVERT, plainState(PartPageDown));
      draw(m_rcPageUp, m_bHorzBar ? SBP_UPPERTRACKHORZ : SBP_UPPERTRACKVERT, plainState(PartPageUp));
      // A disabled bar shows no thumb. The gripper is drawn second because it lies on the thumb.
      if (m_bEnabled && visible(m_rcThumb)) {
        draw(m_rcThumb, m_bHorzBar ? SBP_THUMBBTNHORZ : SBP_THUMBBTNVERT, plainState(PartThumb));
        draw(m_rcThumb, m_bHorzBar ? SBP_GRIPPERHORZ : SBP_GRIPPERVERT, 0);
      }
      ux.CloseThemeData(false);
      return;
    }
  }

  // Added to every frame below. Disabled wins; the flat look needs m_bScrollBarOption and no hot
  // part, so it ends for the whole bar as soon as one part is hot.
  const UINT common = !m_bEnabled ? DFCS_INACTIVE : (!hotAny && manager->m_bScrollBarOption ? DFCS_FLAT : 0);
  // Takes the rectangle by value because DrawFrameControl wants a non-const pointer.
  auto frame = [&](RECT r, UINT type, UINT state) {
    if (visible(r)) ::DrawFrameControl(hdc, &r, type, state | common);
  };
  const UINT pressedUp = isPressed(PartLineUp) ? DFCS_PUSHED | DFCS_FLAT : 0;
  const UINT pressedDown = isPressed(PartLineDown) ? DFCS_PUSHED | DFCS_FLAT : 0;
  frame(m_rcButtonUp, DFC_SCROLL, (m_bHorzBar ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | pressedUp);
  frame(m_rcButtonDown, DFC_SCROLL, (m_bHorzBar ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | pressedDown);
  for (int part : {PartPageUp, PartPageDown}) {
    const RECT r = GetPartRect(part);
    // A page area that is not hot needs no drawing, since the fill of the whole bar already covers
    // it.
    if (!isHot(part) || !visible(r)) continue;
    if (m_bPressed) ::FillRect(hdc, &r, static_cast<HBRUSH>(manager->m_brushHelper[11].GetSafeHandle()));
    else if (manager->m_bScrollBarOption)
      ::FillRect(hdc, &r, static_cast<HBRUSH>(manager->m_brushHelper[3].GetSafeHandle()));
  }
  if (m_bEnabled) {
    // Without m_bScrollBarOption a held thumb keeps its raised look.
    const UINT pressedThumb = isPressed(PartThumb) && manager->m_bScrollBarOption ? DFCS_PUSHED | DFCS_FLAT : 0;
    frame(m_rcThumb, DFC_BUTTON, DFCS_BUTTONPUSH | pressedThumb);
  }
}

