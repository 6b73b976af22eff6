// The shadow a popup paints itself into a margin of its own window: the screen pixels along
// its right and bottom edges are captured once (the background strips), darkened into a work
// image and drawn back; the result is kept as two cached strips so later paints are two block
// transfers. Used when no layered shadow window is available (shadow_ctrl.h).
#pragma once

#include "framework/afxwin.h"

class CExtPaintManager;

class CExtWndShadow {
 public:
  // Bits of m_flags.
  enum : BYTE {
    kCacheStrips = 0x01,  // keep the drawn strips for the next paint
    kTint = 0x02,         // tint with the paint manager's shadow colour
  };

  CExtWndShadow() = default;
  virtual ~CExtWndShadow();
  CExtWndShadow(const CExtWndShadow&) = delete;
  CExtWndShadow& operator=(const CExtWndShadow&) = delete;

  // Stores the rectangles (dc coordinates), depth, brightness range (percent) and the two
  // flags, then draws. body and joined are the popup body and the opener joined to it (both
  // empty when the popup stands alone); underlying, when given and visible, is printed under
  // the shadow instead of the captured screen. Popup menus pass 75-100, tips 70-95.
  bool Paint(CExtPaintManager* pm, CDC& dc, const RECT& target, const RECT& body, const RECT& joined, int depth,
             int darkest, int lightest, bool cache, bool tint, bool viaMemory, HWND window, HWND underlying,
             const RECT* underlyingRect);
  // Draws with the stored settings.
  bool Draw(CExtPaintManager* pm, CDC& dc, bool viaMemory, HWND window, HWND underlying, const RECT* underlyingRect);
  // Frees the images and strips, empties the target, deletes the region, clears both flags.
  void Release();

  bool HasSavedBackground() const;
  // With all four bitmaps present, forgets the cached strips (the next paint renders again).
  void DropRenderedIfComplete();

  // Where the background strips are read when none are saved yet: the screen as it was before
  // the window showed, in the drawing dc's coordinates (null: the drawing dc itself). Needed
  // where a window's dc holds the window's own pixels rather than the screen beneath it.
  void SetBackgroundSource(CDC* screenBefore) { m_pBackgroundSource = screenBefore; }

 private:
  friend struct CExtWndShadowProbe;  // wnd_shadow_probe.h

  // Darkens the work image's pixel at column x, row y (from 0 at the top-left) to factor
  // percent; tint -1 for none. Points outside the work image are ignored.
  void DarkenPixel(int factor, int x, int y, COLORREF tint);

  // ---- Strip operations of a paint ----
  bool HasRenderedStrips() const;
  // Copies the saved background into the work area held by `memory` (origin at the target's
  // top-left), so the shadow is always darkened from the clean background.
  bool PaintSavedBackground(CDC& memory);
  // Draws the cached strips right of and below the target, inside the region when one is set.
  bool PaintRenderedStrips(CDC& screen);
  // Replaces the cached strips with the screen's areas right of and below the target.
  bool CaptureRenderedStrips(CDC& screen, CDC& memory);
  // Keeps the screen's areas right of and below the target as the background strips.
  bool SaveBackground(CDC& screen);
  void FreeBitmaps();

  // The true-colour and palette-display methods; the area is the target grown by the depth.
  bool DrawTrueColor(CExtPaintManager* pm, CDC& dc, HWND window, HWND underlying, const RECT* underlyingRect);
  bool DrawLowColor(CExtPaintManager* pm, CDC& dc, HWND window, HWND underlying, const RECT* underlyingRect);
  // Prints the underlying window into dc at its place relative to the target; false on failure.
  bool PrintUnderlying(CDC& dc, HWND underlying, const RECT* underlyingRect);
  void DrawResult(CDC& dc, CDC& source);

  CBitmap m_bmpSavedRight, m_bmpSavedBottom;        // background strips
  CBitmap m_bmpRenderedRight, m_bmpRenderedBottom;  // cached shadow strips
  DWORD* m_pWorkBits = nullptr;                     // 32-bit work image while drawing
  RECT m_rcTarget{};
  RECT m_rcBody{}, m_rcJoined{};
  int m_depth = 0;
  int m_darkest = 0, m_lightest = 0;
  BYTE m_flags = 0;
  CRgn m_region;
  CDC* m_pBackgroundSource = nullptr;  // not owned
};
