// A scroll-bar control whose painting and mouse handling the toolkit takes over. The system
// control keeps the scroll information; the bar reads and writes it with the standard calls and
// reports every user action with the standard WM_HSCROLL/WM_VSCROLL notifications, so a parent
// written for a plain scroll bar works unchanged. The paint manager lays the parts out and draws
// them (CExtPaintManager::PAINTSCROLLBARDATA); hover and press changes fade through the
// animation site the bar is for itself.
#pragma once

#include <utility>

#include "framework/afxwin.h"
#include "toolkit/controls/animated_change.h"
#include "toolkit/docking/animation_site.h"
#include "toolkit/foundation/hook_spy.h"
#include "toolkit/paint/paint_source.h"

class CExtPopupMenuTipWnd;
class CExtPopupMenuWnd;

class CExtScrollBar : public CScrollBar, public CExtAnimationSingleton, public CExtHookSpy {
  DECLARE_DYNCREATE(CExtScrollBar)

 public:
  // Bits of m_wBarFlags.
  enum : WORD {
    SBF_AUTO_DELETE = 0x0001,
    SBF_SIZE_PARENT = 0x0002,
    SBF_NO_CORNER = 0x0004,
    SBF_SKIN_VARIANT = 0x0008,
    SBF_CORNER_START = 0x0010,
    SBF_CORNER_END = 0x0020,
    SBF_SKINNED = 0x0040,
    SBF_BUFFERED_SYSTEM_PAINT = 0x0080,
    SBF_HIDE_ATTACHED_START = 0x0100,
    SBF_HIDE_ATTACHED_END = 0x0200,
    SBF_TIPS = 0x0400,
    SBF_TIPS_WHILE_TRACKING = 0x0800,
    SBF_HOOK_CAPTURE = 0x1000,
    SBF_HOOK_CAPTURED = 0x2000,
    SBF_NOTIFY_LINE_PAGE = 0x4000,
    SBF_POPUP_MODE = 0x8000,
    SBF_DEFAULT = 0x40CA,
  };
  // Bits of m_nStateFlags.
  enum : BYTE {
    STATE_PRESSED = 0x01,
    STATE_PRESSED_OUTSIDE = 0x02,
    STATE_HOVER = 0x04,
    STATE_CANCELLING = 0x08,
    STATE_TRACKING_POS = 0x10,
  };
  // Bits of m_nExtraFlags.
  enum : BYTE {
    SBX_THUMB_NOTIFY_ALWAYS = 0x01,
    SBX_CONTEXT_MENU = 0x02,
  };
  // Animation kinds passed with each state change.
  enum : int { AnimHover = 0, AnimLeave = 1, AnimPress = 2, AnimRelease = 3 };
  // Context-menu command ids.
  enum : UINT {
    ID_SCROLL_HERE = 256,
    ID_SCROLL_TOP = 257,
    ID_SCROLL_BOTTOM = 258,
    ID_SCROLL_PAGE_UP = 259,
    ID_SCROLL_PAGE_DOWN = 260,
    ID_SCROLL_LINE_UP = 261,
    ID_SCROLL_LINE_DOWN = 262,
  };
  // The press-tracking loop's timers: the first step, the auto-repeat delay, the repeat.
  enum : UINT { TIMER_FIRST_STEP = 401, TIMER_DELAY = 402, TIMER_REPEAT = 403 };

  CExtScrollBar();
  ~CExtScrollBar() override;

  // ---- Added operations, in slot order ----
  virtual int GetLineStep() const { return m_nLineStep; }
  // Corner negotiation of a pair of bars laid out by a scrollable window.
  virtual void AdjustCornerWithNeighbour(CExtScrollBar* other);
  // 0 horizontal at the top, 1 horizontal at the bottom, 2 vertical at the left, 3 vertical at
  // the right.
  virtual int GetBarOrientation() const;
  virtual HWND GetCaptureWindow() const;
  virtual void CaptureMouse();
  virtual void ReleaseMouse();
  // The press-tracking loop, started by a left press.
  virtual void TrackMouse(const MSG& press);
  virtual void PaintBar(CDC& dc);
  virtual bool IsRedrawSuppressedMessage(UINT message) const;
  virtual int GetBarPosition(bool trackPosition) const;
  virtual void SetBarPosition(int pos, bool trackPosition, bool redraw, bool notify);
  virtual CExtPopupMenuTipWnd* GetTipWindow();
  virtual bool GetPartTip(CExtPopupMenuTipWnd* tip, int part, bool tracking, RECT& screenRect, CString& text);
  virtual void ShowPartTip(CExtPopupMenuTipWnd* tip, const RECT& screenRect, const CString& text, bool tracking);
  virtual void UpdatePartTip(CExtPopupMenuTipWnd* tip, int part, bool tracking);
  virtual void MeasureBarMetrics();

  // ---- Window ----
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  // ---- Animation ----
  bool IsAnimationSiteEnabled() const override;
  bool IsAnimationEnabled() const override;
  void HandleManagerReplaced(CExtPaintManager* newManager) override;
  HWND GetAnimationSiteHwnd() override { return m_hWnd; }
  void OnAnimationTimerReleased(UINT /*timerId*/) override {}
  // The look captured for a fade is the bar as PaintBar draws it now, into the given DC.
  bool BeginAnimation(CDC* dc, const RECT& rect, bool animate, int kind) override;
  const CExtAnimationParameters* GetAnimationParameters(int kind) override;

  // ---- Hook spy (hook-capture mode) ----
  bool FilterMessageSecond(MSG& msg) override;
  bool OnMouseMoveMessage(MSG& msg) override;
  bool OnMouseClickMessage(MSG& msg) override;

  // ---- Asked by the shared tip window ----
  // Pressed with tips kept while tracking: the shared tip stays up though a button is down.
  bool KeepsTipWhileTracking() const {
    const WORD both = SBF_TIPS | SBF_TIPS_WHILE_TRACKING;
    return (m_wBarFlags & both) == both && (m_nStateFlags & STATE_PRESSED) != 0;
  }

 private:
  friend struct CExtScrollBarProbe;  // scroll_bar_probe.h

  bool IsSkinned() const { return (m_wBarFlags & SBF_SKINNED) != 0; }
  bool IsHookCaptureMode() const { return (m_wBarFlags & SBF_HOOK_CAPTURE) != 0; }
  // Invalidates (erasing) and, when asked, updates at once.
  void RedrawBar(bool updateNow);
  // Opens the context menu at a screen point (WM_CONTEXTMENU).
  void OnContextMenu(POINT screenPoint);
  // Answers the framework's size-parent message.
  void OnSizeParent(AFX_SIZEPARENTPARAMS* layout);
  void OnCancelMode();

  static constexpr UINT kContextMenuTrackFlags = 0x20000500;
  static constexpr DWORD kHookCaptureSpyMask = 0x4000010F;

  // The animated state change of a kind: the look before, the change, the look after.
  template <class Change>
  void AnimatedChange(int kind, Change&& change);
  // Stops a running fade and drops both looks.
  void DropAnimation();
  // The context menu's items, the bar's window their command target.
  void FillContextMenu(CExtPopupMenuWnd& menu);
  bool IsHorizontal() const { return GetBarOrientation() < 2; }
  // The command a context-menu item carries out (WM_COMMAND 256 to 262); false for other ids.
  bool OnContextCommand(UINT id);
  void OnHoverMouseMove(const MSG& move);

  // ---- Fields, in declaration order; public where the scroll containers or the paint record
  // read or set them ----
  int m_nLineStep = 1;

 public:
  int m_nOrientation = 4;
  WORD m_wBarFlags = SBF_DEFAULT;

 private:
  bool m_bNotifyUnchanged : 1 = false;
  HWND m_hWndAttachedStart = nullptr;
  HWND m_hWndAttachedEnd = nullptr;
  CString m_strTipLineUp;
  CString m_strTipLineDown;
  CString m_strTipPageUp;
  CString m_strTipPageDown;
  CString m_strTipThumb;

 public:
  int m_nMouseActivateResult = MA_ACTIVATE;

 private:
  int m_nMetricHBarHeight = 0;
  int m_nMetricVBarWidth = 0;

 public:
  int m_nMetricHButtonWidth = 0;
  int m_nMetricVButtonHeight = 0;
  int m_nMetricHMinThumb = 0;
  int m_nMetricVMinThumb = 0;

 private:
  BYTE m_nStateFlags : 5 = 0;
  int m_nCurrentPart = -1;
  int m_nTrackPos = -1;
  POINT m_ptContextMenu{0, 0};

 public:
  BYTE m_nExtraFlags : 2 = 0;
};

// The same control under its own run-time class: the paint managers draw it as a zoom slider
// (a thumb of fixed length on a centre mark, round buttons).
// It answers the paint layer's question for the skin of its docking position.
class CExtZoomScrollBar : public CExtScrollBar, public CExtPaintSourceQuery {
  DECLARE_DYNCREATE(CExtZoomScrollBar)

 private:
  // What the paint layer asks (through extpaint::QueryOf).
  int PaintQueryZoomPosition() override { return m_nOrientation; }
};

template <class Change>
void CExtScrollBar::AnimatedChange(int kind, Change&& change) {
  extcontrols::AnimateChange(*this, kind, std::forward<Change>(change));
}
