// Skinned push, check and radio buttons. A standard BUTTON window is subclassed and turned
// owner-drawn (its type stays remembered), then painted entirely through the current paint
// manager, with hover and press looks that fade through the button's own animation site, an
// optional drop-down menu (the whole button or an arrow part at its right edge), tooltips,
// mnemonic keys, stored colours and an icon. The system control keeps nothing the parent reads
// differently: clicks reach it as BN_CLICKED, the check state answers BM_GETCHECK.
#pragma once

#include <functional>

#include "framework/afxwin.h"
#include "toolkit/docking/animation_site.h"
#include "toolkit/docking/mouse_capture_sink.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/paint_source.h"

class CExtPopupMenuTipWnd;
class CExtPopupMenuWnd;

class CExtButton : public CButton,
                   public CExtMouseCaptureSink,
                   public CExtAnimationSingleton,
                   public CExtPaintSourceQuery {
  DECLARE_DYNCREATE(CExtButton)

 public:
  // Bits of m_nStateFlags.
  enum : BYTE {
    kDrawFocusRect = 0x01,
    kDrawBorder = 0x02,
    kHover = 0x04,
    kPushedLook = 0x08,
    kHeld = 0x10,  // the left button holds the button
    kPressedByKeyboard = 0x20,
    kSplit = 0x40,  // the menu opens only from the arrow part
    kStickyCommand = 0x80,
  };
  // Bits of m_nBehaviourFlags.
  enum : BYTE { kMnemonics = 0x01, kBehaviourBit1 = 0x02, kIgnoreNextMnemonic = 0x04 };
  // Bits of m_nStateFlags2.
  enum : BYTE { kTakeCommandAppearance = 0x01, kPushedState = 0x02 };
  // Hit parts.
  enum : int { PartNone = 0, PartMain = 1, PartArrow = 2 };
  // Animation kinds of the state changes.
  enum : int { AnimHover = 0, AnimLeave = 1, AnimPress = 2, AnimRelease = 3 };

  CExtButton();
  ~CExtButton() override;

  // ---- Added operations, in slot order ----
  virtual bool IsButtonEnabled();
  virtual void OnClick(bool keyboard, bool arrowPart);
  virtual bool TrackDropDownMenu(bool selectFirst);
  virtual bool HasDropDownMenu() { return m_menu.GetSafeHmenu() != nullptr; }
  virtual bool PutToPopupMenu(CExtPopupMenuWnd* target);
  virtual bool OnMnemonicActivate(bool testParents);
  virtual bool IsMnemonicKey(UINT virtualKey, bool testVisibility);
  virtual bool IsDefaultButton(bool stored);
  virtual bool IsPushType();
  virtual bool IsCheckOrRadioType();
  virtual bool IsAutoType();
  virtual int GetButtonType() { return m_nButtonType; }
  virtual bool IsTriStateType();
  virtual bool GetStickyCommand() { return (m_nStateFlags & kStickyCommand) != 0; }
  virtual void SetStickyCommand(bool on);
  virtual bool GetTakeCommandAppearance() { return (m_nStateFlags2 & kTakeCommandAppearance) != 0; }
  virtual void SetTakeCommandAppearance(bool on);
  virtual void SetFlat(bool on);
  virtual bool IsFlat();
  virtual bool GetDrawBorder() { return (m_nStateFlags & kDrawBorder) != 0; }
  virtual void SetDrawBorder(bool on);
  virtual bool GetDrawFocusRect() { return (m_nStateFlags & kDrawFocusRect) != 0; }
  virtual void SetDrawFocusRect(bool on);
  virtual void OnLeftButtonPress();
  // The two values are passed through to PaintButton; the button's own painting reads neither.
  virtual void PaintBuffered(CDC* dc, int value1, int value2);
  virtual void PaintButton(CDC& dc, int value1, int value2);
  virtual int GetTooltipMaxWidth() { return 250; }
  virtual void GetButtonText(CString& text);
  virtual HFONT GetButtonFont();
  virtual void GetFocusRectInsets(RECT& insets);
  virtual int GetTextAlignment();
  virtual int GetIconTextDistance();
  virtual void GetTextMargins(RECT& margins) { margins = m_rcTextMargins; }
  virtual void GetIconMargins(RECT& margins) { margins = m_rcIconMargins; }
  virtual CExtPopupMenuTipWnd* GetSharedTipWindow();
  virtual void ShowSharedTip(CExtPopupMenuTipWnd* tip, RECT screenRect);

  // ---- Stored colours (-1: the paint manager decides) ----
  COLORREF ReadBackgroundColor() const { return m_clrBackground; }
  COLORREF ReadTextColorDisabled() const { return m_clrTextDisabled; }
  COLORREF ReadTextColorNormal() const { return m_clrTextNormal; }
  COLORREF ReadTextColorHover() const { return m_clrTextHover; }
  COLORREF ReadTextColorPressed() const { return m_clrTextPressed; }

  // ---- Further operations ----
  // Normal image b (else a); with both, a is the hover image; c disabled, d pressed. The
  // button owns and destroys every handle given.
  void SetIcon(HICON a, HICON b, HICON c, HICON d);
  void SetTooltipText(LPCWSTR text, bool activate);
  void ActivateTooltip(bool activate);

  // ---- Window ----
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

  // ---- Animation ----
  HWND GetAnimationSiteHwnd() override { return m_hWnd; }
  void OnAnimationTimerReleased(UINT /*timerId*/) override {}
  // The look captured for a fade is the button as PaintButton draws it now, into the given DC.
  bool BeginAnimation(CDC* dc, const RECT& rect, bool animate, int kind) override;
  const CExtAnimationParameters* GetAnimationParameters(int kind) override;
  void HandleManagerReplaced(CExtPaintManager* newManager) override;

  // ---- Members the owner sets ----
  CMenu m_menu;                    // the drop-down menu: its first sub-menu holds the items

 protected:
  void Repaint();
  // Sends WM_COMMAND (the id, BN_CLICKED) to the parent.
  void NotifyParent(UINT id);
  // The mark and label of a check box or radio button; value1 rides in the request as it does
  // in a push button's.
  void PaintCheckOrRadio(CDC& dc, bool radio, int value1);

 private:
  friend struct ButtonProbe;  // button_probe.h

  bool m_bMenuSkipCommandImport = false;  // handed to the menu filling
  int m_nMenuAlignment = 4;  // where the drop-down menu opens, unless a dock bar decides
  int m_nMenuLeftBandWidth = 0;
  int m_nTooltipStyle = 4;
  BYTE m_nBehaviourFlags = kMnemonics | kBehaviourBit1;
  int m_nIconTextDistance = -1;  // negative: chosen from the text
  RECT m_rcIconMargins{3, 3, 3, 3};

 protected:
  RECT m_rcTextMargins{3, 3, 3, 3};  // the check box narrows them

 private:
  bool m_bIconHidesText = false;
  bool m_bIconOnly = false;
  bool m_bDefault = false;
  int m_nButtonType = 0;
  int m_nCheck = 0;
  BYTE m_nStateFlags = kDrawFocusRect | kDrawBorder;
  BYTE m_nStateFlags2 = 0;
  int m_nPressedPart = PartNone;
  CToolTipCtrl m_wndToolTip;
  CExtCmdIcon m_icon;
  COLORREF m_clrBackground = static_cast<COLORREF>(-1);
  COLORREF m_clrTextDisabled = static_cast<COLORREF>(-1);
  COLORREF m_clrTextNormal = static_cast<COLORREF>(-1);
  COLORREF m_clrTextHover = static_cast<COLORREF>(-1);
  COLORREF m_clrTextPressed = static_cast<COLORREF>(-1);
  CString m_strTooltipText;
  bool m_bTooltipActive = false;
  HCURSOR m_hCursor = nullptr;  // shown over the button while set

  // The animated state change of a kind (one kind before and after, or two).
  template <class Change>
  void AnimatedChange(int kindBefore, int kindAfter, Change&& change);
  void OnMouseMoveMessage();
  void OnLeftButtonUp();
  void OnCancelModeMessage();
  // Click handling of the check and radio types in the plain button, and the push types.
  void ClickCheckOrRadio();
  void ClickPush(bool keyboard, bool arrowPart);
  bool HandleEnterOrSpace(const MSG& msg);
  // Each ancestor up to the first top-level one is visible and enabled.
  bool AncestorsVisibleAndEnabled();
  // Paints the background the way every button kind does.
  void PaintBackground(CDC& dc, const RECT& client);
  // The button font, bold for a default button; owned by the caller (null: use the button's).
  HFONT CreatePaintFont(bool forDefault);

  // ---- What the paint rules ask (through extpaint::QueryOf): the own text colour of a state ----
  COLORREF PaintQueryOwnTextColor(int state) override;
  COLORREF PaintQueryBackgroundColor() override { return m_clrBackground; }

  // The part at a client point: 1 main, 2 arrow, 0 outside.
  int HitPart(POINT client);
  // The part under the cursor; 0 when the window under it is another.
  int PartUnderCursor();

  static constexpr UINT kMenuTrackFlagsBase = 0x20;
  static constexpr UINT kMenuTrackSelectFirst = 0x40;
  static constexpr UINT kMenuTrackStickyModal = 0x280;
  // Whether Alt was down when a mnemonic last pressed a button.
  static bool g_bLastMnemonicWithAlt;
};

class CExtCheckBox : public CExtButton {
  DECLARE_DYNCREATE(CExtCheckBox)

 public:
  CExtCheckBox() { m_rcTextMargins = RECT{1, 1, 1, 1}; }

  void OnClick(bool keyboard, bool arrowPart) override;
  void PaintButton(CDC& dc, int value1, int value2) override;
  int GetTextAlignment() override;
  // Drawn after the box and its label; nothing here.
  virtual void OnPaintExtra(CDC& /*dc*/, const RECT& /*label*/, int /*state*/) {}
};

class CExtRadioButton : public CExtCheckBox {
  DECLARE_DYNCREATE(CExtRadioButton)

 public:
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnClick(bool keyboard, bool arrowPart) override;
  void PaintButton(CDC& dc, int value1, int value2) override;

 private:
  // The other radio buttons of the group (both directions of the group walk).
  void ForEachGroupItem(const std::function<void(HWND)>& visit);
  // Checks and focuses the next (or previous) radio button of the group; false when the walk
  // reaches none that is unchecked, and the key goes on to the push-button handling.
  bool MoveInGroup(bool forward);
};

template <class Change>
void CExtButton::AnimatedChange(int kindBefore, int kindAfter, Change&& change) {
  const bool locked = IsAnimationLocked();
  if (!locked) {
    AnimationLock();
    BeginAnimationOnSite(false, kindBefore);
  }
  change();
  if (!locked && m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
    BeginAnimationOnSite(true, kindAfter);
    AnimationUnlock();
  } else if (!locked) {
    AnimationUnlock();
  }
}
