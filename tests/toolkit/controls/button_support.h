// For the edit and button tests: a parent that records the commands its controls send, a paint
// manager that records the requests it is given, and helpers that make controls over a parent.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "framework/afxwin.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/edit.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/paint_manager.h"

namespace btntest {

constexpr LPCWSTR kProfile = L"controls test";

struct Command {
  UINT id;
  UINT code;
  HWND from;
};

class CommandParent : public CWnd {
 public:
  // A top-level popup window with a client area of the given size, bound to the test profile.
  bool Make(int width, int height, bool visible, int x = 40, int y = 40) {
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0);
    RECT rc{0, 0, width, height};
    ::AdjustWindowRectEx(&rc, style, FALSE, 0);
    if (!CreateEx(0, cls, L"controls test", style, x, y, rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr))
      return false;
    return g_CommandManagerHolder->EnsureProfile(kProfile, m_hWnd, nullptr);
  }
  void Unmake() {
    if (m_hWnd == nullptr) return;
    g_CommandManagerHolder->UnbindWindow(m_hWnd, false);
    DestroyWindow();
  }
  // The BN_CLICKED notifications (a double click also brings BN_DOUBLECLICKED) of the id.
  int Count(UINT id) const {
    int n = 0;
    for (const Command& c : commands) n += c.id == id && c.code == BN_CLICKED;
    return n;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
      if (onCommand) onCommand(commands.back());
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<Command> commands;
  std::function<void(const Command&)> onCommand;
};

inline bool MakeButton(CExtButton& button, CWnd& parent, LPCWSTR text, DWORD style, const RECT& rect, UINT id) {
  return button.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect, &parent, id) != FALSE;
}

// Auto radio buttons in a column, the first opening the group: `first` moved down `step` pixels
// for each next one, ids counting up from firstId.
template <size_t N>
bool MakeRadioColumn(CExtRadioButton (&radios)[N], CWnd& parent, const RECT& first, int step, UINT firstId) {
  for (size_t i = 0; i < N; ++i) {
    const int dy = step * static_cast<int>(i);
    const RECT rect{first.left, first.top + dy, first.right, first.bottom + dy};
    if (!MakeButton(radios[i], parent, L"r", BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), rect,
                    firstId + static_cast<UINT>(i)))
      return false;
  }
  return true;
}

inline bool MakeEdit(CExtEdit& edit, CWnd& parent, DWORD style, const RECT& rect, UINT id,
                     DWORD exStyle = WS_EX_CLIENTEDGE) {
  if (!edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | style, rect, &parent, id)) return false;
  if (exStyle != 0) {
    edit.ModifyStyleEx(0, exStyle, SWP_FRAMECHANGED);
  }
  return true;
}

// The classic theme, remembering the requests of the button, check-box and radio drawing, of
// edit frames and of the button image hook (the drawing itself runs as usual).
class RecordingPaintManager : public CExtPaintManager {
 public:
  struct PushSeen {
    CObject* source;
    CString text;
    bool defaultButton, hover, pushed, enabled, flat, dropDown, separated, pushedDropDown, focus, icon;
    int textAlign;
    LONG fontWeight;
    COLORREF face, disabled, normal, hoverColor, pressed;
    RECT borderSizes;
  };
  struct MarkSeen {
    CObject* source;
    bool radio;
    int state;
    CString text;
    int textAlign;
    COLORREF disabled, normal, hoverColor, pressed, background;
  };
  struct FrameSeen {
    RECT rect;
    bool hover, enabled, focused, readOnly;
  };

  void DrawCommandButton(CDC& dc, PushButtonPaintRequest& r) override {
    LOGFONTW lf{};
    if (r.m_font != nullptr) ::GetObjectW(r.m_font, sizeof lf, &lf);
    pushes.push_back({r.m_source, r.m_text, r.m_defaultPushButton != 0, r.m_hover != 0, r.m_pushed != 0,
                      r.m_enabled != 0, r.m_flat != 0, r.m_dropDown != 0, r.m_separatedDropDown != 0,
                      r.m_pushedDropDown != 0, r.m_drawFocusRect != 0, r.m_icon != nullptr && !r.m_icon->IsBlank(),
                      r.m_textAlign, lf.lfWeight, r.m_clrFace,
                      r.m_clrTextDisabled, r.m_clrTextNormal, r.m_clrTextHover, r.m_clrTextPressed,
                      r.m_borderSizes});
    CExtPaintManager::DrawCommandButton(dc, r);
  }
  // Remembers what the image hook is given; the theme's own painting still runs.
  bool DrawButtonImage(CObject* image, CObject* button, LPARAM value) override {
    images.push_back({image, button});
    return CExtPaintManager::DrawButtonImage(image, button, value);
  }
  void DrawCheckBoxControl(CDC& dc, CheckRadioPaintRequest& r) override {
    Mark(r, false);
    CExtPaintManager::DrawCheckBoxControl(dc, r);
  }
  void DrawRadioControl(CDC& dc, CheckRadioPaintRequest& r) override {
    Mark(r, true);
    CExtPaintManager::DrawRadioControl(dc, r);
  }
  void DrawControlFrame(CDC& dc, ControlFramePaintRequest& r) override {
    frames.push_back({r.m_rect, r.m_hover != 0, r.m_enabled != 0, r.m_focused != 0, r.m_readOnly != 0});
    CExtPaintManager::DrawControlFrame(dc, r);
  }
  void Clear() {
    pushes.clear();
    marks.clear();
    frames.clear();
    images.clear();
  }

  std::vector<PushSeen> pushes;
  std::vector<MarkSeen> marks;
  std::vector<FrameSeen> frames;
  struct ImageSeen {
    CObject* image;
    CObject* button;
  };
  std::vector<ImageSeen> images;

 private:
  void Mark(CheckRadioPaintRequest& r, bool radio) {
    marks.push_back({r.m_source, radio, r.m_checkState, r.m_text, r.m_textAlign, r.m_clrTextDisabled,
                     r.m_clrTextNormal, r.m_clrTextHover, r.m_clrTextPressed, r.m_clrBackground});
  }
};

}  // namespace btntest
