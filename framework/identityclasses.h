// Classes this program never makes, kept so that code can ask whether an
// object is one of them (IsKindOf, DYNAMIC_DOWNCAST) and get "no": the
// print-preview view, property sheets and pages, and embedded-object documents
// and controls. They do only what such a question needs; their other answers
// are those of an object with nothing in it. The multiple-document frames are
// real as far as the toolkit's menus read them (their client, the active
// document window, document windows made inside the client).
#pragma once

#include "framework/dialog.h"
#include "framework/doc.h"
#include "framework/frame.h"
#include "framework/view.h"

class CMDIChildWnd;

// A frame whose client area is the system's MDI client window: document windows (CMDIChildWnd)
// live inside that client, which numbers them from AFX_IDM_FIRST_MDICHILD on.
class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
 public:
  HWND m_hWndMDIClient = nullptr;
  // Makes the MDI client (window id AFX_IDW_PANE_FIRST, so the frame's layout sizes it); its
  // window list goes into pWindowMenu when one is given.
  virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  // The active document window as the client names it, or null; pbMaximized gets whether it
  // is maximised.
  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
  void MDIActivate(CWnd* pWndActivate);
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
 public:
  // Creates the document window inside the MDI client of pParentWnd (the main window when
  // null). Without WS_VISIBLE in dwStyle the window is created hidden.
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                      DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                      CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  CMDIFrameWnd* GetMDIFrame() const;
  void MDIActivate();
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Set while the window is kept active only for the frame's sake (the last document is
  // being closed): it then counts as no active document when it is not visible.
  BOOL m_bPseudoInactive = FALSE;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()
};

class CPreviewView : public CView {
  DECLARE_DYNCREATE(CPreviewView)
 protected:
  void OnDraw(CDC*) override {}
};

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
};

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
};

class COleClientItem : public CCmdTarget {
  DECLARE_DYNAMIC(COleClientItem)
};

class COleDocument : public CDocument {
  DECLARE_DYNAMIC(COleDocument)
 public:
  // The item active in place in pWndContainer: none.
  COleClientItem* GetInPlaceActiveItem(CWnd* pWndContainer) const;
};

class COleControl : public CWnd {
  DECLARE_DYNAMIC(COleControl)
 public:
  // The container's user-mode ambient property: a control is always in use.
  BOOL AmbientUserMode() const { return TRUE; }
};
