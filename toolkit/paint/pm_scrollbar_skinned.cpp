// Scroll bars drawn from a bitmap skin.
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_bar_geometry.h"

using Data = CExtPaintManager::PAINTSCROLLBARDATA;

namespace {

RECT Inset(RECT r, int l, int t, int rr, int b) { return RECT{r.left + l, r.top + t, r.right - rr, r.bottom - b}; }

}  // namespace

// Later drawing covers earlier drawing: the zoom background and centre mark, then the skin's
// background picture, then the parts. The alpha reaches only the part pictures; the background
// picture and the colour fills never receive it.
void Data::PaintSkinned(CDC& dc, CExtPaintManager* manager, SCROLLBARSKINDATA& skin, BYTE alpha) {
  if (extpaint::IsEmptyRect(m_rcBar) || !dc.RectVisible(&m_rcBar)) return;
  HDC hdc = dc.GetSafeHdc();
  const bool zoom = IsZoomSlider();
  if (zoom) {
    // The current manager stands in for a null one here only. The DPI scaling below tests the
    // pointer that was passed, so a null manager also means unscaled pictures.
    CExtPaintManager* own = manager ? manager : g_PaintManagerHolder.CurrentManager();
    if (own) PaintZoomBackground(dc, *own);
    // Row 2 is measured whatever state the thumb is in, so the tick does not move as the thumb
    // turns hot or pressed. A picture 20 pixels long along the bar gives 20 / 2 - 4 = 6.
    const CSize thumb = skin.GetPart(2, PartThumb, nullptr, nullptr).GetPixelSize();
    // The drawn look's tick position holds a 2-pixel step along the bar; the skinned tick steps
    // by half the thumb picture less 2 instead.
    const int shift = (m_bHorzBar ? thumb.cx : thumb.cy) / 2 - 2 - 2;
    // The skin stores light before dark, while PaintZoomCentreMark takes dark before light.
    const COLORREF light = skin.m_markColors[m_bEnabled ? 0 : 2], dark = skin.m_markColors[m_bEnabled ? 1 : 3];
    PaintZoomCentreMark(dc, dark, light, shift);
  }
  if (!skin.m_background.IsBlank())
    skin.m_background.DrawSkinWhole(hdc, m_rcBar, skin.m_rcBackgroundMargins, 2, true, true, SRCCOPY);

  const int barState = !m_bEnabled ? 0 : m_nCurrentPart == PartNone ? 1 : 2;
  const RECT& in = skin.m_rcPartInsets;
  // The insets apply to the buttons' outer ends and to the sides of the bar. A button keeps its
  // edge towards the track and the thumb keeps its full length, so the parts still meet along the
  // bar.
  auto partRect = [&](int part) -> RECT {
    switch (part) {
      case PartTrack: return m_rcTrack;
      case PartPageUp: return m_rcPageUp;
      case PartPageDown: return m_rcPageDown;
      case PartLineUp:
      case PartLineUpArrow:
        return m_bHorzBar ? Inset(m_rcButtonUp, in.left, in.top, 0, in.bottom)
                          : Inset(m_rcButtonUp, in.left, in.top, in.right, 0);
      case PartLineDown:
      case PartLineDownArrow:
        return m_bHorzBar ? Inset(m_rcButtonDown, 0, in.top, in.right, in.bottom)
                          : Inset(m_rcButtonDown, in.left, 0, in.right, in.bottom);
      case PartThumb:
      case PartGripper:
        return m_bHorzBar ? Inset(m_rcThumb, 0, in.top, 0, in.bottom) : Inset(m_rcThumb, in.left, 0, in.right, 0);
      default: return RECT{};
    }
  };
  // An arrow or the gripper has no hot state of its own: it follows the button or thumb it sits
  // on.
  auto ownerPart = [](int part) {
    return part == PartLineUpArrow ? PartLineUp : part == PartLineDownArrow ? PartLineDown
                                                : part == PartGripper       ? PartThumb
                                                                            : part;
  };
  const bool scaled = zoom && manager && manager->IsDpiScalingOn(0) && manager->IsDpiScalingOn(1) &&
                      g_PaintManagerHolder.DpiX() > 96 && g_PaintManagerHolder.DpiY() > 96;

  // The arrows and the gripper come last because they share the rectangles of the buttons and
  // thumb and must land on top of them.
  for (int part : {PartTrack, PartPageUp, PartPageDown, PartLineUp, PartLineDown, PartThumb, PartLineUpArrow,
                   PartLineDownArrow, PartGripper}) {
    RECT rc = partRect(part);
    if (extpaint::IsEmptyRect(rc) || !dc.RectVisible(&rc)) continue;
    int state = barState;
    if (ownerPart(part) == m_nCurrentPart) state = m_bPressed ? 4 : 3;
    RECT margins{};
    COLORREF color = kColorNone;
    const CExtBitmapCache& picture = skin.GetPart(state, part, &margins, &color);
    const bool mark = part == PartLineUpArrow || part == PartLineDownArrow || part == PartGripper;
    // The fill comes before the blank test, so a cell with a colour but no picture still shows.
    // Marks skip it, since it would cover the button just drawn.
    if (color != kColorNone && !mark) {
      ::SetBkColor(hdc, color);
      ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    }
    if (picture.IsBlank()) continue;
    const CSize size = picture.GetPixelSize();
    if (part == PartGripper) {
      const int along = m_bHorzBar ? size.cx : size.cy;
      const int thumb = m_bHorzBar ? m_rcThumb.right - m_rcThumb.left : m_rcThumb.bottom - m_rcThumb.top;
      // An 8-pixel gripper needs a thumb of at least 13 pixels: at 12, 8 >= 12 - 4 drops it.
      if (along >= thumb - 4) continue;
    }
    const bool zoomPart = zoom && (part == PartLineUp || part == PartLineDown || part == PartThumb);
    if (mark && !zoom) {
      const RECT inner = Inset(rc, margins.left, margins.top, margins.right, margins.bottom);
      // An arrow or gripper must be strictly smaller than the area inside its margins. With 11
      // pixels free, a 10-pixel picture is drawn and an 11-pixel one is left out.
      if (size.cx >= inner.right - inner.left || size.cy >= inner.bottom - inner.top) continue;
    }
    if (zoomPart && scaled) {
      const int cx = manager->ScaleByDpi(size.cx, 0) * 7 / 8, cy = manager->ScaleByDpi(size.cy, 1) * 7 / 8;
      if (cx != size.cx || cy != size.cy) {
        // The unscaled picture is centred first, then moved back by half the growth. For a
        // 30-pixel part and a picture grown from 16 to 28, that is 7 - 6 = 1, leaving one pixel at
        // each side.
        const int left = rc.left + (rc.right - rc.left - size.cx) / 2 - (cx - size.cx) / 2;
        const int top = rc.top + (rc.bottom - rc.top - size.cy) / 2 - (cy - size.cy) / 2;
        const RECT dest{left, top, left + cx, top + cy};
        picture.AlphaDrawSkinWhole(hdc, dest, margins, 2, true, true, alpha);
        continue;
      }
    }
    picture.AlphaDrawSkinWhole(hdc, rc, margins, mark || zoomPart ? 1 : 2, true, true, alpha);
  }
}
