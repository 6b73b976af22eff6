// The native theme's rows of the bar and popup-menu pieces: popup borders, background, show-all
// button and detach strip; floating-frame metrics and caption-button placement; the chevron's
// size and face; tool-bar dividers. Each draws with the visual style while visual styles are
// active for controls and falls back to the classic look otherwise.
#include <vssym32.h>

#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_caption_text.h"
#include "toolkit/paint/pm_chevron_glyphs.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_native_style.h"

using namespace extpaint;
using namespace extpaint::native;

// ---- Popup menus ----

void CExtPaintManagerNativeXP::MeasurePopupMenuBorders(RECT* borders, CObject* menu, LPARAM value) {
  // The base call has to come first, because the lines below adjust in place the values it stored.
  CExtPaintManager::MeasurePopupMenuBorders(borders, menu, value);
  // The visual style's thinner frame: the XP family's borders, one pixel less on every side.
  if (borders && StylesActive()) {
    --borders->left;
    --borders->top;
    --borders->right;
    --borders->bottom;
  }
}

void CExtPaintManagerNativeXP::DrawPopupBackground(CDC& dc, const RECT& rc, CObject* menu, LPARAM value) {
  if (IsEmptyRect(rc)) return;
  if (StylesActive()) {
    StyleScope style(ThemedWindowOf(menu), L"MENU");
    // The borders go over the background, so the order matters. Once one Draw fails, StyleScope
    // refuses the later ones, and a failure of either part ends in the plain frame below, even if
    // the background is already painted.
    if (style.open() && style.Draw(dc, MENU_POPUPBACKGROUND, 0, rc) && style.Draw(dc, MENU_POPUPBORDERS, 0, rc))
      return;
  }
  FrameColor(dc, rc, LookupColor(COLOR_BTNSHADOW, menu, value));
}

int CExtPaintManagerNativeXP::DrawMenuShowAllButton(CDC& dc, const RECT& button, bool highlighted, bool pressed,
                                                    CObject* menu, LPARAM value) {
  if (!StylesActive()) return CExtPaintManager::DrawMenuShowAllButton(dc, button, highlighted, pressed, menu, value);
  RECT rc = button;
  ::InflateRect(&rc, -1, 0);
  {
    // The inner block closes the style class before the glyph is drawn. Each StyleScope works
    // through the one wrapper kept in the holder, so a scope should last no longer than its own
    // drawing.
    StyleScope style(ThemedWindowOf(menu), L"TOOLBAR");
    if (style.open()) style.Draw(dc, TP_BUTTON, pressed ? TS_HOT : highlighted ? TS_PRESSED : TS_NORMAL, rc);
  }
  const COLORREF colors[2] = {0, LookupColor(COLOR_BTNTEXT, menu, value)};
  // The glyph is drawn even when the style could not be opened, so the button keeps its mark
  // without a themed face. It uses the same narrowed rectangle as the face.
  DrawGlyphInRect(dc, rc, g_GlyphChevronsDown, colors);
  return 0;
}

void CExtPaintManagerNativeXP::DrawMenuDetachStrip(CDC& dc, const RECT& rc, bool highlighted, bool pressed,
                                                   CObject* menu, LPARAM value) {
  // A monochrome face takes the classic strip even while styles are active.
  if (StylesActive() && !IsMonochromeFace()) {
    StyleScope style(ThemedWindowOf(menu), L"REBAR");
    if (style.open() && style.Draw(dc, RP_BACKGROUND, 0, rc)) {
      // The gripper is inset by an eighth of the width on each side and by two pixels at top and
      // bottom: a strip 80 wide and 10 high gets a grip 60 wide and 6 high.
      RECT grip = rc;
      ::InflateRect(&grip, -(rc.right - rc.left) / 8, -2);
      // A strip too low or narrow for a grip counts as finished with its background alone. If the
      // gripper fails to draw, the classic strip is painted over what is there.
      if (IsEmptyRect(grip) || style.Draw(dc, RP_GRIPPER, 0, grip)) return;
    }
  }
  CExtPaintManager::DrawMenuDetachStrip(dc, rc, highlighted, pressed, menu, value);
}

// ---- Floating frames and caption buttons ----

bool CExtPaintManagerNativeXP::FloatFrameGetNcMetrics(int& borderX, int& borderY, int& captionHeight, CWnd*,
                                                      CObject*, LPARAM) {
  // No style check here: the values are system metrics whether or not styles are active, and the
  // same for every frame and bar.
  borderX = ::GetSystemMetrics(SM_CXFRAME);
  borderY = ::GetSystemMetrics(SM_CYFRAME);
  captionHeight = ::GetSystemMetrics(SM_CYSMCAPTION);
  return true;
}

bool CExtPaintManagerNativeXP::MeasureBarNcButtonRect(RECT& button, const RECT& captionArea, CObject*,
                                                      CObject* previous, CObject*, LPARAM) {
  if (!StylesActive()) return false;
  SIZE size{};
  {
    // Measuring needs a valid window, since StyleScope does not open for a null handle; the
    // desktop window serves for that, so the size does not depend on the bar.
    StyleScope style(::GetDesktopWindow(), L"WINDOW");
    if (style.open()) {
      HDC screen = ::GetDC(nullptr);
      size = style.TrueSize(screen, WP_SMALLCLOSEBUTTON, CBS_NORMAL);
      ::ReleaseDC(nullptr, screen);
    }
  }
  // The first button sits at the top right of the caption, then moves 2 left and 3 down. With a
  // caption right edge of 200, top 0 and a 13 x 13 part, it starts at 187..200 and ends at
  // 185..198 across and 3..16 down.
  button = RECT{captionArea.right - size.cx, captionArea.top, captionArea.right, captionArea.top + size.cy};
  ::OffsetRect(&button, -2, 3);
  RECT before{};
  // A further button is placed 3 pixels left of the previous one, keeping its own height position.
  // If the previous left edge is 185, a button at 185..198 moves by 182 - 198 = -16 to 169..182.
  // When the previous button reports no rectangle, the rightmost place stays.
  if (previous != nullptr && QueryOf(previous).PaintQueryButtonRect(before))
    ::OffsetRect(&button, (before.left - 3) - button.right, 0);
  return true;
}

// ---- Tool bars ----

bool CExtPaintManagerNativeXP::MeasureChevronButton(SIZE& size, SIZE defaultSize, CDC*, bool horizontal, CObject*,
                                                    LPARAM) {
  if (!StylesActive()) return false;
  // The chevron takes 15 pixels along the bar and keeps the default size across it.
  size = horizontal ? SIZE{15, defaultSize.cy} : SIZE{defaultSize.cx, 15};
  return true;
}

void CExtPaintManagerNativeXP::DrawToolbarChevron(CDC& dc, const RECT& rc, bool horizontal, bool noHiddenButtons,
                                                  bool enabled, bool pushed, bool hover, CObject* button,
                                                  LPARAM value, bool transparentBackground) {
  if (!StylesActive()) {
    CExtPaintManager::DrawToolbarChevron(dc, rc, horizontal, noHiddenButtons, enabled, pushed, hover, button, value,
                                         transparentBackground);
    return;
  }
  const RECT r = NormalizedRect(rc);
  if (!dc.RectVisible(&r)) return;
  {
    // The style is opened for the bar that the button reports, not for the button. If that yields
    // no window, the face is left out and the glyphs are still drawn.
    StyleScope style(ThemedWindowOf(QueryOf(button).PaintQueryButtonBar()), L"TOOLBAR");
    if (style.open()) style.Draw(dc, TP_BUTTON, hover ? TS_HOT : pushed ? TS_PRESSED : TS_NORMAL, r);
  }
  const Glyph& customize = horizontal ? g_GlyphDropArrow : g_GlyphDropArrowLeft;
  const Glyph& hidden = horizontal ? g_GlyphChevronsRight : g_GlyphChevronsDown;
  // Both spots are worked out from both glyph sizes even when the hidden-buttons mark is not
  // drawn, so the drop arrow stays in the same place whether or not buttons are hidden.
  const ChevronGlyphSpots spots = PlaceChevronGlyphs(r, horizontal, customize.GetSize(), hidden.GetSize(), 3, 0, 0);
  const COLORREF colors[2] = {0, SysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT)};
  DrawGlyphAt(dc, spots.customize.x, spots.customize.y, customize, colors);
  if (!noHiddenButtons) DrawGlyphAt(dc, spots.hidden.x, spots.hidden.y, hidden, colors);
}

void CExtPaintManagerNativeXP::DrawDividerLine(CDC& dc, const RECT& rc, bool vertical, bool noFill, CObject* source,
                                               LPARAM value) {
  if (!StylesActive()) {
    CExtPaintManager::DrawDividerLine(dc, rc, vertical, noFill, source, value);
    return;
  }
  StyleScope style(ThemedWindowOf(source), L"TOOLBAR");
  // The part names refer to the tool bar's direction, not the line's: TP_SEPARATOR is the upright
  // line of a horizontal bar, TP_SEPARATORVERT the flat line of a vertical one. noFill is not read
  // on this path.
  if (style.open()) style.Draw(dc, vertical ? TP_SEPARATOR : TP_SEPARATORVERT, 1, rc);
}

// ---- Caption buttons ----

void CExtPaintManagerNativeXP::DrawBarNcButton(CDC& dc, NcButtonPaintRequest& request) {
  if (!StylesActive()) {
    CExtPaintManager::DrawBarNcButton(dc, request);
    return;
  }
  const RECT rc = NormalizedRect(request.m_rect);
  HWND bar = ThemedWindowOf(QueryOf(request.m_source).PaintQueryOwnerBar());
  // A null handle would keep StyleScope from opening, so a button whose owner bar has no window
  // borrows the desktop window.
  if (bar == nullptr) bar = ::GetDesktopWindow();
  const bool enabled = request.m_enabled, pushed = request.m_pushed, hover = request.m_hover;
  if (request.m_glyphIndex == GlyphClose) {
    StyleScope style(bar, L"WINDOW");
    // Disabled outranks pushed, and pushed outranks hover, so a disabled close button shows no
    // reaction to the mouse.
    const int state = !enabled ? CBS_DISABLED : pushed ? CBS_PUSHED : hover ? CBS_HOT : CBS_NORMAL;
    if (style.open()) style.Draw(dc, WP_SMALLCLOSEBUTTON, state, request.m_rect);
    return;
  }
  // At rest or disabled, a button other than close has no face: only its glyph is drawn over the
  // caption.
  if (enabled && (hover || pushed)) {
    StyleScope style(bar, L"TOOLBAR");
    if (style.open()) style.Draw(dc, TP_BUTTON, pushed ? TS_PRESSED : TS_HOT, rc);
  }
  if (const Glyph* glyph = CaptionButtonGlyph(request.m_glyphIndex)) {
    RECT glyphRect = rc;
    if (pushed) ::OffsetRect(&glyphRect, 1, 1);
    // The glyph colour follows what lies beneath it: button text on the tool-bar face of a hot or
    // pushed button, highlight text directly on the caption at rest.
    const int index = !enabled ? COLOR_GRAYTEXT : (hover || pushed) ? COLOR_BTNTEXT : COLOR_HIGHLIGHTTEXT;
    DrawGlyphInColor(dc, glyphRect, *glyph, SysColor(index));
  }
}

// ---- Backgrounds of bars and dock bars ----

bool CExtPaintManagerNativeXP::WantsInheritedBackground(CObject* object, LPARAM value) {
  IsInheritedBackgroundOnFor(object, value);  // asked as every theme does; the rebar look always wants it
  return true;
}

void CExtPaintManagerNativeXP::DrawControlBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) {
  if (!StylesActive()) {
    CExtPaintManager::DrawControlBarBackground(dc, rc, bar, value);
    return;
  }
  if (!IsVisibleIn(dc, rc)) return;
  // The inherited background is tried before a style class is opened, and when it draws, the band
  // and the face colour are both skipped.
  if (IsSourceKindOf(bar, "CExtToolControlBar") && (QueryOf(bar).PaintQueryBarFlags() & 8) != 0 &&
      DrawInheritedBackground(true, dc, bar, value))
    return;
  // A fixed bar docked in a dock bar shows the dock bar's rebar band under it.
  auto& q = QueryOf(bar);
  CWnd* barWindow = WindowOf(bar);
  CWnd* dockBar = q.PaintQueryDockBar();
  // Both windows are needed: the dock bar's for its rectangle and style, the bar's own for the
  // coordinates it paints in. A bar that fails one of these tests gets the plain face colour.
  if (IsSourceKindOf(bar, "CExtControlBar") && q.PaintQueryFixedMode() && !q.PaintQueryFloating() &&
      barWindow != nullptr && dockBar != nullptr && ::IsWindow(dockBar->GetSafeHwnd())) {
    // The band is the whole dock bar expressed in the bar's client coordinates, so the pattern
    // runs on unbroken beneath each bar. With the dock bar at screen 100,50 and the bar's client
    // origin at 110,52, it starts at -10,-2. It can reach beyond rc, so the clipping of dc limits
    // what is painted.
    RECT band{};
    ::GetWindowRect(dockBar->GetSafeHwnd(), &band);
    ::MapWindowPoints(nullptr, barWindow->GetSafeHwnd(), reinterpret_cast<POINT*>(&band), 2);
    StyleScope style(dockBar->GetSafeHwnd(), L"REBAR");
    if (style.open() && style.Draw(dc, 0, 0, band)) return;
  }
  FillColor(dc, rc, SysColor(COLOR_BTNFACE));
}

void CExtPaintManagerNativeXP::DrawDockBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) {
  if (!StylesActive()) {
    CExtPaintManager::DrawDockBarBackground(dc, rc, bar, value);
    return;
  }
  if (!IsVisibleIn(dc, rc)) return;
  // An inherited background that draws replaces the band, so it has to be asked before the style
  // is opened.
  if (DrawInheritedBackground(true, dc, bar, value)) return;
  StyleScope style(ThemedWindowOf(bar), L"REBAR");
  // Without the band the old pixels would stay: the face colour instead.
  if (!style.open() || !style.Draw(dc, 0, 0, rc)) FillColor(dc, rc, SysColor(COLOR_BTNFACE));
}

// ---- Bar captions and grippers ----

void CExtPaintManagerNativeXP::DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request) {
  // After this test a bar is either floating or docked and not resizable. The floating case
  // returns in the next block, so the gripper code at the end sees only docked bars of fixed size.
  if (!StylesActive() || (request.m_resizable && !request.m_floating)) {
    CExtPaintManager::DrawBarCaption(dc, request);
    return;
  }
  if (request.m_floating) {
    // The frame drew the caption with the visual style: only caller colours fill it.
    // Text in the classic caption's colour and font: a floating caption is bold.
    if (request.m_customColors) FillColor(dc, request.m_rect, request.m_clrBack);
    // Caller colours override this choice for text as well as background. Without them, the active
    // state matters only for resizable bars.
    const int index = !request.m_resizable ? COLOR_HIGHLIGHTTEXT
                      : request.m_active   ? COLOR_CAPTIONTEXT
                                           : COLOR_INACTIVECAPTIONTEXT;
    const COLORREF text = request.m_customColors ? request.m_clrText : SysColor(index);
    DrawCaptionText(dc, request, text, m_FontSecondBoldCaption);
    return;
  }
  // A gripper: the rebar's gripper at its true size across the strip, centred.
  StyleScope style(ThemedWindowOf(request.m_window), L"REBAR");
  if (!style.open()) return;
  // The part names again follow the bar's direction: RP_GRIPPER is the upright grip,
  // RP_GRIPPERVERT the flat one.
  const int part = request.m_vertical ? RP_GRIPPER : RP_GRIPPERVERT;
  const SIZE size = style.TrueSize(dc.GetSafeHdc(), part, 0);
  RECT grip = request.m_rect;
  if (request.m_vertical) {
    // Only the axis across the strip is centred; the other keeps the full length. A strip at 0..10
    // with a 4-pixel part gives left = (10 - 4) / 2 = 3 and right = 7.
    grip.left += ((grip.right - grip.left) - size.cx) / 2;
    grip.right = grip.left + size.cx;
  } else {
    grip.top += ((grip.bottom - grip.top) - size.cy) / 2;
    grip.bottom = grip.top + size.cy;
  }
  style.Draw(dc, part, 0, grip);
}

// The rebar band already shows the edges of bars and panes.
void CExtPaintManagerNativeXP::DrawDockSurface(CDC& dc, DockSurfacePaintRequest& request) {
  // With styles active nothing is painted here, and the request is left untouched.
  if (!StylesActive()) CExtPaintManager::DrawDockSurface(dc, request);
}
