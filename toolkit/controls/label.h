// A static control drawn by the toolkit: its text through the rich-text drawing entry (with
// emphasis, margins and colours per state), its icon, or an image of its own in one of five
// placements, over the theme's background, with a tip in the shared tip window. The label keeps
// its own copy of the text so that setting it never lets the system static paint.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/foundation/ext_bitmap.h"
#include "toolkit/paint/paint_manager.h"

class CExtPopupMenuTipWnd;

class CExtLabel : public CStatic, public CExtPmBridge {
  DECLARE_DYNCREATE(CExtLabel)

 public:
  // Image placements.
  enum : int {
    IMAGE_NATURAL = 0,  // its own size, aligned by the static's styles
    IMAGE_TILE = 1,
    IMAGE_STRETCH = 2,
    IMAGE_FIT = 3,    // aspect kept, inside the label, at the top left
    IMAGE_COVER = 4,  // aspect kept, covering the label, centred and clipped
  };
  CExtLabel();
  ~CExtLabel() override;

  // ---- Added operations, in slot order ----
  // The shared tip window, or null without a tip style.
  virtual CExtPopupMenuTipWnd* GetSharedTipWindow();
  // Shows the tip text for `rc` (screen coordinates).
  virtual void ShowSharedTip(CExtPopupMenuTipWnd* tip, const RECT& rc);
  virtual void DrawBackground(CDC& dc, const RECT& rc);
  virtual void DrawLabelText(CDC& dc, const RECT& rc, LPCWSTR text, UINT format, bool enabled);
  virtual COLORREF GetTextColor(bool enabled);
  // The window's font, else its parent's, else the default GUI font.
  virtual HFONT GetLabelFont();
  virtual void DrawLabel(CDC& dc, const RECT& rc);

  // ---- Readers ----
  COLORREF ReadTextColor(bool enabled) const { return enabled ? m_clrTextEnabled : m_clrTextDisabled; }
  COLORREF ReadBackgroundColor() const { return m_clrBackground; }
  int GetImageMode() const { return m_nImageMode; }

  // ---- Setters: each stores and invalidates (-1 colours: the paint manager's) ----
  void SetBkColor(COLORREF color);
  void SetTextColor(bool enabled, COLORREF color);
  void SetTextMargins(const RECT& margins);
  void SetFontEmphasis(bool bold, bool italic, bool underline, bool strikeOut);
  void SetImageMode(int mode);
  // The image (copied); an empty image leaves the text or icon.
  void SetImage(const CExtBitmap& image);
  // 0 shows no tip; other values are tip-window shapes.
  void SetTooltipStyle(int style);
  // With the tooltip-notify flag on, SS_NOTIFY follows whether there is a text.
  void SetTooltipText(LPCWSTR text);

  // ---- Window ----
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- Bridge: registered for the current paint manager; no notice changes the label ----
  void RegisterBridge(bool atTail) override { g_PaintManagerHolder.AttachBridge(this, atTail); }
  void UnregisterBridge() override { g_PaintManagerHolder.DetachBridge(this); }
  HWND BridgedWindow() override { return m_hWnd; }
  CExtPaintManager* BridgedManager() override { return g_PaintManagerHolder.CurrentManager(); }
  void HandleManagerReplaced(CExtPaintManager* /*newManager*/) override {}

 private:
  friend struct CExtLabelProbe;  // label_probe.h

  // Whether new labels take SS_NOTIFY by their tip text (so the mouse reaches them).
  static bool g_bTooltipNotify;

  // ---- Members, in order ----
  RECT m_rcTextMargins{0, 0, 0, 0};
  int m_nTooltipStyle = 4;
  bool m_bTooltipNotify = g_bTooltipNotify;
  CString m_strTooltip;
  bool m_bBold = false;
  bool m_bItalic = false;
  bool m_bUnderline = false;
  bool m_bStrikeOut = false;
  bool m_bTextCached = false;
  COLORREF m_clrTextEnabled = kColorNone;
  COLORREF m_clrTextDisabled = kColorNone;
  COLORREF m_clrBackground = kColorNone;
  CString m_strCachedText;
  CExtBitmap m_bitmap;
  int m_nImageMode = IMAGE_NATURAL;

  // Static types the system keeps painting and keeping the text of.
  bool IsSystemPaintedType() const;
  bool IsSystemTextType() const;
  void SyncNotifyStyle();
  // The DrawText format of the static's styles for the text.
  UINT TextFormatFor(const CString& text) const;
  void DrawImage(CDC& dc, const RECT& rc);
  void DrawIcon(CDC& dc, const RECT& rc);
  LRESULT OnTextMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnPrint(UINT message, WPARAM wParam, LPARAM lParam);
  void RedrawLabel();
};
