// A group box (a BUTTON window of style BS_GROUPBOX) drawn by the toolkit: its frame in one of
// five styles, the caption cut into the top edge or set in a caption bar, and a background that
// never covers the controls placed on it. The paint managers read its caption colours.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_source.h"

class CExtGroupBox : public CButton, public CExtPmBridge, public CExtPaintSourceQuery {
  DECLARE_DYNCREATE(CExtGroupBox)

 public:
  // Caption alignments: 0 takes it from the window style.
  enum : int { ALIGN_BY_STYLE = 0, ALIGN_LEFT = 1, ALIGN_RIGHT = 2, ALIGN_CENTER = 3 };
  // Frame styles.
  enum : int { FRAME_THEME = 0, FRAME_ETCHED = 1, FRAME_ROUNDED = 2, FRAME_FLAT = 3, FRAME_CAPTION_BAR = 4 };

  CExtGroupBox();
  ~CExtGroupBox() override;

  // ---- Added operations, in slot order ----
  virtual void DrawGroupBox(CDC& dc, const RECT& rc);
  // The window's font, else its parent's, else the default GUI font.
  virtual HFONT GetGroupFont();
  virtual void DrawCaptionText(CDC& dc, const RECT& rc, LPCWSTR text, UINT format, bool enabled);
  virtual void DrawFrame(CDC& dc, const RECT& rc, bool enabled);
  virtual COLORREF ProvideTextColor(bool enabled);
  // The frame colour.
  virtual COLORREF ProvideBackgroundColor(bool enabled);

  // ---- Stored colours (-1: the paint manager's) ----
  COLORREF ReadTextColor(bool enabled) const { return enabled ? m_clrTextEnabled : m_clrTextDisabled; }
  // The frame colour.
  COLORREF ReadBackgroundColor(bool enabled) const { return enabled ? m_clrFrameEnabled : m_clrFrameDisabled; }
  COLORREF ReadFillColor() const { return m_clrFill; }

  // ---- Setters: each stores and invalidates ----
  void SetCaptionAlignment(int alignment);
  void SetFrameStyle(int style);
  void SetFillColor(COLORREF color);
  void SetTextColor(bool enabled, COLORREF color);
  void SetFrameColor(bool enabled, COLORREF color);

  // ---- Window ----
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- Bridge: registered for the current paint manager; no notice changes the box ----
  void RegisterBridge(bool atTail) override { g_PaintManagerHolder.AttachBridge(this, atTail); }
  void UnregisterBridge() override { g_PaintManagerHolder.DetachBridge(this); }
  HWND BridgedWindow() override { return m_hWnd; }
  CExtPaintManager* BridgedManager() override { return g_PaintManagerHolder.CurrentManager(); }
  void HandleManagerReplaced(CExtPaintManager* /*newManager*/) override {}

 private:
  // ---- Members, in order ----
  int m_nCaptionAlignment = ALIGN_BY_STYLE;
  int m_nFrameStyle = FRAME_THEME;
  int m_nCaptionBarHeight = 18;
  COLORREF m_clrFill = kColorNone;
  COLORREF m_clrTextEnabled = kColorNone;
  COLORREF m_clrTextDisabled = kColorNone;
  COLORREF m_clrFrameEnabled = kColorNone;
  COLORREF m_clrFrameDisabled = kColorNone;

  // ---- What the paint managers ask (through extpaint::QueryOf): the caption colour (state 3
  // disabled, else enabled) ----
  COLORREF PaintQueryOwnTextColor(int state) override { return ReadTextColor(state != 3); }

  // 1 left, 2 right or 3 centre: the alignment, or the window style's for 0.
  int EffectiveAlignment() const;
  // Excludes the visible siblings above the box (except a size gripper) from the DC's clip.
  void ExcludeSiblingsAbove(CDC& dc, const RECT& rc);
  // The background, frame and caption through an off-screen surface.
  void PaintBoxOffscreen(CDC& dc, const RECT& rc);
  // The bar and its frame span the client area; the caption runs to the frame's right and bottom.
  void DrawCaptionBar(CDC& dc, const RECT& frame, bool enabled, COLORREF frameColor);
  void RedrawBox();
};
