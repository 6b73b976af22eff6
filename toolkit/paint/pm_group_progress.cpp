// Group-box frames and titles (every theme but the skinned ones), and progress bars drawn with
// the visual style in the native theme.
#include <algorithm>

#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_styled_part.h"
#include "toolkit/richcontent/rich_draw_text.h"

using namespace extpaint;
using ProgressRequest = CExtPaintManager::ProgressPaintRequest;

namespace {

constexpr int kPartGroupBox = 4;

// State 2 is disabled, 1 normal. A source without a window counts as enabled.
int GroupBoxState(CObject* source) {
  CWnd* window = WindowOf(source);
  return window && !::IsWindowEnabled(window->m_hWnd) ? 2 : 1;
}

}  // namespace

// ---- Group boxes ----

bool CExtPaintManager::DrawGroupFrame(CDC& dc, const RECT& rc, COLORREF color, CObject* source, LPARAM value) {
  if (ControlsStyledFor(*this)) {
    // No colour from the caller leaves the look to the visual style. If that drawing fails,
    // control falls through to the etched frame below.
    if (color == kColorNone) {
      StyledPart style(StyleWindowOf(source, false), L"BUTTON");
      if (style.Draw(dc, kPartGroupBox, GroupBoxState(source), rc)) return true;
    } else {
      // A caller's colour replaces the style's own frame with a rounded outline in that colour.
      CPen pen(PS_SOLID, 1, color);
      const HGDIOBJ oldPen = ::SelectObject(dc.GetSafeHdc(), pen.GetSafeHandle());
      // The null brush keeps RoundRect from filling the inside, so what the box encloses survives.
      // Both old objects go back before the pen is destroyed, as a selected pen must not be
      // deleted.
      const HGDIOBJ oldBrush = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
      ::RoundRect(dc.GetSafeHdc(), rc.left, rc.top, rc.right, rc.bottom, 10, 10);
      ::SelectObject(dc.GetSafeHdc(), oldBrush);
      ::SelectObject(dc.GetSafeHdc(), oldPen);
      return true;
    }
  }
  // Etched: a sunken line with a light line inside it.
  const COLORREF line = color != kColorNone ? color : LookupColor(1032, source, value);
  const COLORREF light = LookupColor(COLOR_WINDOW, source, value);
  RECT frame = rc;
  Frame3d(dc, frame, line, light);
  ::InflateRect(&frame, -1, -1);
  // One pixel further in with the two colours swapped, so a dark and a light line run side by side
  // and read as a groove.
  Frame3d(dc, frame, light, line);
  return true;
}

// The text colour is settled in steps: the caller's, then the control text lookup, then the visual
// style's, and last a plain colour for the enabled or disabled state.
bool CExtPaintManager::DrawGroupTitle(CDC& dc, LPCWSTR text, COLORREF color, HFONT font, UINT format, bool enabled,
                                      const RECT& rc, CObject* source) {
  // Without a font the one already selected in dc is used, and the null kept here skips the
  // restore at the end.
  const HGDIOBJ oldFont = font ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  if (color == kColorNone) color = LookupControlTextColor(dc, enabled, false, false, false, source, 0);
  RECT at = rc;
  const wchar_t* shown = text ? text : L"";
  if (color == kColorNone && ControlsStyledFor(*this)) {
    DrawRichTextAutoSz(dc.GetSafeHdc(), shown, &at, format, 0, StyleWindowOf(source, false), L"BUTTON", 0,
                       kPartGroupBox, enabled ? 1 : 2, nullptr, nullptr);
  } else {
    if (color == kColorNone) color = enabled ? LookupColor(COLOR_BTNTEXT, source, 0) : LookupColor(1017, source, 0);
    dc.SetTextColor(color);
    DrawRichTextAutoSz(dc.GetSafeHdc(), shown, &at, format, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
  }
  dc.SetBkMode(oldMode);
  if (oldFont) ::SelectObject(dc.GetSafeHdc(), oldFont);
  return false;
}

// ---- Progress bars ----

bool ProgressRequest::FilledSpan(int length, int thickness, int& from, int& to) const {
  // Cleared first, so a false return for an unusable length or range leaves an empty span.
  from = to = 0;
  if (length <= 0 || m_range < 1) return false;
  const int position = std::clamp(m_position, 0, m_range);
  if (!m_marquee) {
    // A length of 200 at position 30 of 100 gives 60. MulDiv keeps the product in 64 bits and
    // rounds to nearest; a result of 0 reports nothing to fill.
    to = ::MulDiv(length, position, m_range);
    return to > 0;
  }
  if (m_marqueeDenominator < 1) return false;
  // The marquee runs over a whole multiple of the thickness: length 205 and thickness 20 give 200.
  // A bar shorter than it is thick gives 0, so no block.
  const int bar = length - length % std::max(1, thickness);
  const int block = std::clamp(::MulDiv(bar, m_marqueeNumerator, m_marqueeDenominator), 0, bar);
  // Only the room left over by the block is scaled, so the block never passes the end. With bar
  // 200 and block 40, position 50 of 100 gives 80 to 120, and position 100 gives 160 to 200.
  from = ::MulDiv(bar - block, position, m_range);
  to = from + block;
  return block > 0;
}

bool CExtPaintManagerNativeXP::DrawProgressIndicator(CDC& dc, ProgressPaintRequest& r) {
  if (!StylesActive()) return CExtPaintManager::DrawProgressIndicator(dc, r);
  StyledPart style(::GetDesktopWindow(), L"PROGRESS");
  if (!style.Draw(dc, r.m_horizontal ? 1 : 2, 1, r.m_rect)) return false;
  const RECT& rc = r.m_rect;
  const int width = rc.right - rc.left, height = rc.bottom - rc.top;
  int from = 0, to = 0;
  // An empty span is still a finished bar: the background is already drawn.
  if (!r.FilledSpan(r.m_horizontal ? width : height, r.m_horizontal ? height : width, from, to)) return true;
  RECT filled = rc;
  if (r.m_horizontal) {
    filled.left = rc.left + from;
    filled.right = rc.left + to;
  } else {
    // A vertical bar fills upwards, so the span is measured from the bottom: 20 to 50 in a
    // rectangle from 0 to 100 becomes top 50, bottom 80.
    filled.bottom = rc.bottom - from;
    filled.top = rc.bottom - to;
  }
  const int chunkPart = r.m_horizontal ? 3 : 4;
  int chunk = 0, space = 0;
  // Without both sizes from the style, the filled part is drawn as one piece.
  if (!style.Int(chunkPart, 1, 2411, chunk) || !style.Int(chunkPart, 1, 2412, space)) {
    style.Draw(dc, chunkPart, 1, filled);
    return true;
  }
  RECT inner = rc;
  ::InflateRect(&inner, -2, -2);
  ::InflateRect(&filled, -2, -2);
  // At least 1, or sizes adding up to zero would keep the loop below from advancing.
  const int step = std::max(1, chunk + space);
  // Chunks from the start edge (left, or bottom of a vertical bar) to the end of the filled part.
  for (int at = 0;; at += step) {
    RECT piece = filled;
    if (r.m_horizontal) {
      piece.left = filled.left + at;
      piece.right = piece.left + chunk;
      if (piece.left >= filled.right) break;
    } else {
      piece.bottom = filled.bottom - at;
      piece.top = piece.bottom - chunk;
      if (piece.bottom <= filled.top) break;
    }
    // A chunk that starts inside the filled part is drawn at full length. Filled from 2 to 58 with
    // chunk 6 and space 2, chunks start at 2, 10 and so on up to 50; the next would start at 58
    // and ends the loop.
    if (!style.Draw(dc, chunkPart, 1, piece, &inner)) break;
  }
  return true;
}
