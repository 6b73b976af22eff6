// An up-down (spin) control whose look the toolkit takes over: the current paint manager draws
// its two arrow buttons with hover and pressed looks over a background that matches an edit
// buddy, and the non-client area fits the buddy's frame. The system up-down keeps everything
// that concerns the value: every mouse message reaches it first, and the spin only follows
// which button is hovered or pressed for drawing. State changes fade through the animation
// site the spin is for itself.
#pragma once

#include <utility>

#include "framework/afxwin.h"
#include "toolkit/controls/animated_change.h"
#include "toolkit/docking/animation_site.h"
#include "toolkit/foundation/hook_chains.h"

class CExtSpinWnd : public CSpinButtonCtrl, public CExtAnimationSingleton {
  DECLARE_DYNCREATE(CExtSpinWnd)

 public:
  // Bits of m_nSpinState.
  enum : BYTE {
    SPIN_CANCELLING = 0x01,
    SPIN_HOVER_UP = 0x02,
    SPIN_HOVER_DOWN = 0x04,
    SPIN_PRESSED_UP = 0x08,
    SPIN_PRESSED_DOWN = 0x10,
  };
  // Animation kinds passed with each state change.
  enum : int { AnimHover = 0, AnimLeave = 1, AnimPress = 2, AnimRelease = 3 };

  CExtSpinWnd();
  ~CExtSpinWnd() override;

  // ---- Added operations, in slot order ----
  virtual void PaintSpin(CDC& dc, const RECT& rc);
  virtual void PaintSpinBackground(CDC& dc, const RECT& rc);
  virtual COLORREF GetSpinBackgroundColor() const { return m_clrBackground; }
  virtual bool OnSpinMouseMove(int x, int y);
  // Only button 1 (the left button) is followed.
  virtual bool OnSpinMouseButton(int x, int y, bool down, int button);

  bool HasEditBuddy() const;
  bool IsSpinEnabled() const;
  bool IsBuddyReadOnly() const;
  // The first (up, or left of a horizontal spin) and second button of `rc` (null: the client
  // rectangle), split at its middle.
  bool GetSpinButtonRects(RECT& first, RECT& second, const RECT* rc) const;

  // ---- Window ----
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- Animation ----
  // The look captured for a fade is the spin as PaintSpin draws it now, into the given DC over
  // the animation rectangle.
  bool BeginAnimation(CDC* dc, const RECT& rect, bool animate, int kind) override;
  const CExtAnimationParameters* GetAnimationParameters(int kind) override;
  void HandleManagerReplaced(CExtPaintManager* newManager) override;
  HWND GetAnimationSiteHwnd() override { return m_hWnd; }

 private:
  friend struct CExtSpinWndProbe;  // spin_wnd_probe.h

  // ---- Fields, in declaration order ----
  BYTE m_nSpinState = 0;
  COLORREF m_clrBackground = static_cast<COLORREF>(-1);
  bool m_bNcCalculated = false;

  // A child never receives WM_ACTIVATEAPP: while the spin shows a look (and holds the capture)
  // this watch on its top-level window hands it the deactivation.
  class ActivationWatch : public CExtHookSink {
   public:
    explicit ActivationWatch(CExtSpinWnd& spin) : CExtHookSink(false), m_spin(spin) {}
    bool FilterMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam) override;

   private:
    CExtSpinWnd& m_spin;
  };

  // The window before the spin in z-order (its buddy when it sits right after it); null for none.
  HWND PreviousWindow() const;
  // The hover bits of a client point.
  BYTE HoverBitsAt(int x, int y) const;
  // With `want` the spin takes the capture (unless held) and watches its top-level window's
  // deactivation; otherwise it stops watching and releases the capture when held.
  void KeepCapture(bool want);
  void RedrawSpin();
  void DropAnimation();
  // The animated state change of a kind: the look before, the change, the look after.
  template <class Change>
  void AnimatedChange(int kind, Change&& change);
  void OnSpinCancelMode();
  LRESULT OnSpinNcCalcSize(WPARAM wParam, LPARAM lParam);
  void OnSpinPaint();
  void RecalcNonClient();

  ActivationWatch m_activationWatch{*this};
};

template <class Change>
void CExtSpinWnd::AnimatedChange(int kind, Change&& change) {
  extcontrols::AnimateChange(*this, kind, std::forward<Change>(change));
}
