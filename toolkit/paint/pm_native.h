// The native theme: the toolkit drawn with the system's visual styles. Its colour map and
// drawing overrides belong to the native theme's own code.
#pragma once

#include "toolkit/paint/paint_manager.h"

class CExtPaintManagerNativeXP : public CExtPaintManager {
  DECLARE_SERIAL(CExtPaintManagerNativeXP)

 public:
  CExtPaintManagerNativeXP();
  ~CExtPaintManagerNativeXP() override;

  int GetThemeKindCode() const override { return ThemeKindNativeXP; }
  bool IsThemedDrawingOn() override;
  // Buttons and spin buttons fade between states while desktop composition is on.
  const CExtAnimationParameters* LookupAnimationParameters(int kind, CObject* object, CExtAnimationClient* client,
                                                           LPARAM value = 0) override;

  // ---- Popup-menu pieces drawn with the visual style of the window (true: drawn) ----
  virtual bool DrawPopupItemVisualStyle(HWND /*themed*/, CDC& /*dc*/, MenuItemPaintRequest& /*request*/) {
    return false;
  }
  virtual bool DrawMenuSystemCommandMarkVisualStyle(HWND /*themed*/, CDC& /*dc*/, UINT /*command*/,
                                                    const RECT& /*rc*/, bool /*hover*/, bool /*pushed*/,
                                                    bool /*enabled*/, COLORREF /*color*/) {
    return false;
  }
  virtual bool DrawPopupItemIconVisualStyle(HWND /*themed*/, CDC& /*dc*/, MenuItemPaintRequest& /*request*/) {
    return false;
  }
  virtual bool DrawPopupSeparatorVisualStyle(HWND /*themed*/, CDC& /*dc*/, const RECT& /*row*/,
                                             int /*iconAreaWidth*/, bool /*rarelyUsed*/,
                                             bool /*noGutterBackground*/, CObject* /*source*/, LPARAM /*value*/) {
    return false;
  }

  // ---- Menu face colour and pressed shift, by whether controls draw with visual styles ----
  COLORREF LookupMenuFaceColor(CObject* menu, LPARAM value = 0) override;
  void MeasurePressedShift(SIZE& shift) override;

  // ---- Control elements drawn with the visual style (the base look while it is off) ----
  void DrawControlFrame(CDC& dc, ControlFramePaintRequest& request) override;
  void DrawComboBoxBorder(CDC& dc, ComboFramePaintRequest& request) override;
  int MeasureDropButtonWidth(CObject* source, LPARAM value = 0) override;
  void GetControlInsets(RECT& insets, CObject* source = nullptr, LPARAM value = 0) override;
  void DrawResizeGrip(CDC& dc, const RECT& rc, CObject* source = nullptr, LPARAM value = 0) override;
  void MeasureUpDownInsets(RECT& insets, bool alignRight, bool alignLeft, bool buddyHasScrollBars) override;
  void DrawUpDownButton(CDC& dc, const RECT& rc, bool first, bool horizontal, bool enabled, bool flat, bool drawBorder,
                        bool pushed, bool hover, bool hotTrack, CObject* source = nullptr, LPARAM value = 0) override;
  bool DrawSliderTrack(CDC& dc, const RECT& channel, bool horizontal, bool flag, CObject* source = nullptr,
                       LPARAM value = 0) override;
  bool DrawSliderKnob(CDC& dc, const RECT& thumb, bool horizontal, bool ticksTopLeft, bool ticksBoth, bool enabled,
                      bool pushed, bool focused, bool hover, CObject* source = nullptr, LPARAM value = 0) override;
  bool DrawProgressIndicator(CDC& dc, ProgressPaintRequest& request) override;
};
