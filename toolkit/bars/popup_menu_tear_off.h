// The tear-off drag of a popup menu with a tear-off strip: the menu's owner answers
// g_nMsgTearOff at stage 0 with the window of a control bar it provides; while the cursor stays
// near the strip the menu stays shown, once it leaves the menu hides and the bar floats at the
// cursor, and coming back shows the menu again and hides the bar. A button release or a key ends
// the drag (stage 2): a menu left hidden closes its whole tree, a shown one stays open.
// The thread's tracking hooks feed the drag (g_pTearOff is set exactly while one runs).
#pragma once

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/hook_chains.h"

struct CExtPopupMenuWnd::TEAROFFNOTIFICATON : public CExtHookSink {
  // Bits of m_nFlags.
  enum : BYTE { kTornOff = 0x01, kReshowing = 0x02, kCancelled = 0x04, kEnded = 0x08 };
  // Stages sent with every notification.
  enum : int { kStageCreate = 0, kStageDragging = 1, kStageFinished = 2 };

  explicit TEAROFFNOTIFICATON(CExtPopupMenuWnd* menu, const POINT* start);
  ~TEAROFFNOTIFICATON() override;

  // ---- fields, in order ----
  HWND m_hWndCapture = nullptr;  // the bar's window: the owner fills it in at stage 0
  HWND m_hWndMenu = nullptr;
  HWND m_hWndHooked = nullptr;  // the frame whose size and show messages the drag watches
  CExtPopupMenuWnd* m_pPopup = nullptr;
  CExtControlBar* m_pBar = nullptr;
  POINT m_ptStart{};
  int m_nThresholdX = kZoneInflate, m_nThresholdY = kZoneInflate;
  RECT m_rcTearOffZone{};
  RECT m_rcCustomFloat{};
  BYTE m_nFlags = 0;
  int m_nStage = kStageCreate;

  static TEAROFFNOTIFICATON* g_pTearOff;

  // ---- the drag, in order ----
  virtual bool Run();
  virtual bool DragLoop();
  virtual void DragStep();
  virtual bool IsInTearOffZone(const POINT* screen);
  // The thread's hooks offer the drag every event first; true eats it. Each answers false when
  // this drag is not the active one.
  virtual bool OnDragWheel(WPARAM message, LPARAM hookData);
  virtual bool OnDragMouseMove(POINT screen);
  virtual bool OnDragButton(UINT message, POINT screen);
  virtual bool OnDragKey(UINT virtualKey, UINT repeatCount, UINT keyFlags);

  bool FilterMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam) override;

 private:
  friend struct TearOffProbe;  // popup_menu_tear_off_probe.h

  bool IsActive() const { return g_pTearOff == this; }
  bool Has(BYTE bit) const { return (m_nFlags & bit) != 0; }
  // Sends the current stage to the menu's command target; false when there is none.
  bool Notify();
  void Set(BYTE bit, bool on) { m_nFlags = static_cast<BYTE>(on ? (m_nFlags | bit) : (m_nFlags & ~bit)); }
  // Ends the drag at the current position (a release or a key).
  void EndHere();
  void ShowMenuAgain();
  void FloatBarAt(POINT cursor);
  void AttachHooked(HWND window);

  static constexpr int kZoneInflate = 5;
  // The cursor stays "on the strip" this far above and below it.
  static constexpr int kStripSlack = 15;
  // Where the floating bar's frame goes relative to the cursor.
  static constexpr int kFloatOffsetX = 30, kFloatOffsetY = 10;
};
