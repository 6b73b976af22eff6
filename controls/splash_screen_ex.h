// A topmost pop-up shaped like its bitmap (magenta pixels are cut out), with an
// optional line of text over the bitmap. It hides and destroys itself after a
// timeout or, with kSplashCloseOnInput, at the first click or key press. The
// window going does not delete the object: its owner keeps and deletes it.
#pragma once

#include "framework/afxwin.h"

enum : DWORD {
  kSplashFadeIn = 0x01,
  kSplashFadeOut = 0x02,
  kSplashDropShadow = 0x04,
  kSplashCenterParent = 0x10,
  kSplashCloseOnInput = 0x20,
};

constexpr wchar_t kSplashWindowClass[] = L"SplashScreenExClass";
constexpr COLORREF kSplashKeyColour = RGB(255, 0, 255);

class CSplashScreenEx : public CWnd {
  DECLARE_DYNAMIC(CSplashScreenEx)
 public:
  CSplashScreenEx();
  ~CSplashScreenEx() override;

  // Registers the window class, creates the hidden pop-up owned by parent and
  // captures the mouse. timeoutMs 0 keeps it until input or Hide.
  BOOL Create(CWnd* parent, int timeoutMs, DWORD style);
  // Loads the bitmap from the resource module, sizes and places the window and
  // shapes it with BuildShapeRegion. FALSE when the bitmap is missing.
  BOOL SetBitmap(UINT bitmapId);
  void Show();
  // Hides (fading with kSplashFadeOut) and destroys the window. The timer and the closing input
  // hide through it too: an owner that must act around the splash's going overrides it.
  virtual void Hide();

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnPaint();
  afx_msg LRESULT OnPrintClient(CDC* pDC, UINT nFlags);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

 private:
  friend struct CSplashScreenExProbe;  // splash_screen_ex_probe.h

  BOOL RegisterSplashClass();
  void PaintContent(CDC* pDC);
  // Shapes the window like its bitmap: one rectangle per run of non-magenta pixels in each row;
  // a run that gets to the last column takes that column in. FALSE without a window or a
  // readable bitmap.
  BOOL BuildShapeRegion();

  using AnimateWindowFn = BOOL(WINAPI*)(HWND, DWORD, DWORD);

  // The fields in their order; the owners set the text line's look and text directly and
  // redraw the window.
  AnimateWindowFn m_animateWindow = nullptr;  // null where the system lacks it
  CWnd* m_parent = nullptr;
  CBitmap m_bitmap;

 public:
  CFont m_font;  // starts as the default GUI font

 private:
  DWORD m_style = 0;
  int m_timeout = 2000;

 public:
  CString m_text;
  CRect m_textRect;
  UINT m_textFormat = DT_CENTER | DT_VCENTER | DT_WORDBREAK;
  COLORREF m_textColor = 0;

 private:
  CSize m_bitmapSize{0, 0};
  // Where SetBitmap placed the window (screen coordinates).
  int m_x = 0;
  int m_y = 0;
};
