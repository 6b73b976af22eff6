// The layered shadow window ("Professional Shadow"): a transparent topmost window just below
// its popup, drawn with per-pixel alpha from a built-in 32 x 32 template stretched nine-grid
// around the popup. Used when the system composes layered windows.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/foundation/ext_bitmap.h"

class CExtShadowCtrl : public CWnd {
  DECLARE_DYNCREATE(CExtShadowCtrl)

 public:
  CExtShadowCtrl();
  ~CExtShadowCtrl() override;

  // Windows 2000 or later, both layered-window entry points bound, more than 14 bits per pixel,
  // and a display that blends the alpha (else the shadow would show as a black band).
  virtual bool IsLayeredSupported();
  // Renders the template of the depth (1-6; larger as 6) around the target's window rectangle
  // and shows the window just below the target without activating it.
  virtual bool Create(HWND target, UINT depth);
  // Draws the window from the image with a constant alpha over its per-pixel alpha; false for
  // a missing image.
  virtual bool UpdateLayered(CBitmap& image, BYTE alpha);
  // The same with the rendered shadow.
  bool UpdateLayered(BYTE alpha) { return UpdateLayered(m_bmpRendered, alpha); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend struct ShadowCtrlProbe;

  CExtBitmap m_bmpTemplate;
  CBitmap m_bmpRendered;
  RECT m_rcExtent{};   // outer insets: left, top, right, bottom
  RECT m_rcMargins{};  // nine-grid margins of the template
  HWND m_hWndOwner = nullptr;

  // Draws the template (tinted with the theme's shadow colour) into a new cx x cy rendered image.
  bool RenderShadow(HWND owner, int cx, int cy);

  // The template's outer extent and nine-grid margin of a depth (0 for none); the built-in
  // templates are whole BMP files.
  static bool TemplateMetrics(int depth, int* extent, int* margin);
  static bool TemplateData(int depth, const BYTE** data, UINT* size);
};
