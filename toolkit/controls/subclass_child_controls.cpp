/*
 * Walks the direct children of a window, picks a skinned control by window class and button style,
 * and attaches it to the existing child. Until SubclassWindow succeeds the new object belongs to
 * the loop; from then on it belongs to its window and is deleted in PostNcDestroy. Group boxes are
 * noted on the way and moved in z-order after the walk, so that the walk itself meets a stable
 * sibling order.
 */
#include "toolkit/controls/subclass_child_controls.h"

#include <new>
#include <vector>

#include "toolkit/controls/button.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/group_box.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/progress_wnd.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/spin_wnd.h"

namespace {

// Nobody keeps these objects, so each deletes itself once its window is gone. They report
// their base's run-time class, so the paint managers treat them as the base.
#define EXT_DYNAMIC_CONTROL(name, base) \
  class name : public base {            \
   protected:                           \
    void PostNcDestroy() override {     \
      base::PostNcDestroy();            \
      delete this;                      \
    }                                   \
  };

EXT_DYNAMIC_CONTROL(CExtLabelDynamic, CExtLabel)
EXT_DYNAMIC_CONTROL(CExtEditDynamic, CExtEdit)
EXT_DYNAMIC_CONTROL(CExtComboBoxDynamic, CExtComboBox)
EXT_DYNAMIC_CONTROL(CExtButtonDynamic, CExtButton)
EXT_DYNAMIC_CONTROL(CExtCheckBoxDynamic, CExtCheckBox)
EXT_DYNAMIC_CONTROL(CExtRadioButtonDynamic, CExtRadioButton)
EXT_DYNAMIC_CONTROL(CExtGroupBoxDynamic, CExtGroupBox)
EXT_DYNAMIC_CONTROL(CExtProgressWndDynamic, CExtProgressWnd)
EXT_DYNAMIC_CONTROL(CExtScrollBarDynamic, CExtScrollBar)
EXT_DYNAMIC_CONTROL(CExtSpinWndDynamic, CExtSpinWnd)

#undef EXT_DYNAMIC_CONTROL

// The skinned object for a child of that class and button style; null for a child left alone
// or when memory runs out (the child then simply stays standard).
CWnd* NewSkinnedControl(const wchar_t* className, DWORD style, bool* groupBox) {
  *groupBox = false;
  // Window class names ignore case, so the comparison does too. The whole name must match: a
  // control registered under a name of its own stays as it is.
  if (::lstrcmpiW(className, L"STATIC") == 0) return new (std::nothrow) CExtLabelDynamic;
  if (::lstrcmpiW(className, L"EDIT") == 0) return new (std::nothrow) CExtEditDynamic;
  if (::lstrcmpiW(className, L"COMBOBOX") == 0) return new (std::nothrow) CExtComboBoxDynamic;
  if (::lstrcmpiW(className, L"BUTTON") == 0) {
    // The button type is a number in the low bits, not a set of flags, so it is masked out and
    // compared whole: 0x00010003, an automatic check box with a tab stop, gives 3.
    switch (style & BS_TYPEMASK) {
      case BS_PUSHBUTTON:
      case BS_DEFPUSHBUTTON:
        return new (std::nothrow) CExtButtonDynamic;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
        return new (std::nothrow) CExtCheckBoxDynamic;
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
        return new (std::nothrow) CExtRadioButtonDynamic;
      case BS_GROUPBOX:
        *groupBox = true;
        return new (std::nothrow) CExtGroupBoxDynamic;
      default:  // user, push-box, owner-drawn, split and command-link buttons draw themselves
        return nullptr;
    }
  }
  if (::lstrcmpiW(className, L"msctls_progress32") == 0) return new (std::nothrow) CExtProgressWndDynamic;
  if (::lstrcmpiW(className, L"SCROLLBAR") == 0) return new (std::nothrow) CExtScrollBarDynamic;
  if (::lstrcmpiW(className, L"MSCTLS_UPDOWN32") == 0) return new (std::nothrow) CExtSpinWndDynamic;
  return nullptr;
}

}  // namespace

void SubclassChildControls(HWND parent) {
  if (parent == nullptr || !::IsWindow(parent)) return;
  std::vector<HWND> groupBoxes;
  HWND last = nullptr;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    last = child;
    // A child that already has a permanent framework object cannot take a second one. This also
    // makes a repeated call pass over the children done before.
    if (CWnd::FromHandlePermanent(child) != nullptr) continue;
    wchar_t className[513] = {};
    ::GetClassNameW(child, className, 513);
    bool groupBox = false;
    CWnd* control = NewSkinnedControl(className, static_cast<DWORD>(::GetWindowLongPtrW(child, GWL_STYLE)), &groupBox);
    if (control == nullptr) continue;
    // On failure no window is attached, so PostNcDestroy will not run and the object must be
    // deleted here. After success it must not be.
    if (!control->SubclassWindow(child)) {
      delete control;
      continue;
    }
    // A child that is already on screen still shows its standard look, so it is redrawn at once,
    // frame included; a hidden one paints when it is shown.
    if (::IsWindowVisible(child))
      ::RedrawWindow(child, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
    if (groupBox) {
      ::InvalidateRect(child, nullptr, TRUE);
      groupBoxes.push_back(child);
    }
  }
  // Each box goes behind the one before, which keeps the boxes in their order: G1, A, G2, B
  // becomes A, G2, B, G1 and then A, B, G1, G2.
  HWND after = last;
  for (HWND box : groupBoxes) {
    // The redraws and moves send messages, whose handlers may have destroyed a box meanwhile.
    if (!::IsWindow(box)) continue;
    ::SetWindowPos(box, after, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    after = box;
  }
}
