// Painting the colour menu: its background, the two buttons with their dividers and the grid of
// cells, each cell a push button around a swatch framed in the theme's colour 21, then the
// pieces every menu has (caption, resize strip, left band, tear-off strip, joined opener and
// shadows). The owner is not asked for the background.
#include "toolkit/bars/memory_dc.h"
#include "toolkit/bars/popup_color_menu_wnd.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_push_button.h"

namespace {

constexpr int kCellFrameColor = 21;

void PaintButton(CExtPaintManager* pm, CDC& dc, CObject* source, const RECT& rect, const CString& text, bool hot) {
  using Request = CExtPaintManager::PushButtonPaintRequest;
  Request request(source, true, rect, text, nullptr, true, hot, hot, false, true, true, false, false,
                  Request::AlignCenter | Request::AlignVCenter, nullptr, false, 0, false);
  pm->DrawCommandButton(dc, request);
}

}  // namespace

// Draws with the same rectangles that HitTestColor tests, so the highlighted cell is the one a
// click chooses. The caller sets font, clip and background first.
void CExtPopupColorMenuWnd::PaintColorGrid(CDC* dc) {
  CExtPaintManager* pm = extpopup::CurrentManager();
  if (pm == nullptr || dc == nullptr) return;
  const int separator = pm->GetMenuSeparatorHeight();
  if (ShowsDefaultButton()) {
    const RECT& button = m_rcDefaultButton;
    PaintButton(pm, *dc, this, button, m_sBtnTextColorDefault, m_nHotIndex == kHitDefaultButton);
    // The divider runs through the middle of the band between button and grid. With a separator
    // height of 4 it lies 3 + 2 = 5 pixels below the button, and the grid's area starts at 3 + 4 =
    // 7, which matches DefaultButtonShift.
    const int top = button.bottom + 3 + separator / 2;
    pm->DrawDividerLine(*dc, RECT{button.left, top, button.right, top + 1}, false, false, this, 0);
  }
  if (ShowsCustomButton()) {
    const RECT& button = m_rcCustomButton;
    PaintButton(pm, *dc, this, button, m_sBtnTextColorCustom, m_nHotIndex == kHitCustomButton);
    // Counted upwards from the button: with a gap of 2 and a separator height of 4 the line is 4
    // pixels above its top edge.
    const int top = button.top - GetCellGap().cy - separator + separator / 2;
    pm->DrawDividerLine(*dc, RECT{button.left, top, button.right, top + 1}, false, false, this, 0);
  }
  const SIZE gap = GetCellGap();
  const COLORREF frame = pm->LookupColor(kCellFrameColor, this, 0);
  for (int i = 0; i < EntryCount(); ++i) {
    RECT cell = CellRect(i);
    // The marked cell keeps its highlight while the hot one moves on, so two cells can be
    // highlighted at once.
    PaintButton(pm, *dc, this, cell, CString(), i == m_nHotIndex || i == m_nMarkedIndex);
    ::InflateRect(&cell, -gap.cx, -gap.cy);
    // The swatch is the cell less the gap on each side: a 16 by 16 cell with a gap of 2 leaves 12
    // by 12. The frame comes after the fill, which would otherwise cover it.
    dc->FillSolidRect(&cell, EntryColor(i));
    dc->Draw3dRect(&cell, frame, frame);
  }
}

void CExtPopupColorMenuWnd::DoPaint(CDC& dcIn, bool useMemoryDc) {
  CExtPaintManager* pm = extpopup::CurrentManager();
  if (pm == nullptr || !::IsWindow(GetSafeHwnd())) return;
  RECT B{};
  GetBorderInsets(&B);
  const RECT A = m_rcMenuArea;
  const int S = ShadowSize();
  HPALETTE oldPalette = nullptr;
  HPALETTE palette = static_cast<HPALETTE>(pm->m_PaletteWide.GetSafeHandle());
  // Without a palette device or a palette, oldPalette stays null and the restore at the end is
  // skipped.
  const bool paletteDevice = (::GetDeviceCaps(dcIn.GetSafeHdc(), RASTERCAPS) & RC_PALETTE) && palette != nullptr;
  if (paletteDevice) {
    oldPalette = ::SelectPalette(dcIn.GetSafeHdc(), palette, FALSE);
    ::RealizePalette(dcIn.GetSafeHdc());
  }
  const bool joined = IsJoined() && !::IsRectEmpty(&m_rcExclude);
  const bool shadows = S >= 1 && HasShadow();
  CExtMemoryDC memory;
  CDC* dc = &dcIn;
  if (useMemoryDc) {
    // As for every menu the surface also holds the joined opener and the shadows.
    const RECT area = extpopup::OffscreenPaintArea(*this, A, shadows);
    memory.BeginOffscreen(&dcIn, &area,
                          CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground | CExtMemoryDC::Dib32);
    if (paletteDevice) ::SelectPalette(memory.GetSafeHdc(), palette, FALSE);
    dc = &memory;
  }
  CFont* oldFont = dc->SelectObject(&pm->m_FontNormal);
  const COLORREF face = pm->LookupMenuFaceColor(this, 0);
  if (face != kColorNone) dc->FillSolidRect(&A, face);
  pm->DrawPopupBackground(*dc, A, this, 0);
  // A caption and a resize strip have their room in the borders: drawn as on any menu.
  extpopup::PaintCaptionAndResizeStrip(*this, *dc, pm);
  {
    // Keeps the grid out of the top and bottom borders, so it cannot paint over the caption or
    // resize strip drawn just before. RestoreDC lifts the clip again for the band, the tear-off
    // strip and the shadows.
    const int saved = dc->SaveDC();
    dc->ExcludeClipRect(A.left, A.top, A.right, A.top + B.top);
    dc->ExcludeClipRect(A.left, A.bottom - B.bottom, A.right, A.bottom);
    PaintColorGrid(dc);
    dc->RestoreDC(saved);
  }
  if (m_nLeftBandWidth > 0) {
    // The room that CellRect and CreateWindowAndShow leave free by shifting cells and buttons
    // right by the band's width.
    const RECT band{A.left + B.left, A.top + B.top, A.left + B.left + m_nLeftBandWidth, A.bottom - B.bottom};
    LeftAreaDrawRecord_t left;
    left.m_pDC = dc;
    left.m_pRect = &band;
    left.m_pPopup = this;
    SendPopupDrawLeftArea(left);
  }
  if (HasTearOffStrip()) {
    // If the cursor position cannot be read, this far-off point keeps the strip from being painted
    // hot.
    POINT cursor{-32000, -32000};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const bool hot = !IsDisplayOnly() && ::PtInRect(&m_rcTearOffStrip, cursor);
    pm->DrawMenuDetachStrip(*dc, m_rcTearOffStrip, hot, hot, this, 0);
  }
  if (joined) extpopup::PaintJoinedOpener(*this, *dc, pm);
  // The font goes back while dc still has the surface it was selected into, before the memory
  // surface is detached.
  dc->SelectObject(oldFont);
  if (shadows) extpopup::PaintMenuShadows(*this, dcIn, *dc, pm, false);
  if (useMemoryDc) memory.CopyBackAndDetach(true);
  if (oldPalette != nullptr) ::SelectPalette(dcIn.GetSafeHdc(), oldPalette, FALSE);
}
