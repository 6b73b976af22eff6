// The label's picture: background, then its image, its icon or its text.
#include <algorithm>
#include <cwchar>

#include "toolkit/bars/memory_dc.h"
#include "toolkit/controls/control_background.h"
#include "toolkit/controls/control_drawing.h"
#include "toolkit/controls/label.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/pm_stretch_mode.h"
#include "toolkit/richcontent/rich_draw_text.h"

namespace {

// The image's size scaled by the smaller (fit) or larger (cover) of the two ratios of the area's
// sides to its own, in whole pixels.
SIZE ScaledImageSize(SIZE image, SIZE area, bool cover) {
  // area.cx / image.cx against area.cy / image.cy, without rounding.
  const long long widthRatio = static_cast<long long>(area.cx) * image.cy;
  // The cross products stand for the two ratios and are 64 bits wide, so large sides do not
  // overflow. An image of 200 by 100 in an area of 100 by 80 gives 10000 and 16000: fit follows
  // the width and yields 100 by 50, cover follows the height and yields 160 by 80.
  const long long heightRatio = static_cast<long long>(area.cy) * image.cx;
  const bool byWidth = cover ? widthRatio >= heightRatio : widthRatio <= heightRatio;
  // The image's sides are divisors here, so they must not be zero; DrawImage returns early for an
  // empty image or area.
  if (byWidth) return SIZE{area.cx, ::MulDiv(image.cy, area.cx, image.cx)};
  return SIZE{::MulDiv(image.cx, area.cy, image.cy), area.cy};
}

}  // namespace

void CExtLabel::DrawBackground(CDC& dc, const RECT& rc) {
  extcontrols::PaintControlBackground(dc, rc, this, ReadBackgroundColor());
}

HFONT CExtLabel::GetLabelFont() { return extcontrols::ControlFont(m_hWnd); }

// The label's own colour wins, then the manager's control text colour, then the manager's general
// colour. Without a manager the system colours are used.
COLORREF CExtLabel::GetTextColor(bool enabled) {
  COLORREF color = ReadTextColor(enabled);
  if (color != kColorNone) return color;
  CExtPaintManager* manager = BridgedManager();
  if (manager == nullptr) return ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  // The manager's lookup wants a DC and this method has none, so the screen's is borrowed. It is
  // detached before the wrapper ends, because it has to be released, not deleted.
  HDC screen = ::GetDC(nullptr);
  {
    CDC dc;
    dc.Attach(screen);
    color = manager->LookupControlTextColor(dc, enabled, false, false, false, this, 0);
    dc.Detach();
  }
  ::ReleaseDC(nullptr, screen);
  if (color != kColorNone) return color;
  return manager->LookupColor(enabled ? COLOR_BTNTEXT : 1017, this, 0);
}

UINT CExtLabel::TextFormatFor(const CString& text) const {
  const DWORD style = GetStyle();
  const DWORD type = style & SS_TYPEMASK;
  UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
  if (std::wcschr(text, L'\t') != nullptr) format |= DT_EXPANDTABS;
  // DT_VCENTER works only on a single line, so these styles switch wrapping off: SS_CENTER with
  // SS_CENTERIMAGE becomes DT_CENTER, DT_SINGLELINE and DT_VCENTER. Other texts wrap at words.
  if (type == SS_SIMPLE || (style & (SS_CENTERIMAGE | SS_ENDELLIPSIS | SS_PATHELLIPSIS)) != 0) {
    format |= DT_SINGLELINE;
    if (style & SS_CENTERIMAGE) format |= DT_VCENTER;
    if (style & SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
    if (style & SS_PATHELLIPSIS) format |= DT_PATH_ELLIPSIS;
  } else {
    format |= DT_WORDBREAK;
  }
  // With both flags gone the text breaks only at its own line ends and is not wrapped to the
  // width.
  if (type == SS_LEFTNOWORDWRAP) format &= ~(DT_SINGLELINE | DT_WORDBREAK);
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  return format;
}

void CExtLabel::DrawLabelText(CDC& dc, const RECT& rc, LPCWSTR text, UINT format, bool enabled) {
  LOGFONT lf{};
  ::GetObjectW(GetLabelFont(), sizeof lf, &lf);
  // Emphasis only adds to the control's font: a weight above bold is kept, and a flag that is off
  // does not remove an italic or underline the font already has.
  if (m_bBold) lf.lfWeight = std::max<LONG>(lf.lfWeight, FW_BOLD);
  if (m_bItalic) lf.lfItalic = TRUE;
  if (m_bUnderline) lf.lfUnderline = TRUE;
  if (m_bStrikeOut) lf.lfStrikeOut = TRUE;
  CFont font;
  font.CreateFontIndirect(&lf);
  const HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), font.GetSafeHandle());
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(GetTextColor(enabled));
  // Margins shrink the rectangle from each side: a width of 0 to 100 with margins of 4 and 6
  // leaves 4 to 94. They apply to the text alone, not to the background, image or icon.
  RECT at{rc.left + m_rcTextMargins.left, rc.top + m_rcTextMargins.top, rc.right - m_rcTextMargins.right,
          rc.bottom - m_rcTextMargins.bottom};
  DrawRichTextAuto(dc.GetSafeHdc(), text, static_cast<int>(std::wcslen(text)), &at, format, 0, nullptr, nullptr, 0, 0,
                   0, nullptr, nullptr);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
  ::SelectObject(dc.GetSafeHdc(), oldFont);
}

void CExtLabel::DrawImage(CDC& dc, const RECT& rc) {
  const CSize size = m_bitmap.GetPixelSize();
  const SIZE area{rc.right - rc.left, rc.bottom - rc.top};
  if (size.cx < 1 || size.cy < 1 || area.cx < 1 || area.cy < 1) return;
  const DWORD style = GetStyle();
  switch (m_nImageMode) {
    case IMAGE_TILE: m_bitmap.AlphaDrawSkinWhole(dc.GetSafeHdc(), rc, RECT{}, 5, true, true, 255); return;
    case IMAGE_STRETCH: m_bitmap.AlphaDrawSkinWhole(dc.GetSafeHdc(), rc, RECT{}, 2, true, true, 255); return;
    case IMAGE_FIT:
    case IMAGE_COVER: {
      const SIZE scaled = ScaledImageSize(SIZE{size.cx, size.cy}, area, m_nImageMode == IMAGE_COVER);
      RECT at{rc.left, rc.top, rc.left + scaled.cx, rc.top + scaled.cy};
      // Cover centres the overhang: an image scaled to 160 wide in an area of 100 moves left by 30
      // and spans -30 to 130. Fit is not moved and stays at the top left.
      if (m_nImageMode == IMAGE_COVER) ::OffsetRect(&at, -(scaled.cx - area.cx) / 2, -(scaled.cy - area.cy) / 2);
      CExtMemoryDC scaledSurface(&dc, &rc, CExtMemoryDC::ToMemory | CExtMemoryDC::CopyTarget);
      const extpaint::StretchModeKeeper mode(scaledSurface.GetSafeHdc());
      m_bitmap.AlphaDrawWhole(scaledSurface.GetSafeHdc(), at, 255);
      return;
    }
    default: break;
  }
  // Natural size, placed by the static's alignment styles and clipped to the label.
  RECT at{rc.left, rc.top, rc.left + size.cx, rc.top + size.cy};
  // An image larger than the label gets a negative offset and loses the same amount on both sides
  // when centred: 200 wide in 100 spans -50 to 150.
  const DWORD type = style & SS_TYPEMASK;
  if (type == SS_CENTER) ::OffsetRect(&at, (area.cx - size.cx) / 2, 0);
  else if (type == SS_RIGHT) ::OffsetRect(&at, area.cx - size.cx, 0);
  if (style & SS_CENTERIMAGE) ::OffsetRect(&at, 0, (area.cy - size.cy) / 2);
  RECT shown{};
  if (!::IntersectRect(&shown, &at, &rc) || !dc.RectVisible(&shown)) return;
  // The visible part in the image's own pixels. In the example of 200 in 100, the shown part 0 to
  // 100 comes from columns 50 to 150, so it is cut and not scaled.
  const RECT source{shown.left - at.left, shown.top - at.top, shown.right - at.left, shown.bottom - at.top};
  const extpaint::StretchModeKeeper mode(dc.GetSafeHdc());
  m_bitmap.AlphaDrawRect(dc.GetSafeHdc(), shown, source, 255);
}

void CExtLabel::DrawIcon(CDC& dc, const RECT& rc) {
  HICON handle = reinterpret_cast<HICON>(::SendMessageW(m_hWnd, STM_GETICON, 0, 0));
  if (handle == nullptr) return;
  CExtCmdIcon icon;
  icon.ImportHICON(handle, true, false);  // the static (or its owner) keeps the icon
  if (icon.IsBlank()) return;
  const CSize size = icon.GetPixelSize();
  int x = rc.left, y = rc.top;
  // Only SS_CENTERIMAGE centres the icon, in both directions; otherwise it sits at the top left.
  // An icon larger than the label then starts outside it and is cut by the clip DrawLabel sets.
  if (GetStyle() & SS_CENTERIMAGE) {
    x += (rc.right - rc.left - size.cx) / 2;
    y += (rc.bottom - rc.top - size.cy) / 2;
  }
  const bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;
  icon.Paint(BridgedManager(), dc.GetSafeHdc(), x, y, -1, -1,
             enabled ? CExtCmdIcon::StateNormal : CExtCmdIcon::StateDisabled, 0xFF);
}

// An image of the label's own takes precedence over the icon and the text, and just one of the
// three is drawn. The saved state is restored while the surface still exists, so the clip set here
// does not outlast the drawing.
void CExtLabel::DrawLabel(CDC& dc, const RECT& rc) {
  CExtMemoryDC surface(&dc, &rc, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
  const int saved = surface.SaveDC();
  surface.IntersectClipRect(&rc);
  DrawBackground(surface, rc);
  if (!m_bitmap.IsBlank()) {
    DrawImage(surface, rc);
  } else if ((GetStyle() & SS_TYPEMASK) == SS_ICON) {
    DrawIcon(surface, rc);
  } else {
    CString text;
    // This comes back to the label as a text message, so for text types it is answered from the
    // cache in OnTextMessage.
    GetWindowText(text);
    if (!text.IsEmpty()) DrawLabelText(surface, rc, text, TextFormatFor(text), ::IsWindowEnabled(m_hWnd) != FALSE);
  }
  if (CExtPaintManager* manager = BridgedManager()) manager->ReleasePaintCacheFor(this, 0);
  surface.RestoreDC(saved);
}
