// Status bars in the bitmap skins: the bar in the message-area or indicator-area picture, the
// panes of the other kind over it at full height, separators centred between panes, and pane
// texts in the skin's status colours.
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_skin_data.h"
#include "toolkit/paint/pm_skin_pictures.h"
#include "toolkit/paint/pm_skins.h"
#include "toolkit/richcontent/rich_draw_text.h"

using namespace extpaint;

namespace {

// Nine-grid stretch of the skin pictures.
constexpr int kStretch = 2;

// Loads a skin's status bar pictures and colours from a table row and paints the bar with them.
// LoadStatusBarSkin must have filled the members before the drawing methods run, as these read
// nothing from the table. The background method covers the whole bar and then the panes of the
// other kind; pane texts and separators have methods of their own. Under a monochrome face each
// drawing method passes the call to the Office 2003 class.
struct StatusSkinRow {
  RECT margins;
  UINT messageArea, indicatorArea, separator;
  COLORREF text, disabledText;  // kSkinNone: the skin base's default
};

// By data set (extpaint::SkinSet).
constexpr StatusSkinRow kStatusRows[SkinSetCount] = {
    {{0, 2, 0, 1}, 29454, 29450, 29458, kSkinNone, kSkinNone},
    {{0, 1, 0, 1}, 29455, 29451, 29459, kSkinNone, kSkinNone},
    {{0, 1, 0, 1}, 29457, 29453, 29461, RGB(32, 32, 32), RGB(128, 128, 128)},
    {{0, 2, 0, 1}, 29456, 29452, 29460, RGB(255, 255, 255), kSkinNone},
    {{2, 2, 2, 2}, 29912, 29911, 29913, kSkinNone, kSkinNone},
    {{0, 2, 0, 1}, 28071, 28068, 28074, RGB(35, 30, 66), RGB(136, 142, 149)},
    {{0, 2, 0, 1}, 28072, 28069, 28075, RGB(51, 59, 67), RGB(145, 149, 153)},
    {{0, 2, 0, 1}, 28070, 28067, 28073, RGB(226, 226, 226), RGB(170, 170, 170)},
};

}  // namespace

void CExtPaintManagerOffice2007_Impl::LoadStatusBarSkin(int set) {
  // A set outside the table leaves every status member as it was, including pictures from an
  // earlier load.
  if (set < 0 || set >= SkinSetCount) return;
  const StatusSkinRow& row = kStatusRows[set];
  m_rcStatusMargins = row.margins;
  // Colours are written only where the row has one. Row 3 sets white text but leaves the disabled
  // colour already in the member.
  if (row.text != kSkinNone) m_clrStatusText = row.text;
  if (row.disabledText != kSkinNone) m_clrStatusTextDisabled = row.disabledText;
  LoadSkinPicture(m_bmpStatusMessageArea, row.messageArea);
  LoadSkinPicture(m_bmpStatusIndicatorArea, row.indicatorArea);
  LoadSkinPicture(m_bmpStatusSeparator, row.separator, SkinPrepPromote);
}

bool CExtPaintManagerOffice2007_Impl::IsStatusBarSkinned(CObject* bar, LPARAM value) {
  if (IsMonochromeFace()) return CExtPaintManagerOffice2003::IsStatusBarSkinned(bar, value);
  return true;
}

bool CExtPaintManagerOffice2007_Impl::DrawStatusBarBackground(CDC* dc, const RECT* rc, CObject* bar, LPARAM value) {
  if (IsMonochromeFace()) return CExtPaintManagerOffice2003::DrawStatusBarBackground(dc, rc, bar, value);
  // Both pictures are required, even for a bar whose panes are of a single kind.
  if (dc == nullptr || rc == nullptr || m_bmpStatusMessageArea.IsBlank() || m_bmpStatusIndicatorArea.IsBlank())
    return false;
  auto& q = QueryOf(bar);
  const int count = q.PaintQueryPaneCount();
  // The last pane decides which picture fills the bar. With kinds 1, 2, 2 the indicator picture
  // covers everything and pane 0 is painted over in the message picture. A bar without panes takes
  // the indicator picture.
  const bool lastIsMessage = count > 0 && q.PaintQueryPaneAreaKind(count - 1) == 1;
  const CExtBitmap& whole = lastIsMessage ? m_bmpStatusMessageArea : m_bmpStatusIndicatorArea;
  const CExtBitmap& other = lastIsMessage ? m_bmpStatusIndicatorArea : m_bmpStatusMessageArea;
  const int otherKind = lastIsMessage ? 2 : 1;
  whole.DrawSkinWhole(dc->GetSafeHdc(), *rc, m_rcStatusMargins, kStretch, true, false, SRCCOPY);
  for (int i = 0; i < count; ++i) {
    if (q.PaintQueryPaneAreaKind(i) != otherKind) continue;
    RECT pane{};
    if (!q.PaintQueryPaneRect(i, pane)) continue;
    // The pane keeps its own left and right but takes the bar's full height, so both pictures line
    // up at top and bottom.
    pane.top = rc->top;
    pane.bottom = rc->bottom;
    if (::IsRectEmpty(&pane) || !dc->RectVisible(&pane)) continue;
    other.DrawSkinWhole(dc->GetSafeHdc(), pane, m_rcStatusMargins, kStretch, true, false, SRCCOPY);
  }
  return true;
}

bool CExtPaintManagerOffice2007_Impl::DrawStatusBarPaneText(CDC* dc, int pane, const RECT* rc, UINT paneStyle,
                                                            HICON icon, LPCWSTR text, UINT format, COLORREF color,
                                                            CObject* bar, LPARAM value) {
  if (IsMonochromeFace())
    return CExtPaintManagerOffice2003::DrawStatusBarPaneText(dc, pane, rc, paneStyle, icon, text, format, color, bar,
                                                             value);
  if (dc == nullptr || rc == nullptr) return false;
  const bool disabled = (paneStyle & SBPS_DISABLED) != 0;
  RECT r = *rc;
  ::InflateRect(&r, -1, -1);
  if (icon != nullptr) {
    CExtCmdIcon image;
    image.ImportHICON(icon, true, false);
    const CSize size = image.GetPixelSize();
    // The icon is centred in height only: 16 pixels in a pane area of 20 start 2 below its top.
    // The text then begins one pixel after the icon.
    image.Paint(this, dc->GetSafeHdc(), r.left, r.top + (r.bottom - r.top - size.cy) / 2, size.cx, size.cy,
                CExtCmdIcon::StateNormal, 255);
    r.left += size.cx + 1;
  }
  const bool empty = text == nullptr || *text == 0;
  // Ends after the icon when a disabled pane hides its text or has none, or when the icon has used
  // up the width. The result is still true because the pane has been dealt with.
  if ((disabled && (QueryOf(bar).PaintQueryHidesDisabledPaneText() || empty)) || r.right <= r.left) return true;
  // A colour given by the caller wins over the skin's. If the skin has none either, the text is
  // left out and the next line returns true.
  if (color == kColorNone) color = disabled ? m_clrStatusTextDisabled : m_clrStatusText;
  if (color == kColorNone) return true;
  const COLORREF old = dc->SetTextColor(color);
  DrawRichTextAuto(dc->GetSafeHdc(), text, -1, &r, format, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
  dc->SetTextColor(old);
  return true;
}

bool CExtPaintManagerOffice2007_Impl::DrawStatusBarSeparator(CDC* dc, int pane, const RECT* previous,
                                                             const RECT* current, CObject* bar, LPARAM value) {
  if (IsMonochromeFace())
    return CExtPaintManagerOffice2003::DrawStatusBarSeparator(dc, pane, previous, current, bar, value);
  if (dc == nullptr || previous == nullptr || current == nullptr || m_bmpStatusSeparator.IsBlank()) return false;
  RECT client{};
  QueryOf(bar).PaintQueryClientRect(client);
  // Covers the gap between the two panes, over the full height of the client area.
  RECT s{previous->right, client.top, current->left, client.bottom};
  const int w = m_bmpStatusSeparator.GetPixelSize().cx;
  if (s.right - s.left != w) {
    // Centres the picture's width in the gap: for a gap from 100 to 106 and a width of 2 it runs
    // from 102 to 104. In a gap narrower than the picture the offset is negative, and the
    // separator reaches equally into both panes.
    s.left += (s.right - s.left - w) / 2;
    s.right = s.left + w;
  }
  m_bmpStatusSeparator.AlphaDrawSkinWhole(dc->GetSafeHdc(), s, m_rcStatusMargins, kStretch, true, false, 255);
  return true;
}
