// Divider lines, bar captions and grippers, and docking frames in the classic and XP looks.
#include <cwchar>

#include "toolkit/paint/os_facts.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_caption_text.h"
#include "toolkit/richcontent/rich_draw_text.h"

using namespace extpaint;

namespace extpaint {

// Draws nothing for null or empty text or an empty text rectangle. Otherwise it puts back the DC's
// text colour, background mode and font afterwards, so callers find the DC as they left it.
void DrawCaptionText(CDC& dc, const CExtPaintManager::BarCaptionPaintRequest& request, COLORREF color, CFont& font) {
  const RECT& tr = request.m_textRect;
  if (request.m_text == nullptr || *request.m_text == 0 || tr.right <= tr.left || tr.bottom <= tr.top) return;
  HDC hdc = dc.GetSafeHdc();
  const COLORREF oldColor = ::SetTextColor(hdc, color);
  const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
  // Without a font handle the text goes out in whatever font the DC holds; oldFont then stays null
  // and the restore below is skipped.
  HGDIOBJ oldFont = font.GetSafeHandle() ? ::SelectObject(hdc, font.GetSafeHandle()) : nullptr;
  RECT rc = tr;
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (request.m_rtl ? DT_RIGHT : 0);
  DrawRichTextFwd(0, request.m_vertical ? 270 : 0, hdc, request.m_text, static_cast<int>(std::wcslen(request.m_text)),
                  &rc, format, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
  if (oldFont) ::SelectObject(hdc, oldFont);
  ::SetBkMode(hdc, oldMode);
  ::SetTextColor(hdc, oldColor);
}

}  // namespace extpaint

namespace {

// A 2-pixel etched strip at the centre of the rectangle, one pixel short at the far end.
RECT CentreStrip(const RECT& rc, bool vertical) {
  if (vertical) {
    // From 10 to 20 the centre is 15, so the strip takes columns 14 and 15; a width of 11 gives
    // the same strip because the halving rounds down.
    const int c = rc.left + (rc.right - rc.left) / 2;
    return RECT{c - 1, rc.top, c + 1, rc.bottom - 1};
  }
  const int c = rc.top + (rc.bottom - rc.top) / 2;
  return RECT{rc.left, c - 1, rc.right - 1, c + 1};
}

// True for a tool bar that sits in a dock site, isn't floating and has flag 8, which means its
// parent's background shows through. The gripper and docking-frame painters leave out their fills
// for such a bar, as a fill would cover that background.
bool IsDockedInheritingToolBar(CWnd* window) {
  if (!IsSourceKindOf(window, "CExtToolControlBar")) return false;
  auto& q = QueryOf(window);
  return q.PaintQueryHasDockSite() && !q.PaintQueryFloating() && (q.PaintQueryBarFlags() & 8) != 0;
}

}  // namespace

void CExtPaintManager::DrawDividerLine(CDC& dc, const RECT& rc, bool vertical, bool noFill, CObject* source,
                                       LPARAM value) {
  if (!noFill) FillColor(dc, rc, LookupColor(1000, source, value));
  Frame3d(dc, CentreStrip(rc, vertical), LookupColor(1009, source, value), LookupColor(1006, source, value));
}

void CExtPaintManagerXP::DrawDividerLine(CDC& dc, const RECT& rc, bool vertical, bool noFill, CObject* source,
                                         LPARAM value) {
  if (!noFill) FillColor(dc, rc, LookupColor(1000, source, value));
  const COLORREF line = LookupColor(2002, source, value);
  if (vertical) {
    const int x = rc.left + (rc.right - rc.left) / 2 - 1;
    FillColor(dc, RECT{x, rc.top + 1, x + 1, rc.bottom - 1}, line);
  } else {
    const int y = rc.top + (rc.bottom - rc.top) / 2 - 1;
    FillColor(dc, RECT{rc.left + 1, y, rc.right - 1, y + 1}, line);
  }
}

// A floating or resizable bar gets a caption with text, and the function returns there; a fixed
// docked bar gets a gripper with no text.
void CExtPaintManager::DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request) {
  const RECT& r = request.m_rect;
  CWnd* window = request.m_window;
  const LPARAM value = request.m_lParam;
  if (request.m_floating || request.m_resizable) {
    RECT rc = r;
    // A docked caption is drawn one pixel smaller on each side, so a rim of what was painted
    // before stays visible; a floating one fills the whole rectangle.
    if (!request.m_floating) ::InflateRect(&rc, -1, -1);
    int textIndex = COLOR_HIGHLIGHTTEXT;
    // Custom colours come before m_noFill: the back colour is filled even when the request asks
    // for no fill, and textIndex is then not used.
    if (request.m_customColors) {
      FillColor(dc, rc, request.m_clrBack);
    } else if (!request.m_resizable) {
      FillColor(dc, rc, LookupColor(COLOR_HIGHLIGHT, window, value));
    } else {
      textIndex = request.m_active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT;
      const COLORREF from = LookupColor(request.m_active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION, window, value);
      const COLORREF to =
          LookupColor(request.m_active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION, window, value);
      // The empty branch keeps the background already there, and the text is still drawn over it.
      // Screens of 8 bits per pixel or fewer get one flat colour instead of a gradient.
      if (request.m_noFill) {
      } else if (ScreenBitsPerPixel() <= 8) {
        FillColor(dc, rc, from);
      } else if (request.m_vertical) {
        FillTwoColorGradient(dc, rc, from, to, true, 256);
      } else {
        // Right-to-left captions swap the colours so that the gradient starts at the right, the
        // side to which DrawCaptionText then aligns the text. A vertical caption's gradient
        // ignores m_rtl.
        FillTwoColorGradient(dc, rc, request.m_rtl ? to : from, request.m_rtl ? from : to, false, 256);
      }
    }
    const COLORREF text = request.m_customColors ? request.m_clrText : LookupColor(textIndex, window, value);
    DrawCaptionText(dc, request, text,
                    request.m_resizable && !request.m_floating ? m_FontSecondCaption : m_FontSecondBoldCaption);
    return;
  }
  // Two raised bars along the strip.
  const COLORREF light = LookupColor(1006, window, value), dark = LookupColor(1009, window, value);
  for (int i = 0; i < 2; ++i) {
    if (request.m_vertical)
      Frame3d(dc, RECT{r.left + 4 + 3 * i, r.top + 1, r.left + 7 + 3 * i, r.bottom}, light, dark);
    else
      Frame3d(dc, RECT{r.left + 1, r.top + 4 + 3 * i, r.right, r.top + 7 + 3 * i}, light, dark);
  }
}

// Unlike the classic painter, it uses flat colours over the full rectangle and picks the font by
// m_resizable alone, so a floating resizable bar gets m_FontSecondCaption and not the bold one.
void CExtPaintManagerXP::DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request) {
  const RECT& r = request.m_rect;
  CWnd* window = request.m_window;
  if (request.m_resizable || request.m_floating) {
    const bool dockedInactive = request.m_resizable && !request.m_active && !request.m_floating;
    if (request.m_customColors) {
      FillColor(dc, r, request.m_clrBack);
    } else if (!request.m_noFill) {
      const int back = request.m_resizable ? (request.m_active ? COLOR_HIGHLIGHT : 2000) : COLOR_BTNSHADOW;
      FillColor(dc, r, LookupColor(back, window, request.m_lParam));
      // The outline sits inside the m_noFill test, so a derived painter that sets m_noFill, as
      // Office 2003 does for inactive captions, gets neither fill nor outline from here, just the
      // text.
      if (dockedInactive) {
        const COLORREF shadow = LookupColor(COLOR_BTNSHADOW, window, request.m_lParam);
        DrawCornerlessFrameRect(dc, r, shadow, shadow);
      }
    }
    COLORREF text = request.m_clrText;
    if (!request.m_customColors) {
      const int kind = GetThemeKindCode();
      // An inactive resizable caption, docked or floating, lies on the pale 2000 face: dark text.
      const bool inactiveResizable = request.m_resizable && !request.m_active;
      int index = inactiveResizable ? COLOR_BTNTEXT : COLOR_HIGHLIGHTTEXT;
      if (index == COLOR_HIGHLIGHTTEXT && (kind == ThemeKindOffice2003 || kind == ThemeKindStudio2005) &&
          GetSystemThemeKind() == 3)
        index = COLOR_WINDOW;  // the silver scheme's highlight is light
      // Must come after the silver test, because Studio 2005 can pass both: with silver and NT 6
      // or later the index goes from COLOR_HIGHLIGHTTEXT to COLOR_WINDOW and ends as
      // COLOR_BTNTEXT.
      if ((kind == ThemeKindStudio2005 || kind == ThemeKindStudio2008) &&
          g_PaintManagerHolder.HasOs(OsNT6OrLater))
        index = COLOR_BTNTEXT;
      text = LookupColor(index, window, request.m_lParam);
    }
    DrawCaptionText(dc, request, text, request.m_resizable ? m_FontSecondCaption : m_FontSecondBoldCaption);
    return;
  }
  if (!IsDockedInheritingToolBar(window)) {
    RECT face = r;
    ::InflateRect(&face, -1, -1);
    FillColor(dc, face, LookupColor(1000, window, request.m_lParam));
  }
  // Short lines every 2 pixels, aligned to the far end of the strip.
  const COLORREF line = LookupColor(2013, window, request.m_lParam);
  if (request.m_vertical) {
    const int top = r.top + 1, bottom = r.bottom - 2;
    // For r.top 0 and r.bottom 23, bottom is 21 and n is 10, so the lines lie at rows 20, 18 and
    // so on up to row 2. A strip that is too short gives n of zero or less and no lines.
    const int n = (bottom - top) / 2;
    for (int i = 0; i < n; ++i) {
      const int y = bottom - 1 - 2 * i;
      FillColor(dc, RECT{r.left + 5, y, r.left + 8, y + 1}, line);
    }
  } else {
    const int left = r.left + 2, right = r.right - 1;
    const int n = (right - left) / 2;
    for (int i = 0; i < n; ++i) {
      const int x = right - 1 - 2 * i;
      FillColor(dc, RECT{x, r.top + 5, x + 1, r.top + 8}, line);
    }
  }
}

void CExtPaintManager::DrawDockingFrame(CDC& dc, DockingFramePaintRequest& request) {
  const RECT& r = request.m_rect;
  if (IsEmptyRect(r)) return;
  // Cutting the client out of the clip keeps the fill off the bar's content. This isn't undone
  // here: on return the DC is still limited to the border around the client.
  dc.ExcludeClipRect(&request.m_clientRect);
  CWnd* window = request.m_window;
  const LPARAM value = request.m_lParam;
  if (!IsDockedInheritingToolBar(window)) {
    FillColor(dc, r, LookupColor(1000, window, value));
    if (request.m_floating) {
      Frame3d(dc, r, LookupColor(1000, window, value), LookupColor(1012, window, value));
      RECT inner = r;
      ::InflateRect(&inner, -1, -1);
      Frame3d(dc, inner, LookupColor(1006, window, value), LookupColor(1009, window, value));
    } else if (!request.m_resizable) {
      Frame3d(dc, r, LookupColor(1006, window, value), LookupColor(1009, window, value));
    }
  }
  dc.IntersectClipRect(&r);
}

namespace {

// The outline of a fixed bar on a palette screen, drawn with a checkerboard pen: a plain
// rectangle, or one with its corners cut by two pixels.
void DrawCheckeredOutline(CDC& dc, const RECT& r, bool square, COLORREF fallback) {
  static const WORD kChecker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  HDC hdc = dc.GetSafeHdc();
  HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, kChecker);
  LOGBRUSH lb{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(pattern)};
  // A brush pattern needs a geometric pen. If the bitmap or the pen can't be made, a solid pen in
  // the fallback colour is tried, and after that the stock black pen.
  HPEN pen = pattern ? ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 1, &lb, 0, nullptr) : nullptr;
  if (pen == nullptr) pen = ::CreatePen(PS_SOLID, 1, fallback);
  HGDIOBJ oldPen = ::SelectObject(hdc, pen ? static_cast<HGDIOBJ>(pen) : ::GetStockObject(BLACK_PEN));
  const POINT cut[] = {{r.left + 2, r.top},        {r.right - 3, r.top},        {r.right - 1, r.top + 2},
                       {r.right - 1, r.bottom - 3}, {r.right - 3, r.bottom - 1}, {r.left + 2, r.bottom - 1},
                       {r.left, r.bottom - 3},      {r.left, r.top + 2},         {r.left + 2, r.top}};
  const POINT plain[] = {
      {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, r.top}};
  if (square)
    ::Polyline(hdc, plain, static_cast<int>(sizeof plain / sizeof plain[0]));
  else
    ::Polyline(hdc, cut, static_cast<int>(sizeof cut / sizeof cut[0]));
  ::SelectObject(hdc, oldPen);
  // Deleted only after oldPen is selected again, since a pen must not be deleted while a DC holds
  // it. The stock pen is not deleted, because pen is null when it is used.
  if (pen) ::DeleteObject(pen);
  if (pattern) ::DeleteObject(pattern);
}

}  // namespace

void CExtPaintManagerXP::DrawDockingFrame(CDC& dc, DockingFramePaintRequest& request) {
  DrawXpDockingFrame(*this, dc, request, kColorNone);
}

void extpaint::DrawXpDockingFrame(CExtPaintManagerXP& pm, CDC& dc, CExtPaintManager::DockingFramePaintRequest& request,
                                  COLORREF rings) {
  const RECT& r = request.m_rect;
  if (IsEmptyRect(r)) return;
  // The clip is dropped altogether at the end, so unlike the classic painter this one returns an
  // unclipped DC.
  dc.ExcludeClipRect(&request.m_clientRect);
  HDC hdc = dc.GetSafeHdc();
  const COLORREF oldBack = ::GetBkColor(hdc);
  CWnd* window = request.m_window;
  const LPARAM value = request.m_lParam;
  const COLORREF fill =
      pm.LookupColor(request.m_floating ? (request.m_resizable ? 2009 : 2010) : 1000, window, value);
  const COLORREF shadow = pm.LookupColor(COLOR_BTNSHADOW, window, value);
  const COLORREF ringColor = rings != kColorNone ? rings : shadow;
  if (request.m_floating) {
    RECT ring = r;
    FrameColor(dc, ring, ringColor);
    ::InflateRect(&ring, -1, -1);
    FrameColor(dc, ring, ringColor);
    ::InflateRect(&ring, -1, -1);
    // The third ring takes the fill colour and its four corner pixels the ring colour, which
    // rounds the inner edge. For a frame 0, 0, 100, 50 that ring is 2, 2, 98, 48, with its first
    // corner at (2, 2) and its last at (97, 47).
    FrameColor(dc, ring, fill);
    if (!IsEmptyRect(ring)) {
      const POINT corners[] = {{ring.left, ring.top}, {ring.right - 1, ring.top}, {ring.left, ring.bottom - 1},
                               {ring.right - 1, ring.bottom - 1}};
      for (const POINT& p : corners) FillColor(dc, RECT{p.x, p.y, p.x + 1, p.y + 1}, ringColor);
    }
  } else if (!IsDockedInheritingToolBar(window)) {
    FillColor(dc, r, fill);
    if (!request.m_resizable) FrameColor(dc, r, pm.LookupColor(COLOR_BTNFACE, window, value));
    if (IsSourceKindOf(window, "CExtToolControlBar") && !IsSourceKindOf(window, "CExtMenuControlBar") &&
        pm.IsMonochromeFace() && !QueryOf(window).PaintQueryFloating()) {
      // DrawFocusRect inverts pixels by XOR, so it must come after the fill, and a second call
      // over the same place would erase it.
      const COLORREF oldText = ::SetTextColor(hdc, shadow);
      ::DrawFocusRect(hdc, &r);
      ::SetTextColor(hdc, oldText);
    }
    if (!request.m_resizableDocked && DcBitsPerPixel(dc) <= 8)
      DrawCheckeredOutline(dc, r, pm.IsDockingOutlineSquare(), shadow);
  }
  ::SetBkColor(hdc, oldBack);
  ::SelectClipRgn(hdc, nullptr);
}
