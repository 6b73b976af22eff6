// What the colour menu tests share: a window that records the three colour messages the menu
// posts, in order, with their parameters.
#pragma once

#include <vector>

#include "toolkit/bars/popup_color_menu_wnd.h"

namespace color_test {

class Receiver : public CWnd {
 public:
  struct Note {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  bool Create() {
    return CreateEx(0, AfxRegisterWndClass(0), L"Colour receiver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) != FALSE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtPopupColorMenuWnd::g_nMsgNotifyColorChanged ||
        message == CExtPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally ||
        message == CExtPopupColorMenuWnd::g_nMsgNotifyCustColor) {
      notes.push_back(Note{message, wParam, lParam});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // The wParams of the notes of one message, in order.
  std::vector<WPARAM> Of(UINT message) const {
    std::vector<WPARAM> out;
    for (const Note& note : notes)
      if (note.message == message) out.push_back(note.wParam);
    return out;
  }
  std::vector<Note> notes;
};

}  // namespace color_test
