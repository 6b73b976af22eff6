// Frame skinning of the Office 2007 and 2010 skins: the region, borders, element rectangles,
// caption layout and drawing of a top-level frame's non-client area from the frame pictures,
// the caption-button backgrounds and the glyph strips.
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_skins.h"
#include "toolkit/paint/pm_stretch_mode.h"
#include "toolkit/richcontent/rich_draw_text.h"

namespace {

HWND Hwnd(CWnd* window) { return window ? window->GetSafeHwnd() : nullptr; }

// A null handle has no style, so a negated test such as !HasStyle(hwnd, WS_CHILD) is true for it
// and needs its own check of the handle.
bool HasStyle(HWND hwnd, DWORD style) { return hwnd && (::GetWindowLongW(hwnd, GWL_STYLE) & style) != 0; }
bool HasExStyle(HWND hwnd, DWORD style) { return hwnd && (::GetWindowLongW(hwnd, GWL_EXSTYLE) & style) != 0; }

// x -> width - x - 1 on both edges.
void Mirror(RECT& rc, int width) {
  // Both edges are computed before either is stored, since each needs the other's old value. With
  // width 200, 10 to 30 becomes 169 to 189, still 20 wide.
  const int left = width - rc.right - 1, right = width - rc.left - 1;
  rc.left = left;
  rc.right = right;
}

void Clear(RECT* rc) {
  if (rc) *rc = RECT{};
}

}  // namespace

// True for a maximized top-level window while desktop composition is off. The borders then count
// as zero, the caption rectangle is raised and FrameSkinDraw pushes the frame's side and top edges
// outside the window; all three must agree on this test.
bool CExtPaintManagerOffice2007_Impl::FrameSkinRaised(CWnd* window) const {
  HWND hwnd = Hwnd(window);
  return hwnd && !HasStyle(hwnd, WS_CHILD) && ::IsZoomed(hwnd) && !g_PaintManagerHolder.IsCompositionEnabled();
}

bool CExtPaintManagerOffice2007_Impl::FrameSkinIsOn(CWnd* window, LPARAM value) {
  if (IsMonochromeFace()) return CExtPaintManagerOffice2003::FrameSkinIsOn(window, value);
  return Hwnd(window) != nullptr;
}

HRGN CExtPaintManagerOffice2007_Impl::FrameSkinGetRegion(const RECT* windowRect, CWnd* window, LPARAM value) {
  if (IsMonochromeFace()) return CExtPaintManagerOffice2003::FrameSkinGetRegion(windowRect, window, value);
  HWND hwnd = Hwnd(window);
  // Unlike FrameSkinRaised, this test ignores composition: a maximized top-level window gets no
  // region either way.
  if (windowRect == nullptr || (hwnd && !HasStyle(hwnd, WS_CHILD) && ::IsZoomed(hwnd))) return nullptr;
  const RECT& m = m_rcFrameMargins[0];
  const RECT margins{m.left, m.top + m_nFrameCaptionHeight[0], m.right, m.bottom};
  return m_bmpFrame[0].CornerRegion(false, *windowRect, margins, 0, 0);
}

int CExtPaintManagerOffice2007_Impl::FrameSkinGetCaptionHeight(bool active, CWnd* window, LPARAM value) {
  if (IsMonochromeFace()) return CExtPaintManagerOffice2003::FrameSkinGetCaptionHeight(active, window, value);
  return ScaleByDpi(m_nFrameCaptionHeight[active ? 0 : 1], 1);
}

int CExtPaintManagerOffice2007_Impl::FrameSkinGetBorderRects(RECT* borders, RECT* insets, CWnd* window,
                                                             LPARAM value) {
  if (IsMonochromeFace())
    return CExtPaintManagerOffice2003::FrameSkinGetBorderRects(borders, insets, window, value);
  // Active-state sizes serve both states, so the geometry does not jump when the frame is
  // activated. With a top margin of 4 and a caption of 25 at 96 dpi, the border top is 4 and the
  // inset top 29; raised, they are 0 and 25. The margins are not scaled, the caption is.
  const RECT frame = FrameSkinRaised(window) ? RECT{} : m_rcFrameMargins[0];
  const int caption = ScaleByDpi(m_nFrameCaptionHeight[0], 1);
  if (borders) *borders = frame;
  if (insets) {
    *insets = frame;
    insets->top += caption;
  }
  return caption;
}

// Caption and icon are answered for maximized windows too, the resizing edges only for others.
// Rectangles are in screen coordinates, or relative to the window's corner when screen is false;
// an element the window lacks gives an empty one.
RECT CExtPaintManagerOffice2007_Impl::FrameSkinGetElementRect(UINT hitTest, bool screen, bool sizableX,
                                                              bool sizableY, CExtCmdIcon* icon, CWnd* window,
                                                              const MINMAXINFO* minMax, LPARAM value) {
  if (IsMonochromeFace())
    return CExtPaintManagerOffice2003::FrameSkinGetElementRect(hitTest, screen, sizableX, sizableY, icon, window,
                                                               minMax, value);
  HWND hwnd = Hwnd(window);
  if (hwnd == nullptr) return RECT{};
  RECT B{}, I{};
  FrameSkinGetBorderRects(&B, &I, window, value);
  RECT W{};
  ::GetWindowRect(hwnd, &W);
  if (!screen) ::OffsetRect(&W, -W.left, -W.top);
  const bool raised = FrameSkinRaised(window);
  const bool zoomed = ::IsZoomed(hwnd) != FALSE;

  bool sx = sizableX, sy = sizableY;
  // The size limits are consulted only when the caller rules out an axis, and they then decide
  // both axes, so a false flag can become true again.
  if (HasStyle(hwnd, WS_THICKFRAME) && !(sizableX && sizableY)) {
    MINMAXINFO info{};
    bool answered = false;
    if (minMax) {
      info = *minMax;
    } else {
      // The work area and system minimums are filled in first, so a window that leaves the
      // structure alone still gives usable limits.
      CExtPaintManager::MonitorRects monitor;
      CExtPaintManager::GetMonitorRectsFromHwnd(monitor, hwnd);
      const RECT& work = monitor.m_rcWorkArea;
      info.ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
      info.ptMaxTrackSize = info.ptMaxSize;
      info.ptMaxPosition = POINT{work.left, work.top};
      info.ptMinTrackSize = POINT{::GetSystemMetrics(SM_CXMINTRACK), ::GetSystemMetrics(SM_CYMINTRACK)};
      answered = ::SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)) != 0;
    }
    // A nonzero answer from the window keeps the caller's flags; limits passed in minMax are
    // compared without asking the window. A width fixed at 300, minimum and maximum alike, makes
    // sx false.
    if (!answered) {
      sx = info.ptMinTrackSize.x < info.ptMaxTrackSize.x;
      sy = info.ptMinTrackSize.y < info.ptMaxTrackSize.y;
    }
  }
  const int bl = zoomed || !sx ? 0 : B.left, br = zoomed || !sx ? 0 : B.right, bt = zoomed || !sy ? 0 : B.top;
  // Raised frames have zero borders, so with a margin of 4 and a caption of 25 the caption runs
  // from -4 to 21, counted from the window's top.
  const int up = raised ? m_rcFrameMargins[0].top : 0;
  switch (hitTest) {
    case HTCAPTION: return RECT{W.left + bl, W.top + bt - up, W.right - br, W.top + I.top - up};
    case HTSYSMENU: {
      if (!HasStyle(hwnd, WS_SYSMENU)) return RECT{};
      // Without an icon the width is 0; a 16-pixel icon gives 18 at 96 dpi.
      const int width = icon && !icon->IsBlank() ? ScaleByDpi(icon->GetPixelSize().cx + 2, 0) : 0;
      RECT rc{W.left + bl, W.top + bt - up, W.left + bl + width, W.top + bt + I.top - up};
      if (HasExStyle(hwnd, WS_EX_LAYOUTRTL)) Mirror(rc, W.right - W.left);
      return rc;
    }
    default: break;
  }
  if (zoomed) return RECT{};
  // An axis that cannot be sized gives no corners, so the edges of the other axis run the full
  // length: with sy false the left edge covers the window's whole height.
  const int top = sy ? B.top : 0, bottom = sy ? B.bottom : 0, left = sx ? B.left : 0, right = sx ? B.right : 0;
  switch (hitTest) {
    case HTLEFT: return sx ? RECT{W.left, W.top + top, W.left + B.left, W.bottom - bottom} : RECT{};
    case HTRIGHT: return sx ? RECT{W.right - B.right, W.top + top, W.right, W.bottom - bottom} : RECT{};
    case HTTOP: return sy ? RECT{W.left + left, W.top, W.right - right, W.top + B.top} : RECT{};
    case HTBOTTOM: return sy ? RECT{W.left + left, W.bottom - B.bottom, W.right - right, W.bottom} : RECT{};
    case HTTOPLEFT: return sx && sy ? RECT{W.left, W.top, W.left + B.left, W.top + B.top} : RECT{};
    case HTTOPRIGHT: return sx && sy ? RECT{W.right - B.right, W.top, W.right, W.top + B.top} : RECT{};
    case HTBOTTOMLEFT: return sx && sy ? RECT{W.left, W.bottom - B.bottom, W.left + B.left, W.bottom} : RECT{};
    case HTBOTTOMRIGHT: return sx && sy ? RECT{W.right - B.right, W.bottom - B.bottom, W.right, W.bottom} : RECT{};
    default: return RECT{};
  }
}

void CExtPaintManagerOffice2007_Impl::FrameSkinLayoutCaption(CExtCmdIcon* icon, bool flag1, bool flag2,
                                                             RECT* iconRect, RECT* textRect, RECT* helpRect,
                                                             RECT* minimizeRect, RECT* maximizeRect, RECT* closeRect,
                                                             CWnd* window, const MINMAXINFO* minMax, LPARAM value) {
  if (IsMonochromeFace()) {
    CExtPaintManagerOffice2003::FrameSkinLayoutCaption(icon, flag1, flag2, iconRect, textRect, helpRect,
                                                       minimizeRect, maximizeRect, closeRect, window, minMax, value);
    return;
  }
  // Cleared before the handle is tested, so a caller gets empty rectangles when there is no
  // window.
  for (RECT* rc : {iconRect, textRect, helpRect, minimizeRect, maximizeRect, closeRect}) Clear(rc);
  HWND hwnd = Hwnd(window);
  if (hwnd == nullptr) return;
  RECT B{}, I{};
  FrameSkinGetBorderRects(&B, &I, window, value);
  // The result is relative to the window, and with both axes given as sizable the size limits are
  // not asked for.
  const RECT caption = FrameSkinGetElementRect(HTCAPTION, false, true, true, icon, window, minMax, value);
  RECT text = caption, iconBox{}, buttons[4]{};  // close, maximize, minimize, help
  const bool zoomed = ::IsZoomed(hwnd) != FALSE;
  const int cw = ScaleByDpi(m_nFrameCaptionHeight[0] - 2, 0), ch = ScaleByDpi(m_nFrameCaptionHeight[0] - 3, 1);
  if (HasStyle(hwnd, WS_SYSMENU)) {
    const bool present[4] = {true, HasStyle(hwnd, WS_MAXIMIZEBOX), HasStyle(hwnd, WS_MINIMIZEBOX),
                             HasExStyle(hwnd, WS_EX_CONTEXTHELP)};
    int right = caption.right - (zoomed ? I.right : 1);
    for (int k = 0; k < 4; ++k) {
      // A missing button takes no room: the next one starts at the last placed edge, and its own
      // rectangle stays empty.
      if (!present[k]) continue;
      RECT& b = buttons[k];
      b = RECT{right - cw, caption.top, right, caption.top + ch};
      // The next right edge is taken from the moved rectangle, so maximized buttons stand 2 pixels
      // apart, while the 5 pixels down start from caption.top each time and do not add up.
      if (zoomed) ::OffsetRect(&b, -2, 5);
      right = b.left;
      text.right = k == 0 ? caption.right - 4 : b.left - 4;
    }
    if (icon == nullptr) {
      text.left += zoomed ? B.left + 8 : 4;
    } else {
      const CSize size = icon->GetPixelSize();
      if (size.cx <= 0 || size.cy <= 0) {
        text.left += zoomed ? 8 : 4;
      } else {
        const int iw = ScaleByDpi(size.cx, 0), ih = ScaleByDpi(size.cy, 1);
        // A 16-pixel icon in a caption of 25 starts 4 below its top, the odd pixel going
        // underneath.
        const int top = caption.top + (caption.bottom - caption.top - ih) / 2;
        iconBox = RECT{caption.left, top, caption.left + iw, top + ih};
        if (zoomed) ::OffsetRect(&iconBox, 4, 0);
        text.left = iconBox.right + 4;
      }
    }
  } else {
    text.right -= 4;
    if (zoomed) {
      text.left += B.left + 8;
      text.top += m_rcFrameMargins[0].top;
    } else {
      text.left += 4;
    }
  }
  // Everything above is laid out left to right and flipped once here. An absent button's 0 to 0
  // becomes width - 1 on both edges, so it is still empty but no longer all zeros.
  if (HasExStyle(hwnd, WS_EX_LAYOUTRTL)) {
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    const int width = window.right - window.left;
    for (RECT* rc : {&iconBox, &text, &buttons[0], &buttons[1], &buttons[2], &buttons[3]}) Mirror(*rc, width);
  }
  if (iconRect) *iconRect = iconBox;
  if (textRect) *textRect = text;
  if (closeRect) *closeRect = buttons[0];
  if (maximizeRect) *maximizeRect = buttons[1];
  if (minimizeRect) *minimizeRect = buttons[2];
  if (helpRect) *helpRect = buttons[3];
}

void CExtPaintManagerOffice2007_Impl::FrameSkinDraw(CDC* dc, CExtCmdIcon* icon, LPCWSTR caption, UINT format,
                                                    const RECT* windowRect, LPARAM ignored1, const RECT* iconRect,
                                                    const RECT* textRect, const RECT* helpRect,
                                                    const RECT* minimizeRect, const RECT* maximizeRect,
                                                    const RECT* closeRect, bool active, LPARAM ignored2, bool maximized,
                                                    int helpState, int minimizeState, int maximizeState,
                                                    int closeState, CWnd* window, LPARAM value) {
  if (IsMonochromeFace()) {
    CExtPaintManagerOffice2003::FrameSkinDraw(dc, icon, caption, format, windowRect, ignored1, iconRect, textRect,
                                              helpRect, minimizeRect, maximizeRect, closeRect, active, ignored2,
                                              maximized, helpState, minimizeState, maximizeState, closeState, window,
                                              value);
    return;
  }
  if (dc == nullptr || windowRect == nullptr) return;
  HDC hdc = dc->GetSafeHdc();
  HWND hwnd = Hwnd(window);
  extpaint::StretchModeKeeper stretchMode(hdc);
  const int k = active ? 0 : 1;
  const RECT& margins = m_rcFrameMargins[k];
  RECT w = *windowRect;
  RECT text = textRect ? *textRect : RECT{};
  // The side and top margins go outside the window. The text moves down by the top margin because
  // FrameSkinGetElementRect raised the caption by the same amount.
  if (FrameSkinRaised(window)) {
    w.left -= margins.left;
    w.top -= margins.top;
    w.right += margins.right;
    ::OffsetRect(&text, 0, margins.top);
  }
  m_bmpFrame[k].DrawNineGridWhole(hdc, w, margins, ScaleByDpi(m_nFrameCaptionHeight[k], 1), m_nFrameCaptionHeight[k],
                                  false, true, SRCCOPY);
  // The null test must come first; empty and clipped-out rectangles are skipped as well, so absent
  // buttons may be passed as empty ones.
  auto visible = [dc](const RECT* rc) { return rc && !extpaint::IsEmptyRect(*rc) && dc->RectVisible(rc); };

  if (icon && !icon->IsBlank() && visible(iconRect)) {
    const SIZE want{iconRect->right - iconRect->left, iconRect->bottom - iconRect->top};
    const CSize size = icon->GetPixelSize();
    CExtCmdIcon scaled;
    // The copy is made only when the sizes differ, as on a scaled screen; if scaling fails the
    // icon is painted from its own pixels.
    if ((size.cx != want.cx || size.cy != want.cy) && scaled.AssignScaled(*icon, want))
      scaled.Paint(this, hdc, iconRect->left, iconRect->top, -1, -1, CExtCmdIcon::StateNormal, 0xFF);
    else
      icon->Paint(this, hdc, iconRect->left, iconRect->top, -1, -1, CExtCmdIcon::StateNormal, 0xFF);
  }

  const COLORREF textColor = m_clrFrameCaptionText[k];
  if (textColor != kColorNone && caption && *caption && visible(&text)) {
    // Right-to-left frames swap left and right alignment. Left is the absence of DT_RIGHT (DT_LEFT
    // is 0), so one bit is toggled; centred text keeps its format.
    if (HasExStyle(hwnd, WS_EX_LAYOUTRTL) && (format & DT_CENTER) == 0) {
      format = (format & DT_RIGHT) ? (format & ~DT_RIGHT) : (format | DT_RIGHT);
      format |= DT_RTLREADING;
    }
    HGDIOBJ oldFont = ::SelectObject(hdc, m_FontCaption.GetSafeHandle());
    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(hdc, textColor);
    DrawRichTextAuto(hdc, caption, -1, &text, format | DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE, 0, nullptr,
                     nullptr, 0, 0, 0, nullptr, nullptr);
    ::SetTextColor(hdc, oldColor);
    ::SetBkMode(hdc, oldMode);
    ::SelectObject(hdc, oldFont);
  }

  // One axis off 96 dpi is enough for glyphs to take the draw mode the button backgrounds use.
  const bool natural = g_PaintManagerHolder.DpiX() == 96 && g_PaintManagerHolder.DpiY() == 96;
  const bool iconic = hwnd && ::IsIconic(hwnd);
  struct Button { const RECT* rc; int state; int glyph; bool close; };
  const Button buttons[4] = {
      {helpRect, helpState, FrameGlyphHelp, false},
      {minimizeRect, minimizeState, iconic ? FrameGlyphRestore : FrameGlyphMinimize, false},
      {maximizeRect, maximizeState, maximized ? FrameGlyphRestore : FrameGlyphMaximize, false},
      {closeRect, closeState, FrameGlyphClose, true},
  };
  const RECT noMargins{};
  for (const Button& b : buttons) {
    if (!visible(b.rc)) continue;
    const CExtBitmap* background = nullptr;
    // States 2, 3 and 0 override this row as hover, pressed and disabled; any other state keeps it
    // and has no background.
    int row = m_nFrameGlyphRows[active ? FrameRowActive : FrameRowInactive];
    if (b.state == 2) {
      // Skins without a close picture of their own use the common button picture.
      background = b.close && !m_bmpFrameCloseHover.IsBlank() ? &m_bmpFrameCloseHover : &m_bmpFrameButtonHover;
      row = m_nFrameGlyphRows[FrameRowHover];
    } else if (b.state == 3) {
      background = b.close && !m_bmpFrameClosePressed.IsBlank() ? &m_bmpFrameClosePressed : &m_bmpFrameButtonPressed;
      row = m_nFrameGlyphRows[FrameRowPressed];
    } else if (b.state == 0) {
      row = m_nFrameGlyphRows[FrameRowDisabled];
    }
    if (background && !background->IsBlank())
      background->AlphaDrawSkinWhole(hdc, *b.rc, m_rcFrameButtonMargins, 2, true, true, 255);
    // The glyph cell of the row.
    const CExtBitmap& strip = m_bmpFrameGlyphs[b.glyph];
    const SIZE cell = m_sizeFrameGlyphCell;
    // Rows are stacked from the top: with cells 10 high, row 2 reads from 20 to 30.
    const RECT source{0, row * cell.cy, cell.cx, (row + 1) * cell.cy};
    strip.AlphaDrawSkin(hdc, *b.rc, source, noMargins, natural ? 1 : 2, true, true, 255);
  }
}
