// The native theme's push buttons: the face drawn with the visual style of its kind (a push
// button, a tool-bar button or a menu-bar title) while visual styles are active for controls,
// else the classic drawing.
#include <vssym32.h>

#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_native_style.h"
#include "toolkit/paint/pm_push_button_parts.h"

using namespace extpaint::button;
using namespace extpaint::native;

namespace {

enum class Kind { Button, ToolBar, MenuBar };

Kind KindOf(const Request& r) {
  if (extpaint::IsSourceKindOf(r.m_source, "CExtBarButton") &&
      !(extpaint::IsSourceKindOf(r.m_source, "CExtBarSliderButton") && r.m_lParam == 7))
    return extpaint::IsSourceKindOf(extpaint::QueryOf(r.m_source).PaintQueryOwnerBar(), "CExtMenuControlBar")
               ? Kind::MenuBar
               : Kind::ToolBar;
  if (extpaint::IsSourceKindOf(r.m_source, "CExtPopupMenuWnd")) return Kind::ToolBar;
  return Kind::Button;
}

// The window whose style a button draws with: its bar's for a bar button.
HWND StyleWindowOf(const Request& r) {
  if (HWND own = ThemedWindowOf(r.m_source)) return own;
  return ThemedWindowOf(extpaint::QueryOf(r.m_source).PaintQueryOwnerBar());
}

// Tool-bar states: 4 disabled, 3 pushed (not checked), else 1 + hot + 4 when checked.
int ToolBarState(const Request& r, bool hot, bool pushed) {
  if (!r.m_enabled) return TS_DISABLED;
  if (pushed && !r.m_checked) return TS_PRESSED;
  return 1 + (hot ? 1 : 0) + (r.m_checked ? 4 : 0);
}

}  // namespace

void CExtPaintManagerNativeXP::DrawCommandButton(CDC& dc, PushButtonPaintRequest& r) {
  if (!StylesActive()) {
    CExtPaintManager::DrawCommandButton(dc, r);
    return;
  }
  if (IsEmptyRect(r.m_rect)) return;
  DropDisabledStates(r);
  if (r.m_indeterminate) r.m_pushed = true;
  const bool rtl = r.IsRightToLeft();
  const Kind kind = KindOf(r);
  const Geometry g = LayoutParts(r, rtl);
  const bool arrow = r.m_dropDown && !r.m_noDropDownArrow;
  DcColorsKeeper keep(dc);
  {
    if (kind == Kind::Button) {
      StyleScope style(StyleWindowOf(r), L"BUTTON");
      const int state = !r.m_enabled                         ? PBS_DISABLED
                        : r.m_pushed || r.m_pushedDropDown   ? PBS_PRESSED
                        : r.m_hover                          ? PBS_HOT
                        : r.m_drawFocusRect || r.m_defaultPushButton ? PBS_DEFAULTED
                                                             : PBS_NORMAL;
      if (!style.open() || !style.Draw(dc, BP_PUSHBUTTON, state, r.m_rect)) {
        CExtPaintManager::DrawCommandButton(dc, r);
        return;
      }
      if (r.m_dropDown && r.m_separatedDropDown) {
        // A two-pixel etched divider along the drop-down part's leading edge.
        const RECT& d = g.dropDown;
        const RECT divider = r.m_horizontal ? RECT{rtl ? d.right - 2 : d.left, d.top + 4, rtl ? d.right : d.left + 2,
                                                   d.bottom - 4}
                                            : RECT{d.left + 4, d.top, d.right - 4, d.top + 2};
        dc.Draw3dRect(&divider, SysColor(COLOR_BTNSHADOW), SysColor(COLOR_WINDOW));
      }
      if (arrow) {
        RECT at = g.dropDown;
        ::OffsetRect(&at, r.m_horizontal ? -1 : 0, r.m_horizontal ? 0 : -1);
        DrawDropArrow(*this, dc, r, at, SysColor(r.m_enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT), false, rtl);
      }
    } else if (kind == Kind::ToolBar) {
      StyleScope style(StyleWindowOf(r), L"TOOLBAR");
      if (style.open()) {
        if (!r.m_dropDown) {
          style.Draw(dc, TP_BUTTON, ToolBarState(r, r.m_hover, r.m_pushed), r.m_rect);
        } else if (arrow && r.m_separatedDropDown) {
          style.Draw(dc, TP_SPLITBUTTON, ToolBarState(r, r.m_hover || r.m_pushedDropDown, r.m_pushed), g.content);
          // A pressed drop-down half shows pressed even on a checked button.
          const int dropState = !r.m_enabled           ? TS_DISABLED
                                : r.m_pushedDropDown   ? TS_PRESSED
                                                       : ToolBarState(r, r.m_hover, false);
          style.Draw(dc, TP_SPLITBUTTONDROPDOWN, dropState, g.dropDown);
        } else if (arrow) {
          style.Draw(dc, TP_DROPDOWNBUTTON, ToolBarState(r, r.m_hover || r.m_pushedDropDown, r.m_pushed), r.m_rect);
          style.Draw(dc, TP_SPLITBUTTONDROPDOWN, r.m_enabled ? TS_NORMAL : TS_DISABLED, g.dropDown);
        }
      }
      if (!style.open() || !style.ok) {
        CExtPaintManager::DrawCommandButton(dc, r);
        return;
      }
    } else if (r.m_enabled && (r.m_hover || r.m_pushed)) {
      dc.FillSolidRect(&r.m_rect, SysColor(COLOR_HIGHLIGHT));
    }
  }
  DrawContent(*this, dc, r, g.content, SysColor(COLOR_BTNFACE));
}

// While visual styles are off, the classic caption and icon; while they are on, the classic
// caption in the system's colours and the mark in the theme's colour on every button.
void CExtPaintManagerNativeXP::DrawCommandButtonText(CDC& dc, RECT& caption, PushButtonPaintRequest& r) {
  DrawCaption(*this, dc, caption, r, StylesActive() ? CaptionLook::Native : CaptionLook::Classic);
}

void CExtPaintManagerNativeXP::DrawCommandButtonIcon(CDC& dc, const RECT& content, RECT& caption, RECT& focus,
                                                     PushButtonPaintRequest& r) {
  DrawIconPart(*this, dc, content, caption, focus, r, !StylesActive());
}
