// A button in a control bar's caption (close, menu). The bar owns its buttons and deletes them
// through Destroy; the caption layout places them and the paint manager draws them.
#pragma once

#include "framework/afxwin.h"

class CExtControlBar;

class CExtBarNcAreaButton : public CObject {
  DECLARE_DYNCREATE(CExtBarNcAreaButton)

 public:
  // State bits.
  enum : BYTE { Hover = 0x01, Pressed = 0x02, Disabled = 0x04, PaintedIntoMenu = 0x08 };

  explicit CExtBarNcAreaButton(CExtControlBar* bar = nullptr) : m_pBar(bar) {}
  ~CExtBarNcAreaButton() override = default;

  // Deletes the button through its virtual destructor.
  virtual void Destroy() { delete this; }

  CExtControlBar* m_pBar;
  RECT m_rc{};  // window coordinates of the window that paints it
  BYTE m_nState = 0;
};
