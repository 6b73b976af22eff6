// The skins' rows of the controls' pieces: check and radio marks from their strips, edit and
// combo frames in the skin's border colours with the drop button from its strip, text fields,
// spin buttons and slider thumbs through the command-button face, and progress bars from their
// pictures. Each falls back to the base theme under a monochrome face or when its picture (or
// the cell it needs) is missing.
#include "toolkit/bars/memory_dc.h"
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_control_parts.h"
#include "toolkit/paint/pm_menu_common.h"
#include "toolkit/paint/pm_skins.h"
#include "toolkit/paint/pm_skin_pictures.h"
#include "toolkit/paint/pm_stretch_mode.h"

using namespace extpaint;
using namespace extpaint::controls;
using Skin = CExtPaintManagerOffice2007_Impl;
using CheckRequest = CExtPaintManager::CheckRadioPaintRequest;

namespace {

// The source rectangle of cell `index` of a strip of `cell`-sized cells stacked vertically;
// false when the cell does not lie wholly inside the strip.
bool StripCell(const CExtBitmap& strip, SIZE cell, int index, RECT& out) {
  if (strip.IsBlank() || index < 0 || cell.cx <= 0 || cell.cy <= 0) return false;
  const CSize size = strip.GetPixelSize();
  out = RECT{0, index * cell.cy, cell.cx, (index + 1) * cell.cy};
  return out.right <= size.cx && out.bottom <= size.cy;
}

// Check and radio strips: square cells of this side, four appearances for each check value.
constexpr int kMarkCell = 13;

// The strip cell of a check state, -1 outside the states.
int MarkCellOf(int checkState) {
  if (checkState < 0 || checkState >= CheckRequest::StateCount) return -1;
  // The check states run normal, pressed, hovered, disabled; the strip's appearances normal,
  // hovered, pressed, disabled.
  static constexpr int kAppearance[4] = {0, 2, 1, 3};
  return 4 * (checkState % 3) + kAppearance[checkState / 3];
}

// A strip that does not hold the whole cell leaves the mark to the common drawing too: a source
// reaching beyond the strip draws a cut mark, rows of the cell above, or nothing.
bool DrawMarkCell(const CExtBitmap& strip, CDC& dc, const CheckRequest& r) {
  RECT cell{};
  if (!StripCell(strip, SIZE{kMarkCell, kMarkCell}, MarkCellOf(r.m_checkState), cell)) return false;
  StretchModeKeeper mode(dc.GetSafeHdc());
  strip.AlphaDrawRect(dc.GetSafeHdc(), r.m_markRect, cell, 255);
  return true;
}

// A popup menu drawn without the skinned (ribbon) style keeps the Office 2003 frames.
bool PlainPopupMenu(CObject* source) {
  return IsSourceKindOf(source, "CExtPopupMenuWnd") && !QueryOf(source).PaintQueryRibbonStyle();
}

}  // namespace

// ---- Check and radio marks ----

void Skin::MeasureCheckBoxMark(SIZE& size, CDC& dc, CheckRadioPaintRequest& r) {
  if (IsMonochromeFace()) {
    CExtPaintManagerOffice2003::MeasureCheckBoxMark(size, dc, r);
    return;
  }
  size = SIZE{ScaleByDpi(kMarkCell, 0), ScaleByDpi(kMarkCell, 1)};
}

void Skin::MeasureRadioMark(SIZE& size, CDC& dc, CheckRadioPaintRequest& r) {
  if (IsMonochromeFace()) {
    CExtPaintManagerOffice2003::MeasureRadioMark(size, dc, r);
    return;
  }
  MeasureCheckBoxMark(size, dc, r);
}

void Skin::DrawCheckBoxMark(CDC& dc, CheckRadioPaintRequest& r) {
  if (IsMonochromeFace() || !DrawMarkCell(m_bmpCheckBoxMarks, dc, r))
    CExtPaintManagerOffice2003::DrawCheckBoxMark(dc, r);
}

void Skin::DrawRadioMark(CDC& dc, CheckRadioPaintRequest& r) {
  if (IsMonochromeFace() || !DrawMarkCell(m_bmpRadioMarks, dc, r))
    CExtPaintManagerOffice2003::DrawRadioMark(dc, r);
}

// ---- Edit frames, combo borders and text fields ----

void Skin::DrawControlFrame(CDC& dc, ControlFramePaintRequest& r) {
  if (IsMonochromeFace()) {
    CExtPaintManagerXP::DrawControlFrame(dc, r);
    return;
  }
  if (PlainPopupMenu(r.m_source)) {
    CExtPaintManagerOffice2003::DrawControlFrame(dc, r);
    return;
  }
  const COLORREF own = OwnBackground(r.m_source, "CExtEdit");
  const COLORREF background =
      own != kColorNone ? own : LookupColor(r.m_enabled ? COLOR_WINDOW : COLOR_BTNFACE, r.m_source, r.m_lParam);
  const COLORREF frame = r.m_enabled && m_clrControlFrame != kColorNone
                             ? m_clrControlFrame
                             : LookupColor(COLOR_WINDOW, r.m_source, r.m_lParam);
  COLORREF outer = KnownParentBackground(r.m_source);
  if (r.m_hover && r.m_focused) outer = frame;
  RECT rc = r.m_rect;
  if (outer != kColorNone) FrameColor(dc, rc, outer);
  ::InflateRect(&rc, -1, -1);
  FrameColor(dc, rc, frame);
  RECT inner = rc;
  ::InflateRect(&inner, -1, -1);
  FrameColor(dc, inner, background);
  if (outer == kColorNone && WindowOf(r.m_source) != nullptr) RepaintBandOutside(*this, dc, r.m_source, rc);
}

void Skin::DrawComboBoxBorder(CDC& dc, ComboFramePaintRequest& r) {
  if (IsMonochromeFace()) {
    CExtPaintManagerXP::DrawComboBoxBorder(dc, r);
    return;
  }
  if (PlainPopupMenu(r.m_source)) {
    CExtPaintManagerOffice2003::DrawComboBoxBorder(dc, r);
    return;
  }
  const int state = !r.m_enabled ? ComboStateDisabled : r.m_pushed ? ComboStateDropped
                                                      : r.m_hover  ? ComboStateHover
                                                                   : ComboStateNormal;
  RECT probe{};
  const SIZE cell{m_nComboMetrics[0], m_nComboMetrics[1]};
  if (!StripCell(m_bmpComboButton, cell, state, probe)) {
    CExtPaintManagerOffice2003::DrawComboBoxBorder(dc, r);
    return;
  }
  Office2003ComboLook look;
  look.frame = m_clrComboBorder[state];
  look.drawButton = [&](CDC& target, const RECT& button) {
    m_bmpComboButton.AlphaDrawSkin(target.GetSafeHdc(), button, probe, m_rcComboMargins, 2, true, true, 255);
  };
  if (!DrawOffice2003Combo(*this, dc, r, &look)) CExtPaintManagerOffice2003::DrawComboBoxBorder(dc, r);
}

void Skin::DrawTextFieldBox(CDC& dc, TextFieldPaintRequest& r) {
  // The XP field with the base drop-button width and the XP push button: the skin's wider
  // drop button and its face belong to combo boxes.
  DrawXpTextField(*this, dc, r, CExtPaintManager::MeasureDropButtonWidth(r.m_source, r.m_lParam),
                  [this](CDC& target, PushButtonPaintRequest& push) {
                    CExtPaintManagerXP::DrawCommandButton(target, push);
                  });
}

// ---- Spin buttons and slider thumbs ----

void Skin::DrawUpDownButton(CDC& dc, const RECT& rc, bool first, bool horizontal, bool enabled, bool flat,
                            bool drawBorder, bool pushed, bool hover, bool hotTrack, CObject* source, LPARAM value) {
  if (IsMonochromeFace()) {
    CExtPaintManagerXP::DrawUpDownButton(dc, rc, first, horizontal, enabled, flat, drawBorder, pushed, hover, hotTrack,
                                         source, value);
    return;
  }
  if (!enabled) pushed = hover = false;
  PushButtonPaintRequest push;
  push.m_source = source;
  push.m_rect = rc;
  push.m_flat = flat;
  push.m_hover = hover;
  push.m_pushed = pushed;
  push.m_enabled = enabled;
  push.m_drawBorder = drawBorder;
  push.m_transparentBackground = true;
  DrawCommandButton(dc, push);
  DrawArrowGlyph(dc, rc, first, horizontal, enabled, pushed, hover, hotTrack, source, value);
}

bool Skin::DrawSliderKnob(CDC& dc, const RECT& thumb, bool horizontal, bool ticksTopLeft, bool ticksBoth, bool enabled,
                          bool pushed, bool focused, bool hover, CObject* source, LPARAM value) {
  if (IsMonochromeFace())
    return CExtPaintManagerOffice2003::DrawSliderKnob(dc, thumb, horizontal, ticksTopLeft, ticksBoth, enabled, pushed,
                                                      focused, hover, source, value);
  if (!dc.RectVisible(&thumb)) return false;
  PushButtonPaintRequest push(source, horizontal, thumb, L"", nullptr, false, hover, pushed, false, enabled, false,
                              false, false, 0, nullptr, false, 0, true);
  DrawCommandButton(dc, push);
  return true;
}

// ---- Progress bars ----

bool Skin::DrawProgressIndicator(CDC& dc, ProgressPaintRequest& r) {
  if (IsMonochromeFace() || IsEmptyRect(r.m_rect) || !dc.RectVisible(&r.m_rect)) return false;
  const CExtBitmap& frames = m_bmpProgress[0];
  const CExtBitmap& bar = m_bmpProgress[1];
  const CSize strip = frames.GetPixelSize();
  const SIZE cell{strip.cx, strip.cy / 2};
  RECT frameCell{}, backgroundCell{};
  if (bar.IsBlank() || !StripCell(frames, cell, 0, frameCell) || !StripCell(frames, cell, 1, backgroundCell))
    return false;
  RECT rc = r.m_rect;
  if (r.m_drawFrame) {
    frames.AlphaDrawSkin(dc.GetSafeHdc(), rc, frameCell, m_rcProgressMargins, 2, true, true, 255);
    rc = RECT{rc.left + m_rcProgressFrameInsets.left, rc.top + m_rcProgressFrameInsets.top,
              rc.right - m_rcProgressFrameInsets.right, rc.bottom - m_rcProgressFrameInsets.bottom};
  }
  CExtMemoryDC memory(&dc, &rc, CExtMemoryDC::ToMemory | CExtMemoryDC::CopyTarget);
  HDC hdc = memory.GetSafeHdc();
  frames.AlphaDrawSkin(hdc, rc, backgroundCell, m_rcProgressMargins, 2, true, true, 255);
  const int length = r.m_horizontal ? rc.right - rc.left : rc.bottom - rc.top;
  int from = 0, to = 0;
  bool shown = r.FilledSpan(length, 1, from, to);
  if (!r.m_marquee) {
    // A position of 1 or more shows the bar, at least the inset wide; the surface clips its end.
    shown = r.m_position >= 1 && r.m_range >= 1;
    to += m_nProgressBarInset;
  }
  if (shown) {
    RECT filled = rc;
    if (r.m_horizontal) {
      filled.left = rc.left + from;
      filled.right = rc.left + to;
    } else {
      filled.bottom = rc.bottom - from;
      filled.top = rc.bottom - to;
    }
    bar.AlphaDrawSkinWhole(hdc, filled, m_rcProgressMargins, 2, true, true, 255);
  }
  return true;
}
