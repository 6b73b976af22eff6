// Face colours of popup menus, shadow colours, and the disabled images of command icons, for
// the base theme, the XP theme and the Office 2003 family.
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_office2003.h"

namespace {

// The icon's disabled image emptied and made a 32-bit copy of its normal image (left empty for
// a blank icon); null when the icon is missing or keeps a disabled image of its own, or the copy
// failed.
CExtBitmap* FreshDisabledImage(CExtCmdIcon* icon) {
  if (!icon || icon->IsDisabledExplicit()) return nullptr;
  CExtBitmap& disabled = icon->GetDisabledBitmap();
  disabled.Empty();
  if (icon->GetNormalBitmap().IsBlank()) return &disabled;
  if (!disabled.Assign(icon->GetNormalBitmap(), false) || !disabled.PromoteTo32Bpp(false)) {
    disabled.Empty();
    return nullptr;
  }
  return &disabled;
}

constexpr COLORREF kEveryPixel = static_cast<COLORREF>(-1);

}  // namespace

COLORREF CExtPaintManager::LookupMenuFaceColor(CObject* menu, LPARAM value) { return LookupColor(1000, menu, value); }

COLORREF CExtPaintManagerXP::LookupMenuFaceColor(CObject* menu, LPARAM value) { return LookupColor(2001, menu, value); }

COLORREF CExtPaintManagerNativeXP::LookupMenuFaceColor(CObject* menu, LPARAM value) {
  return LookupColor(g_PaintManagerHolder.IsControlsThemed(true) ? COLOR_MENU : 1000, menu, value);
}

COLORREF CExtPaintManagerOffice2003::LookupShadowColor() {
  if (IsMonochromeFace()) return kColorNone;
  COLORREF base = kColorNone;
  if (!IsThemedDrawingOn() || !GetSchemeColors(&base, nullptr)) return kColorNone;
  // Much darker and more saturated than the scheme's base.
  return CExtBitmap::ShiftColorHsl(base, 0.0, -0.6, 0.5);
}

bool CExtPaintManager::PrepareDisabledIconImage(CExtCmdIcon* icon) {
  CExtBitmap* disabled = FreshDisabledImage(icon);
  if (!disabled) return false;
  disabled->GrayAndTint(kEveryPixel, nullptr);
  disabled->ScaleOpacity(-0.75, nullptr);
  return true;
}

bool CExtPaintManagerXP::PrepareDisabledIconImage(CExtCmdIcon* icon) {
  CExtBitmap* disabled = FreshDisabledImage(icon);
  if (!disabled) return false;
  // White backgrounds vanish; the rest becomes a half-transparent wash of the menu face.
  disabled->SetAlphaByColorKey(RGB(255, 255, 255), RGB(0x20, 0x20, 0x20), 0, nullptr);
  disabled->ShiftHsl(kEveryPixel, 0, 0.0, -1.0, -1.0, nullptr);
  disabled->GrayAndTint(LookupColor(2001, nullptr, 0), nullptr);
  disabled->ShiftHsl(kEveryPixel, 0, 0.0, 0.5, 0.0, nullptr);
  disabled->ScaleOpacity(-0.5, nullptr);
  return true;
}

bool CExtPaintManagerOffice2003::PrepareDisabledIconImage(CExtCmdIcon* icon) {
  CExtBitmap* disabled = FreshDisabledImage(icon);
  if (!disabled) return false;
  const COLORREF accent = GetThemeAccentColor();
  if (accent != kColorNone) {
    // The accent's hue and lightness at a low saturation.
    double hue = 0, saturation = 0, lightness = 0;
    CExtBitmap::RgbToHsl(accent, &hue, &saturation, &lightness);
    disabled->GrayAndTint(CExtBitmap::HslToRgb(hue, lightness, 0.3), nullptr);
    disabled->ScaleOpacity(GetThemeBlendFactor(), nullptr);
  } else {
    disabled->GrayAndTint(LookupColor(COLOR_BTNFACE, nullptr, 0), nullptr);
    disabled->ScaleOpacity(-0.7, nullptr);
  }
  return true;
}
