// Plain Win32 controls standing in for the skinned controls and dialogs the control-element
// drawing recognises by run-time class name (a skinned edit, combo base, resizable dialog,
// button, group box, or the framework's dialog, combo box and list box), answering the paint
// layer's queries from plain fields.
#pragma once

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_source.h"

namespace ctltest {

// Run-time classes named as the classes they stand for, derived as those are.
CRuntimeClass* ExtEditClass();             // CExtEdit : CEdit
CRuntimeClass* ExtComboBoxBaseClass();     // CExtComboBoxBase : CComboBox
CRuntimeClass* ComboBoxClass();            // CComboBox
CRuntimeClass* ListBoxClass();             // CListBox
CRuntimeClass* DialogClass();              // CDialog
CRuntimeClass* ExtResizableDialogClass();  // CExtResizableDialog : CDialog
CRuntimeClass* ExtButtonClass();           // CExtButton : CButton
CRuntimeClass* PopupMenuClass();           // CExtPopupMenuWnd

class ControlStandIn : public CWnd, public CExtPaintSourceQuery {
 public:
  explicit ControlStandIn(CRuntimeClass* kind = nullptr) : m_kind(kind) {}
  ~ControlStandIn() override;
  CRuntimeClass* GetRuntimeClass() const override { return m_kind ? m_kind : CWnd::GetThisClass(); }

  // A hidden window of the system class with the styles: a child of the parent, or a
  // top-level popup without one.
  bool Make(LPCWSTR systemClass, DWORD style, DWORD exStyle, const RECT& rc, CWnd* parent = nullptr);

  COLORREF background = static_cast<COLORREF>(-1);
  COLORREF PaintQueryBackgroundColor() override { return background; }

 private:
  CRuntimeClass* m_kind;
};

}  // namespace ctltest
