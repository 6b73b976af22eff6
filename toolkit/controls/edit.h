// The skinned edit control: a standard EDIT window subclassed by the toolkit. The system control
// keeps its text editing; CExtEditBase adds the colours answered through the reflected control-
// colour message, clipboard keys that respect read-only, character entry by decimal code while
// Alt is held, the toolkit context menu with the edit commands, tooltips and a cue text.
// CExtED<> adds the non-client border drawn by the paint manager (running around an attached
// up-down too) and hover tracking; CExtEdit is that applied to CExtEditBase. Other edit hooks
// (the combo box's) derive from CExtEditBase alone.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_source.h"

class CExtPopupMenuTipWnd;
class CExtPopupMenuWnd;

class CExtEditBase : public CEdit, public CExtPmBridge, public CExtPaintSourceQuery {
  DECLARE_DYNCREATE(CExtEditBase)

 public:
  // The edit commands (the framework's ids) the context menu offers and the routing answers.
  enum : UINT {
    ID_EDIT_CLEAR_CMD = 57632,
    ID_EDIT_COPY_CMD = 57634,
    ID_EDIT_CUT_CMD = 57635,
    ID_EDIT_PASTE_CMD = 57637,
    ID_EDIT_SELECT_ALL_CMD = 57642,
    ID_EDIT_UNDO_CMD = 57643,
  };

  CExtEditBase();
  ~CExtEditBase() override;

  // ---- Colours the paint managers and the colour answer read (-1: the theme's) ----
  COLORREF AskBackgroundColor() { return ProvideBackgroundColor(); }
  COLORREF AskTextColor() { return ProvideTextColor(); }

  // ---- Tooltips ----
  void SetTooltipText(LPCWSTR text, bool activate);
  void ActivateTooltip(bool activate);
  void EnsureTooltipControl();
  CString GetCueText() const { return m_strCueText; }

  // ---- Whether the edit commands are handled here (the combo box sets it from its options) ----
  void EnableCommands(bool on) { m_bHandleCommands = on; }

  // ---- Command routing: the edit commands' execution and update ----
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  // ---- Added operations, in slot order ----
  // Enabled, or inside an ActiveX control in design mode.
  virtual bool IsDrawnEnabled();

 private:
  // The popup-menu site's shared tip when the tip shape is not 0, else null.
  virtual CExtPopupMenuTipWnd* GetSharedTipWindow();
  virtual void ShowSharedTip(CExtPopupMenuTipWnd* tip, const RECT& screenRect);

 protected:
  // A derived edit (the combo's hook) answers its owner's colours.
  virtual COLORREF ProvideBackgroundColor() { return m_clrBackground; }
  virtual COLORREF ProvideTextColor() { return m_clrText; }

 private:
  virtual int GetMultiLineTipWidth() { return 250; }

  friend struct EditProbe;  // edit_probe.h

  static constexpr UINT kContextMenuTrackFlags = 0x880;

  // ---- What the paint rules ask (through extpaint::QueryOf) ----
  COLORREF PaintQueryBackgroundColor() override { return AskBackgroundColor(); }

  // ---- The context menu ----
  // Fills a prepared menu with the edit commands (texts from the profile, the string table or
  // the defaults); false when the window has no command profile.
  bool FillContextMenu(CExtPopupMenuWnd& menu);
  // The point the menu opens at: the given screen point, or the client centre when it lies
  // outside the client area (the keyboard's (-1, -1)).
  POINT ContextMenuPoint(POINT screen) const;
  // Whether the command is enabled now; false for other ids.
  bool IsEditCommandEnabled(UINT id);
  bool ExecuteEditCommand(UINT id);
  static bool IsEditCommand(UINT id);

  // ---- Keyboard ----
  // The keyboard table (clipboard keys, read-only rules): whether it swallowed the key, left
  // it to the control, or does not list it.
  enum : int { kKeyNotListed = 0, kKeySwallowed = 1, kKeyDefault = 2 };
  int HandleClipboardKey(UINT message, WPARAM key);
  // Alt-code entry; true when it swallowed the message.
  bool HandleAltCodeKey(UINT message, WPARAM key, LPARAM lParam);
  void LeaveAltCode() {
    m_bAltCodeInProgress = false;
    m_nAltCode = 0;
  }

  void DrawCueText();

 public:
  // ---- Framework ----
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- Bridge ----
  void RegisterBridge(bool atTail) override;
  void UnregisterBridge() override;
  HWND BridgedWindow() override { return m_hWnd; }
  CExtPaintManager* BridgedManager() override;

 protected:
  static constexpr UINT kRedrawFlags = 0x785;

  // The combo's hook opens the menu itself.
  void OnContextMenu(CWnd* pWnd, CPoint point);

  bool AreCommandsEnabled() const { return m_bHandleCommands; }
  bool IsReadOnly() const { return m_hWnd != nullptr && (GetStyle() & ES_READONLY) != 0; }

 private:
  // Message handlers (the class's message map).
  void OnPaint();
  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  void OnMouseMove(UINT nFlags, CPoint point);

  // ---- Fields, in order ----
  bool m_bHandleCommands : 1 = true;
  bool m_bAltCodes : 1 = true;
  bool m_bAltCodeInProgress : 1 = false;
  int m_nAltCode = 0;

 protected:
  CToolTipCtrl m_wndToolTip;  // the combo's hook asks whether it is on screen

 private:
  COLORREF m_clrBackground = kColorNone;
  COLORREF m_clrBrush = kColorNone;
  CBrush m_brush;
  COLORREF m_clrText = kColorNone;
  CString m_strCueText;
  CString m_strTooltipText;
  bool m_bTooltipActive = false;
  int m_nTipShape = 4;

  DECLARE_MESSAGE_MAP()
};

// The border painted by the paint manager around the edit (and an attached up-down) with the
// hover, focus, enabled and read-only looks; hover is tracked with timer 1.
template <class Base>
class CExtED : public Base {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  bool m_bHover = false;

 private:
  friend struct EditProbe;  // edit_probe.h

  enum : UINT { kHoverTimerId = 1, kHoverTimerMs = 100 };

  // ---- Added operations, in slot order ----
  // The non-client border into a window DC of the edit.
  virtual void PaintNcFrame(CDC& dc);
  virtual void RedrawFrame();
  // The border record alone for the rectangle (a null DC: the edit's own).
  virtual void PaintFrameInRect(const RECT& rect, CDC* dc);

  void PaintFrameRecord(CDC& dc, const RECT& rect);
  // The up-down after the edit in z-order when it is attached to it, else null; alignment
  // right (true) or left (false).
  HWND AttachedUpDown(bool& alignRight);
  void OnHoverTimer();
  void PrintInto(UINT message, HDC hdc, LPARAM flags);
};

class CExtEdit : public CExtED<CExtEditBase> {
  DECLARE_DYNCREATE(CExtEdit)

 public:
  CExtEdit() { m_bHover = false; }
};
