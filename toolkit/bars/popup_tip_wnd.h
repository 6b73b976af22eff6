// The small topmost popup that shows a tip text: item tips of popup menus and, through the one
// tip shared by the popup-menu site, the tips of bars and controls. Six shapes: a balloon with a
// pointer (1 with icon, 2 without) or a rectangle below (3, 4) or above (5, 6) the target, with
// or without icon. It shows after a delay, hides itself when the pointer leaves the target, a
// mouse button or Alt is pressed, and can fade in as a layered window.
#pragma once

#include <ctime>

#include "toolkit/bars/popup_base_wnd.h"
#include "toolkit/foundation/cmd_icon.h"

class CExtPopupMenuTipWnd : public CExtPopupBaseWnd {
  DECLARE_DYNCREATE(CExtPopupMenuTipWnd)

 public:
  enum : int {
    kShapeNone = 0,
    kShapeBalloonIcon = 1,
    kShapeBalloon = 2,
    kShapeBelowIcon = 3,
    kShapeBelow = 4,
    kShapeAboveIcon = 5,
    kShapeAbove = 6,
  };
  // Bits of m_flipBits.
  enum : BYTE { kFlipLeft = 0x01, kFlipBelow = 0x02 };
  // Bits of m_fadeBits.
  enum : BYTE { kFadeLayered = 0x01, kFadeKeepTransparent = 0x02 };
  // Bit of m_keepBits.
  enum : BYTE { kKeepWhenLeft = 0x01 };

  CExtPopupMenuTipWnd();
  ~CExtPopupMenuTipWnd() override;

  // ---- Virtual operations added here, in this order ----
  // The handle of the tip's content, when a caller keeps one with it (none by default).
  virtual UINT_PTR ContentHandle() const { return m_contentHandle; }
  virtual CString GetText() const { return m_text; }
  // Stores the text (null as empty) trimmed of white space at both ends.
  virtual void SetText(LPCWSTR text);
  virtual int GetShape() const { return m_shape; }
  virtual void SetShape(int shape) { m_shape = shape; }
  virtual int GetShadowSize() const { return m_shadowSize; }
  // A changed size releases the painted shadow.
  virtual void SetShadowSize(int size);
  // Lays out and shows the tip for the target (screen coordinates), at once or after a delay;
  // deferred lets a layered tip's showing join a window-position batch.
  virtual bool ShowAt(CWnd* owner, const RECT* target, bool immediate, HDWP* deferred = nullptr);
  virtual void Hide();
  // 0 with a shadow window, else the size or for -1 the paint manager's tip depth; never < 0.
  virtual int EffectiveShadowSize();
  // The window region for the text and shape, and the window size; null for shape 0 or > 6.
  virtual HRGN CalcRegion(CDC* dc, SIZE* size);

  void DoPaint(CDC& dc, bool useMemoryDc) override;
  void OnAnimationFinished() override;

  // Sets the layered opacity of every tip with fade bit 1 (of the class or one derived from
  // it, when given) to its alpha.
  static void ReapplyLayeredAlphaAll(const CRuntimeClass* kind);
  // The target rectangle the tip shows for (screen coordinates).
  const RECT& GetTarget() const { return m_rcExclude; }
  HWND GetOwnerWnd() const { return m_hWndOwner; }

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  DECLARE_MESSAGE_MAP()

 private:
  friend struct CExtPopupMenuTipWndProbe;  // popup_tip_wnd_probe.h

  // In layered mode, from Windows 2000 on, gives the window the tip's alpha.
  virtual void ApplyAlpha();

  enum : UINT_PTR { kTimerLeaveCheck = 671, kTimerInputWatch = 673 };
  static constexpr LONG kNoCentre = -0x7FFF;

  // ---- Process-wide switches ----
  static bool g_tipsEnabled;  // on at start
  static bool g_useWorkArea;  // bound tips by the work area (else the whole monitor)

  // ---- Members, in order ----
  RECT m_rcPlacementOverride{};
  int m_shortDelay = 20, m_longDelay = 500;
  BYTE m_keepBits = 0;
  CFont m_font;
  CExtCmdIcon m_icon;
  int m_iconCx = 16, m_iconCy = 16;
  int m_rectInsetX = 3, m_rectInsetY = 2;
  int m_balloonInsetX = 12, m_balloonInsetY = 10;
  int m_pointerCx = 25, m_pointerCy = 25;
  int m_iconGap = 5;
  int m_anchorOffset = 12;
  int m_targetGap = 13;
  int m_shadowSize = -1;
  CString m_text;
  BYTE m_flipBits = 0;
  int m_shape = kShapeBalloonIcon;
  UINT_PTR m_contentHandle = 0;
  CExtWndShadow m_shadow;
  time_t m_lastShowTime = 0;
  BYTE m_fadeBits = 0;
  POINT m_ptCentre{kNoCentre, kNoCentre};
  BYTE m_alpha = 255;
  HWND m_hWndOwner = nullptr;

  bool IsLayeredMode() const;
  // Sets the opacity of a layered tip window (the first show's invisible paint, the fade-in).
  void SetOpacity(BYTE alpha);
  bool HasIcon() const;
  bool IsBalloon() const { return m_shape == kShapeBalloonIcon || m_shape == kShapeBalloon; }
  // The monitor area that bounds the tip (work area or whole monitor of the point's monitor).
  RECT MonitorAreaFor(HWND window, const RECT* target);
  bool CreateTipWindow(CWnd* owner);
  // Timer 669: show now.
  void ShowNow();
  void CreateShadowWindowIfNeeded();
  // The paint manager's tip shadow depth, which a size of -1 stands for; 0 without a manager.
  int ThemeShadowDepth();
  // The font the text is measured and drawn with.
  HFONT TextFont();
  // The text rectangle measured with DT_CALCRECT (at the origin).
  RECT MeasureText(CDC& dc);

  CExtPopupMenuTipWnd* m_pNextTip = nullptr;  // process-wide list of tips
  POINT m_ptAnchor{};                         // anchor of the last layout
};
