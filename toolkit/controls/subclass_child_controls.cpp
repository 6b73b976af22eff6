#include "toolkit/controls/subclass_child_controls.h"

#include <vector>

#include "toolkit/controls/dynamic_controls.h"

namespace extcontrols {

namespace {
int g_liveDynamicControls = 0;
}  // namespace

int LiveDynamicControls() { return g_liveDynamicControls; }
void CountDynamicControl(int change) { g_liveDynamicControls += change; }

}  // namespace extcontrols

namespace {

// The skinned object for a child of that class and button style; null for a child left alone.
CWnd* NewSkinnedControl(const wchar_t* className, DWORD style, bool* groupBox) {
  *groupBox = false;
  if (::lstrcmpiW(className, L"STATIC") == 0) return new CExtLabelDynamic;
  if (::lstrcmpiW(className, L"EDIT") == 0) return new CExtEditDynamic;
  if (::lstrcmpiW(className, L"COMBOBOX") == 0) return new CExtComboBoxDynamic;
  if (::lstrcmpiW(className, L"BUTTON") == 0) {
    switch (style & BS_TYPEMASK) {
      case BS_PUSHBUTTON:
      case BS_DEFPUSHBUTTON:
        return new CExtButtonDynamic;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
        return new CExtCheckBoxDynamic;
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
        return new CExtRadioButtonDynamic;
      case BS_GROUPBOX:
        *groupBox = true;
        return new CExtGroupBoxDynamic;
      default:  // user, push-box, owner-drawn, split and command-link buttons draw themselves
        return nullptr;
    }
  }
  if (::lstrcmpiW(className, L"msctls_progress32") == 0) return new CExtProgressWndDynamic;
  if (::lstrcmpiW(className, L"SCROLLBAR") == 0) return new CExtScrollBarDynamic;
  if (::lstrcmpiW(className, L"MSCTLS_UPDOWN32") == 0) return new CExtSpinWndDynamic;
  return nullptr;
}

}  // namespace

void SubclassChildControls(HWND parent) {
  if (parent == nullptr || !::IsWindow(parent)) return;
  std::vector<HWND> groupBoxes;
  HWND last = nullptr;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    last = child;
    if (CWnd::FromHandlePermanent(child) != nullptr) continue;
    wchar_t className[513] = {};
    ::GetClassNameW(child, className, 512);
    bool groupBox = false;
    CWnd* control = NewSkinnedControl(className, static_cast<DWORD>(::GetWindowLongPtrW(child, GWL_STYLE)), &groupBox);
    if (control == nullptr) continue;
    if (!control->SubclassWindow(child)) {
      delete control;
      continue;
    }
    if (::IsWindowVisible(child))
      ::RedrawWindow(child, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
    if (groupBox) {
      ::InvalidateRect(child, nullptr, TRUE);
      groupBoxes.push_back(child);
    }
  }
  HWND after = last;
  for (HWND box : groupBoxes) {
    if (!::IsWindow(box)) continue;
    if (box != after) ::SetWindowPos(box, after, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    after = box;
  }
}
