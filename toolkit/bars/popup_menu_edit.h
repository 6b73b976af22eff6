// The in-place edit of a popup-menu item (CExtPopupMenuWnd::CInPlaceEditWnd): a
// child edit of the menu window over the right part of an item, hidden until the item is
// activated (Enter, a click, its mnemonic). Every change is offered to the item's validation
// callback and undone when rejected; Enter commits the text (through the commit callback, else
// into the item's buffer) and closes the menu tree; losing the focus without a commit shows the
// buffer's text again. Included by popup_menu_wnd.h. User-interface thread only.
#pragma once

#include "framework/ctrl_basic.h"
#include "toolkit/bars/popup_menu_wnd.h"

class CExtPopupMenuWnd::CInPlaceEditWnd : public CEdit {
 public:
  // Sent by the menu's key handler (wParam and lParam 0): deletes the selection (an empty one:
  // the character after the caret) as a validated change; selects the whole text.
  static const UINT g_nMsgDeleteSelection;
  static const UINT g_nMsgSelectAll;

  CInPlaceEditWnd(CString* buffer, EditValidateCallback validate, EditCommitCallback commit,
                  EditFilterCallback filter, int cookie);
  ~CInPlaceEditWnd() override;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Creates the hidden child of the menu at rect with the buffer's text, all selected.
  virtual bool Create(CExtPopupMenuWnd* menu, RECT rect, UINT id);
  // The built-in edit deletes itself with its window.
  void PostNcDestroy() override;

 private:
  EditValidateCallback m_validate;
  EditCommitCallback m_commit;
  EditFilterCallback m_filter;
  int m_cookie = 0;
  CString* m_pBuffer = nullptr;
  CString m_sCopy;
  BYTE m_committed = 0;

  bool IsCommitted() const { return (m_committed & 0x01) != 0; }
  // Lets the edit process the message, then asks the validation callback; a rejected change
  // puts the previous text and selection back. Without redrawing in between.
  LRESULT ValidatedChange(UINT message, WPARAM wParam, LPARAM lParam);
  // Enter: validates the final text and, when accepted, commits it and closes the tree.
  void CommitOnEnter();
  void DeleteSelection();
  bool Accepts(const CString& previous, const CString& next);
  // The menu window the edit belongs to.
  CWnd* OwnerMenuWindow() const;
};
