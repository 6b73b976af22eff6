// The base of every toolkit popup (menus, colour menus, tips): the opener's rectangle and the
// tracking cookie, the show animation with its three 32-bit images, and the drop shadow, either
// painted into a margin of the window (CExtWndShadow) or a separate layered window
// (CExtShadowCtrl). Popups never take the activation from the window that opened them.
// User-interface thread only.
#pragma once

#include <ctime>

#include "framework/afxwin.h"
#include "toolkit/bars/shadow_ctrl.h"
#include "toolkit/bars/wnd_shadow.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

class CExtPopupMenuWnd;

class CExtPopupBaseWnd : public CWnd, public CExtPmBridge {
  DECLARE_DYNCREATE(CExtPopupBaseWnd)

 public:
  // Draws the tracked area of the opener (the exclude rectangle, screen coordinates) into dc;
  // false when it drew nothing.
  using TrackedAreaCallback = bool (*)(UINT cookie, CDC* dc, CExtPopupBaseWnd* popup, const RECT& exclude);

  // Bits of m_placementFlags.
  enum : BYTE {
    kPlacementExcludeGiven = 0x01,  // an exclude rectangle was given
    kPlacementJoined = 0x02,        // drawn as one shape with the opener
  };
  // Bits of m_stateBits.
  enum : BYTE { kStateAnimationDone = 0x01 };
  // Timer ids.
  enum : UINT_PTR {
    kTimerAnimation = 666,
    kTimerDelayedShow = 669,
    kTimerRepaint = 672,
    kTimerIgnored = 673,
  };
  // Animation kinds (-2 to 10).
  enum : int {
    kAnimExpand = -2,
    kAnimFinalFrame = -1,
    kAnimNone = 0,
    kAnimRandom = 1,
    kAnimSlideDiagonal = 2,
    kAnimSlideVertical = 3,
    kAnimFade = 4,
    kAnimUnfold = 5,
    kAnimUnfoldVertical = 6,
    kAnimNoise = 7,
    kAnimGrid = 8,
    kAnimCirclesGrow = 9,
    kAnimCirclesShrink = 10,
  };

  // ---- Process-wide switches ----
  static int g_defaultAnimationKind;     // 0: no show animation unless a caller sets a kind
  static bool g_stretchExpansionRows;    // expansion rows stretched instead of copied

  CExtPopupBaseWnd();
  ~CExtPopupBaseWnd() override;

  // Destroys the shadow window first, then the popup's own window.
  BOOL DestroyWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- Bridge to the paint-manager holder ----
  void RegisterBridge(bool atTail) override;
  void UnregisterBridge() override;
  HWND BridgedWindow() override { return m_hWnd; }
  CExtPaintManager* BridgedManager() override;

  // ---- The popup's own virtual operations, in this order ----
  virtual bool IsFadeOutOn() { return false; }
  virtual bool LayoutIsRtl();
  virtual UINT TrackCookie() { return m_cookieValid ? m_cookie : 0; }
  virtual bool IsItemSubmenu();
  virtual bool IsDisplayOnly() { return false; }
  virtual void ResetAnimation();
  virtual void StartAnimation();
  virtual void QueryAnimationKind(int& /*kind*/) {}
  virtual void OnAnimationFinished();
  virtual bool HasShadow();
  virtual bool UsesShadowWindow();
  virtual void DrawAnimationFrame(CDC& dc);
  virtual int ShadowSize();
  virtual void DoPaint(CDC& /*dc*/, bool /*useMemoryDc*/) {}
  virtual void RequestRepaint();
  virtual void GetMenuAreaRect(RECT* rect);
  virtual bool IsHelpMode() { return false; }

  // ---- State read by derived popups and tests ----
  bool IsAnimationDone() const { return (m_stateBits & kStateAnimationDone) != 0; }
  bool IsJoined() const { return (m_placementFlags & kPlacementJoined) != 0; }
  // Runs the animation's step now when its time has passed. The step's timer comes only once the
  // thread's queue is empty, so input that waited there while the program was busy is read before
  // it: without this, keys typed after the show would still count as typed during it.
  void CatchUpAnimation();

  // ---- Input offered to the owner before a menu acts on it ----
  // Sent by address in wParam (lParam 0) with one of the four messages below to the menu's owner
  // window. Keys: code the virtual key, first the repeat count, second the key flags. Clicks and
  // moves: code the message, first and second the point in the menu's client coordinates. The
  // wheel: code the message and m_hookData the hook's MOUSEHOOKSTRUCT pointer.
  struct TranslatedEvent_t {
    enum : BYTE { kHandled = 0x01, kNoEat = 0x02 };
    CExtPopupMenuWnd* m_pMenu = nullptr;
    BYTE m_flags = 0;
    UINT m_code = 0;
    int m_first = 0;
    int m_second = 0;
    LPARAM m_hookData = 0;

    TranslatedEvent_t(CExtPopupMenuWnd* menu, bool noEat, UINT code, int first, int second, LPARAM hookData = 0)
        : m_pMenu(menu), m_flags(noEat ? kNoEat : 0), m_code(code), m_first(first), m_second(second),
          m_hookData(hookData) {}
    bool NoEat() const { return (m_flags & kNoEat) != 0; }
    // Each clears the handled bit, sends its message to target and answers the handled bit;
    // false for a missing or dead target. Without a target: the menu's owner window.
    bool SendTranslateKeyboardEvent(HWND target);
    bool SendTranslateMouseClickEvent(HWND target);
    bool SendTranslateMouseMoveEvent(HWND target);
    bool SendTranslateMouseWheelEvent(HWND target);
    bool SendTranslateKeyboardEvent();
    bool SendTranslateMouseClickEvent();
    bool SendTranslateMouseMoveEvent();
    bool SendTranslateMouseWheelEvent();

   private:
    bool IsHandled() const { return (m_flags & kHandled) != 0; }
    bool Send(HWND target, UINT message);
    HWND OwnerOfMenu() const;
  };
  static const UINT g_nMsgTranslateKeyboardEvent;
  static const UINT g_nMsgTranslateMouseClickEvent;
  static const UINT g_nMsgTranslateMouseMoveEvent;
  static const UINT g_nMsgTranslateMouseWheelEvent;

 protected:
  // Deletes the four animation bitmaps and clears the pixel pointers.
  void FreeAnimationBitmaps();
  // A composing system, and Wine (which keeps every window's pixels apart), give a window's dc
  // the window's own pixels, never the screen beneath: a popup then reads the screen into
  // m_bmpDesktop before it shows, for its shadow and its first frame.
  static bool ScreenUnreadableThroughWindows();
  void SaveScreenUnder();

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnNcPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  afx_msg void OnCancelMode();
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  friend struct CExtPopupBaseWndProbe;  // popup_base_wnd_probe.h

  static constexpr UINT kAnimationStepMs = 30;
  static constexpr int kAnimationStepPercent = 20;
  static bool g_shadowsEnabled;        // on at start
  static clock_t g_lastAnimationTick;  // clock value of the last animation step

  // One step of the show animation (what timer 666 does).
  void StepAnimation();
  // The client area grown to the joined opener, and what frames of the kinds 2-10 share: the
  // opener drawn from the after image and excluded from clipping, and the shadow margin kept.
  void DrawJoinedAreaAndClip(CDC& dc, CDC& afterDc, const RECT& client, bool clipShadowMargin);
  // Makes the three images of a frame; false (nothing made) when one cannot be made.
  bool CreateAnimationImages(CDC& dc, CDC& memory, int cx, int cy);

  // ---- Members, in order (access switched inline to keep it) ----
 public:
  RECT m_rcExclude{};               // the opener, screen coordinates (empty: none)

 protected:
  POINT m_ptTrack{};                // where the popup appears
  POINT m_ptTrackRequested{};       // the track point before placement adjusted it
  POINT m_ptCreationCursor{};       // cursor when the popup was created
  POINT m_ptCreationCursorCopy{};   // cleared by the first mouse move that matches it
  BYTE m_placementFlags = 0;

 public:
  UINT m_cookie = 0;
  TrackedAreaCallback m_pfnTrackedArea = nullptr;

 protected:
  BYTE m_cookieValid = 0;

 public:
  int m_animationKind = 0;

 protected:
  int m_endOfAnimationSound = 0;    // sound event played when the show animation ends

 private:
  // Bits of the animation's images.
  DWORD* m_pBeforePixels = nullptr;
  DWORD* m_pAfterPixels = nullptr;
  DWORD* m_pFramePixels = nullptr;
  int m_progress = 0;
  int m_previousProgress = 0;

 protected:
  BYTE m_stateBits = 0;

 public:
  int m_contentWidth = 1, m_contentHeight = 1;  // sizes of the menu layout
  int m_joinSide = 0;               // 0 none, 1 to 4: side touching the exclude rectangle
  CExtWndShadow m_shadowBody;
  CExtWndShadow m_shadowJoined;
  CExtShadowCtrl m_shadowWindow;

 private:
  CBitmap m_bmpBefore;

 public:
  CBitmap m_bmpDesktop;  // the screen under the popup, read before it showed

 private:
  CBitmap m_bmpAfter, m_bmpFrame;
  HFONT m_hFont = nullptr;
  BYTE m_printing = 0;  // painting for a print request
};
