// Text fields (an edit-like box with an optional drop button and its text, for hosts without an
// edit window) in the classic and XP looks.
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_control_parts.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/richcontent/rich_draw_text.h"

using namespace extpaint;
using namespace extpaint::controls;
using FieldRequest = CExtPaintManager::TextFieldPaintRequest;

namespace {

// The field's text in the normal font, 5 pixels in from the left and 2 from the top.
void DrawFieldText(CExtPaintManager& pm, CDC& dc, const FieldRequest& r, RECT rc) {
  // Returning before the DC is touched means there is no state to put back for an empty text.
  if (r.m_text.IsEmpty()) return;
  rc.left += 5;
  rc.top += 2;
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor =
      dc.SetTextColor(CExtPaintManager::SysColor(r.m_enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  const HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), pm.m_FontNormal.GetSafeHandle());
  UINT flags = r.m_drawTextFlags;
  // The reading-order flags are added to the caller's flags, so the caller does not have to test
  // the layout direction itself.
  if (g_ResourceManagerHolder->IsRightToLeft()) flags |= DT_RIGHT | DT_RTLREADING;
  DrawRichTextAuto(dc.GetSafeHdc(), r.m_text.GetString(), r.m_text.GetLength(), &rc, flags, 0, nullptr, nullptr, 0, 0,
                   0, nullptr, nullptr);
  // SelectObject returns null when the font could not be selected; the old font is then still in
  // place and nothing must be restored.
  if (oldFont) ::SelectObject(dc.GetSafeHdc(), oldFont);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
}

}  // namespace

void CExtPaintManager::DrawTextFieldBox(CDC& dc, TextFieldPaintRequest& r) {
  const COLORREF face = LookupColor(r.m_enabled ? COLOR_WINDOW : COLOR_BTNFACE, r.m_source, r.m_lParam);
  RECT box = r.m_rect;
  if (!r.m_enabled) ::InflateRect(&box, -1, -1);
  if (r.m_dropDown) {
    if (r.m_enabled) {
      ClipKeeper keep(dc);
      FillColor(dc, box, face);
      ComboFramePaintRequest combo(r.m_source, box, r.m_hover, r.m_pushed, true, false);
      combo.m_lParam = r.m_lParam;
      combo.m_embedded = true;
      DrawComboBoxBorder(dc, combo);
    } else {
      FrameColor(dc, box, LookupColor(COLOR_WINDOW, r.m_source, r.m_lParam));
      RECT arrow = box;
      // The arrow takes the last pixels of the box, which is already one pixel smaller here: with
      // a right edge of 99 and a button width of 17 it spans 82 to 99.
      arrow.left = arrow.right - MeasureDropButtonWidth(r.m_source, r.m_lParam);
      DrawComboArrow(*this, dc, arrow, SysColor(COLOR_WINDOWTEXT));
    }
  } else if (r.m_enabled) {
    ControlFramePaintRequest frame(r.m_source, box, true, r.m_hover, true, false, false);
    frame.m_lParam = r.m_lParam;
    DrawControlFrame(dc, frame);
  } else {
    FrameColor(dc, box, LookupColor(COLOR_WINDOW, r.m_source, r.m_lParam));
  }
  RECT text = r.m_textRect;
  if (!r.m_enabled) ::InflateRect(&text, 0, -1);
  // This fill comes after the border and arrow, so m_textRect has to lie clear of both or they
  // would be painted over.
  FillColor(dc, text, face);
  DrawFieldText(*this, dc, r, text);
}

void CExtPaintManagerXP::DrawTextFieldBox(CDC& dc, TextFieldPaintRequest& r) {
  DrawXpTextField(*this, dc, r, MeasureDropButtonWidth(r.m_source, r.m_lParam),
                  [this](CDC& target, PushButtonPaintRequest& push) { DrawCommandButton(target, push); });
}

void extpaint::controls::DrawXpTextField(
    CExtPaintManager& pm, CDC& dc, CExtPaintManager::TextFieldPaintRequest& r, int dropWidth,
    const std::function<void(CDC&, CExtPaintManager::PushButtonPaintRequest&)>& drawButton) {
  auto color = [&](int id) { return pm.LookupColor(id, r.m_source, r.m_lParam); };
  const COLORREF face = color(r.m_enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  // Unlike the classic look, the box grows out of the text rectangle and m_rect is not used. The
  // drop button is added to its right: text from 10 to 110 and a drop width of 17 give a button
  // from 110 to 127 and a box from 10 to 127.
  RECT box = r.m_textRect;
  RECT button{};
  if (r.m_dropDown) {
    button = RECT{box.right, box.top, box.right + dropWidth, box.bottom};
    box.right = button.right;
  }
  // Hovered, pushed and disabled fields get one more pixel on each side, so a frame drawn on the
  // box's edge stays outside the text and the button. A box from 10 to 127 becomes 9 to 128.
  if (r.m_hover || r.m_pushed || !r.m_enabled) ::InflateRect(&box, 1, 1);
  if (r.m_dropDown) {
    {
      ClipKeeper keep(dc);
      if (r.m_enabled && !r.m_hover && !r.m_pushed) {
        // In the normal state the button's inside is kept out of the fill, leaving a rim three
        // pixels wide at the left and one pixel on the other sides. A button from 110 to 127 keeps
        // 113 to 126 unpainted.
        const RECT inner{button.left + 3, button.top + 1, button.right - 1, button.bottom - 1};
        dc.ExcludeClipRect(&inner);
      }
      FillColor(dc, box, CExtPaintManager::SysColor(r.m_enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    if (r.m_hover && r.m_enabled) {
      CExtPaintManager::PushButtonPaintRequest push(r.m_source, true, button, L"", nullptr, true, true, r.m_pushed,
                                                    false, true, true, false, false, 0, nullptr, false, 0, false);
      push.m_lParam = r.m_lParam;
      drawButton(dc, push);
      FrameColor(dc, box, color(2004));
    } else if (!r.m_enabled) {
      FrameColor(dc, box, color(2012));
    }
    RECT arrow = button;
    ::OffsetRect(&arrow, r.m_enabled ? 0 : 1, 1);
    // Disabled is tested first, so a disabled field shows the grey arrow even if it is also marked
    // as pushed.
    const COLORREF arrowColor = !r.m_enabled ? color(COLOR_GRAYTEXT)
                                : r.m_pushed ? color(COLOR_3DDKSHADOW)
                                             : color(COLOR_WINDOWTEXT);
    DrawComboArrow(pm, dc, arrow, arrowColor);
  } else {
    FillColor(dc, box, face);
    if (r.m_hover || r.m_pushed)
      FrameColor(dc, box, color(2004));
    else if (!r.m_enabled)
      FrameColor(dc, box, color(2012));
  }
  // The text comes last, over the fills, and uses the original rectangle rather than the grown
  // box, so it does not move when the state changes.
  DrawFieldText(pm, dc, r, r.m_textRect);
}
