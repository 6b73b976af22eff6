// Resizable dialogs for tests: made from an in-memory template with a sizing frame, children
// created in exact client pixels, and the client size set exactly.
#pragma once

#include <functional>
#include <vector>

#include "test_dialog.h"
#include "toolkit/controls/resizable_dialog.h"
#include "toolkit/controls/resizable_dialog_probe.h"

namespace restest {

class TestDialog : public CExtResizableDialog {
 public:
  // Runs at initialisation, after the base (children of the template exist then).
  std::function<void(TestDialog&)> m_onInit;
  // Commands that reached the dialog (button clicks).
  std::vector<UINT> m_commands;

  BOOL OnInitDialog() override {
    const BOOL result = CExtResizableDialog::OnInitDialog();
    if (m_onInit) m_onInit(*this);
    return result;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == BN_CLICKED) m_commands.push_back(LOWORD(wParam));
    return CExtResizableDialog::OnCommand(wParam, lParam);
  }
  // What the dialog keeps to itself: whether its own size-move loop runs, and the control that
  // gets the focus back.
  bool InSizeMoveLoop() const { return ResizableDialogProbe::InSizeMoveLoop(*this); }
  HWND RememberedFocus() const { return ResizableDialogProbe::RememberedFocus(*this); }
};

// A template whose style is changed: a sizing frame added (or the given style used).
inline void SetTemplateStyle(ctltest::DialogTemplate& t, DWORD style) {
  const_cast<DLGTEMPLATE*>(t.Get())->style = style;
}

constexpr DWORD kResizableStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT;
constexpr DWORD kNestedStyle = WS_CHILD | DS_CONTROL | DS_SETFONT | WS_VISIBLE;

// Creates the dialog (hidden) from a template of that size with a sizing frame.
inline bool Open(TestDialog& dialog, ctltest::DialogTemplate& t, CWnd* parent = nullptr) {
  return dialog.CreateIndirect(t.Get(), parent) != FALSE;
}

// Sets the client size exactly (the window size follows the frame).
inline void SetClientSize(CWnd& w, int cx, int cy) {
  CRect window, client;
  w.GetWindowRect(&window);
  w.GetClientRect(&client);
  w.SetWindowPos(nullptr, 0, 0, cx + window.Width() - client.Width(), cy + window.Height() - client.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

inline CSize ClientSize(HWND hWnd) {
  RECT rc{};
  ::GetClientRect(hWnd, &rc);
  return CSize(rc.right, rc.bottom);
}

// A child window at client pixels of its parent.
inline HWND MakeChild(HWND parent, const RECT& rc, const wchar_t* cls = L"STATIC", DWORD style = 0, UINT id = 0) {
  return ::CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, rc.left, rc.top, rc.right - rc.left,
                           rc.bottom - rc.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                           ::GetModuleHandleW(nullptr), nullptr);
}

inline CRect RectIn(HWND parent, HWND child) {
  CRect rc;
  ::GetWindowRect(child, &rc);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

}  // namespace restest
