// Header items: the caption and button parts of a column caption with their state fills and
// frames, icons, sort arrow and text, and the header's empty background, in the classic, XP and
// Office 2003 looks, and with the native theme's visual style.
#include <vssym32.h>

#include <cwchar>

#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_native_style.h"
#include "toolkit/paint/pm_office2003.h"
#include "toolkit/richcontent/rich_draw_text.h"

namespace {

using Request = CExtPaintManager::HeaderItemPaintRequest;

bool Drawable(CDC& dc, const RECT& rc) { return !::IsRectEmpty(&rc) && dc.RectVisible(&rc); }

struct PartState {
  bool hot = false;
  bool pressed = false;
};

// Hover and pressed belong to the caption part, or to the button part in button mode.
PartState CaptionState(const Request& r) { return r.m_buttonMode ? PartState{} : PartState{r.m_hover, r.m_pressed}; }
PartState ButtonState(const Request& r) { return r.m_buttonMode ? PartState{r.m_hover, r.m_pressed} : PartState{}; }

RECT CaptionRect(const Request& r) {
  RECT rc = r.m_rcItem;
  if (!::IsRectEmpty(&r.m_rcButton)) rc.right = r.m_rcButton.left;
  return rc;
}

void PaintIcon(CExtPaintManager* pm, CDC& dc, CExtCmdIcon* icon, const RECT& rc) {
  if (icon == nullptr || icon->IsBlank() || !Drawable(dc, rc)) return;
  icon->PaintInRect(pm, dc.GetSafeHdc(), rc, CExtCmdIcon::StateNormal, 0xFF);
}

// Draws one part (caption or button) with the given face drawing, then the button icon for the
// button part.
template <class DrawFace>
void PaintParts(CExtPaintManager* pm, CDC& dc, const Request& r, DrawFace drawFace) {
  const RECT caption = CaptionRect(r);
  if (Drawable(dc, caption)) drawFace(caption, CaptionState(r));
  if (Drawable(dc, r.m_rcButton)) {
    drawFace(r.m_rcButton, ButtonState(r));
    PaintIcon(pm, dc, r.m_buttonIcon, r.m_rcButtonIcon);
  }
  PaintIcon(pm, dc, r.m_icon, r.m_rcIcon);
}

// The caption text in the manager's normal font; the DC's text settings are restored.
void DrawHeaderText(CExtPaintManager* pm, const Request& r) {
  if (r.m_text == nullptr || r.m_text[0] == L'\0') return;
  const size_t length = std::wcslen(r.m_text);
  if (length >= 0x40000000 || !Drawable(*r.m_dc, r.m_rcText)) return;
  CDC& dc = *r.m_dc;
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(pm->LookupColor(1015, r.m_window, r.m_lookupArg));
  CFont* oldFont = dc.SelectObject(&pm->m_FontNormal);
  RECT rc = r.m_rcText;
  DrawRichTextPlain(0, dc.GetSafeHdc(), r.m_text, static_cast<int>(length), &rc,
                    DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
  dc.SelectObject(oldFont);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
}

// The XP face of a part: pressed parts filled in the mixed brush, idle and hot ones framed.
void DrawXpPartFace(CExtPaintManager& pm, const Request& r, const RECT& rc, PartState s) {
  CDC& dc = *r.m_dc;
  if (s.pressed) {
    dc.FillRect(&rc, &pm.m_brushHelper[s.hot ? 6 : 2]);
    return;
  }
  if (s.hot) dc.FillRect(&rc, &pm.m_brushHelper[4]);
  dc.Draw3dRect(&rc, pm.LookupColor(COLOR_BTNHIGHLIGHT, r.m_window, r.m_lookupArg),
                pm.LookupColor(COLOR_BTNSHADOW, r.m_window, r.m_lookupArg));
}

// The XP sort arrow, light on a pressed caption.
void DrawXpSortArrow(CExtPaintManager& pm, const Request& r, bool light) {
  if (!r.m_showSortArrow || !Drawable(*r.m_dc, r.m_rcSortArrow)) return;
  const COLORREF colors[2] = {0, pm.LookupColor(light ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW, r.m_window,
                                                r.m_lookupArg)};
  pm.DrawGlyphInRect(*r.m_dc, r.m_rcSortArrow, *g_GlyphTable[r.m_sortArrowUp ? GlyphArrowUp : GlyphArrowDown],
                     colors);
}

}  // namespace

void CExtPaintManager::DrawHeaderItem(HeaderItemPaintRequest r) {
  if (r.m_dc == nullptr) return;
  CDC& dc = *r.m_dc;
  auto color = [&](int id) { return LookupColor(id, r.m_window, r.m_lookupArg); };
  PaintParts(this, dc, r, [&](const RECT& rc, PartState s) {
    const int brush = s.hot && s.pressed ? 6 : s.pressed ? 2 : s.hot ? 0 : -1;
    if (brush >= 0) dc.FillRect(&rc, &m_brushHelper[brush]);
    RECT inner = rc;
    ::InflateRect(&inner, -1, -1);
    if (s.pressed) {
      dc.Draw3dRect(&rc, color(COLOR_3DDKSHADOW), color(COLOR_BTNHIGHLIGHT));
      dc.Draw3dRect(&inner, color(1009), color(COLOR_BTNFACE));
    } else {
      dc.Draw3dRect(&rc, color(COLOR_BTNHIGHLIGHT), color(COLOR_3DDKSHADOW));
      dc.Draw3dRect(&inner, color(COLOR_BTNFACE), color(1009));
    }
  });
  if (r.m_showSortArrow && Drawable(dc, r.m_rcSortArrow)) {
    const COLORREF colors[4] = {0, color(COLOR_BTNSHADOW), color(COLOR_BTNHIGHLIGHT), color(COLOR_3DDKSHADOW)};
    DrawGlyphInRect(dc, r.m_rcSortArrow, *g_GlyphTable[r.m_sortArrowUp ? GlyphSortArrowUp : GlyphSortArrowDown],
                    colors);
  }
  DrawHeaderText(this, r);
}

void CExtPaintManagerXP::DrawHeaderItem(HeaderItemPaintRequest r) {
  if (r.m_dc == nullptr) return;
  if (IsMonochromeFace()) {
    CExtPaintManager::DrawHeaderItem(r);
    return;
  }
  CDC& dc = *r.m_dc;
  PaintParts(this, dc, r, [&](const RECT& rc, PartState s) { DrawXpPartFace(*this, r, rc, s); });
  DrawXpSortArrow(*this, r, CaptionState(r).pressed);
  DrawHeaderText(this, r);
}

// Each part with the "HEADER" visual style of the window (the desktop's when there is none),
// or the XP face when visual styles are off or the style fails; a monochrome face keeps the
// classic caption as every theme does.
void CExtPaintManagerNativeXP::DrawHeaderItem(HeaderItemPaintRequest r) {
  if (r.m_dc == nullptr) return;
  if (IsMonochromeFace()) {
    CExtPaintManager::DrawHeaderItem(r);
    return;
  }
  CDC& dc = *r.m_dc;
  HWND window = extpaint::native::ThemedWindowOf(r.m_window);
  PaintParts(this, dc, r, [&](const RECT& rc, PartState s) {
    if (StylesActive()) {
      extpaint::native::StyleScope style(window ? window : ::GetDesktopWindow(), L"HEADER");
      const int state = s.pressed ? HIS_PRESSED : s.hot ? HIS_HOT : HIS_NORMAL;
      if (style.open() && style.Draw(dc, HP_HEADERITEMRIGHT, HIRS_NORMAL, rc) &&
          style.Draw(dc, HP_HEADERITEM, state, rc))
        return;
    }
    DrawXpPartFace(*this, r, rc, s);
  });
  DrawXpSortArrow(*this, r, false);
  DrawHeaderText(this, r);
}

void CExtPaintManagerNativeXP::DrawFaceRect(HeaderBackgroundPaintRequest& r) {
  if (r.m_dc != nullptr && StylesActive()) {
    HWND window = extpaint::native::ThemedWindowOf(r.m_window);
    extpaint::native::StyleScope style(window ? window : ::GetDesktopWindow(), L"HEADER");
    if (style.open() && style.Draw(*r.m_dc, HP_HEADERITEMRIGHT, HIRS_NORMAL, r.m_rc)) return;
  }
  CExtPaintManager::DrawFaceRect(r);
}

void CExtPaintManager::DrawFaceRect(HeaderBackgroundPaintRequest& r) {
  if (r.m_dc == nullptr) return;
  r.m_dc->FillSolidRect(&r.m_rc, LookupColor(1000, r.m_window, r.m_lookupArg));
}

void CExtPaintManagerXP::DrawFaceRect(HeaderBackgroundPaintRequest& r) {
  if (r.m_dc == nullptr || IsMonochromeFace()) {
    CExtPaintManager::DrawFaceRect(r);
    return;
  }
  r.m_dc->FillSolidRect(&r.m_rc, LookupColor(2000, r.m_window, r.m_lookupArg));
}

void CExtPaintManagerOffice2003::DrawFaceRect(HeaderBackgroundPaintRequest& r) {
  if (r.m_dc == nullptr || IsMonochromeFace()) {
    CExtPaintManagerXP::DrawFaceRect(r);
    return;
  }
  const COLORREF face = LookupColor(2001, r.m_window, r.m_lookupArg);
  // The first colour of a vertical gradient lies at the bottom: darker there, lighter at the top.
  FillTwoColorGradient(*r.m_dc, r.m_rc, AdjustColorHls(face, 0.0, -0.25, 0.0), AdjustColorHls(face, 0.0, 0.05, 0.0),
                       true, 256);
}
