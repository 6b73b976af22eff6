#include "control_sources.h"

namespace ctltest {

namespace {

CRuntimeClass* WndClass() { return CWnd::GetThisClass(); }
CRuntimeClass* EditClass() { return CEdit::GetThisClass(); }
CRuntimeClass* ButtonClass() { return CButton::GetThisClass(); }

}  // namespace

// The static record keeps one address per kind, so it can be compared by pointer. The null creator
// means MFC cannot make an object from it.
#define CTLTEST_KIND(function, name, base)                                                                     \
  CRuntimeClass* function() {                                                                                  \
    static CRuntimeClass rc = {name, static_cast<int>(sizeof(ControlStandIn)), 0xFFFF, nullptr, &base, nullptr}; \
    return &rc;                                                                                                \
  }

CTLTEST_KIND(ExtEditClass, "CExtEdit", EditClass)
CTLTEST_KIND(ComboBoxClass, "CComboBox", WndClass)
CTLTEST_KIND(ExtComboBoxBaseClass, "CExtComboBoxBase", ComboBoxClass)
CTLTEST_KIND(ListBoxClass, "CListBox", WndClass)
CTLTEST_KIND(DialogClass, "CDialog", WndClass)
CTLTEST_KIND(ExtResizableDialogClass, "CExtResizableDialog", DialogClass)
CTLTEST_KIND(ExtButtonClass, "CExtButton", ButtonClass)
CTLTEST_KIND(PopupMenuClass, "CExtPopupMenuWnd", WndClass)

#undef CTLTEST_KIND

ControlStandIn::~ControlStandIn() {
  // Runs while the object is still a ControlStandIn; in CWnd's own destructor the overrides would
  // be gone.
  if (GetSafeHwnd()) DestroyWindow();
}

bool ControlStandIn::Make(LPCWSTR systemClass, DWORD style, DWORD exStyle, const RECT& rc, CWnd* parent) {
  style |= parent ? WS_CHILD : WS_POPUP;
  // CreateEx wants a size, so {10, 20, 110, 50} becomes 100 x 30 at (10, 20).
  return CreateEx(exStyle, systemClass, L"", style, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                  parent ? parent->GetSafeHwnd() : nullptr, nullptr) != FALSE;
}

}  // namespace ctltest
