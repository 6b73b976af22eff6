// The HTML page viewer (template 203): a resizable window whose whole client area is a
// web-browser control showing one page handed over as text or as bytes.
//
// Modal use: the opener sets m_pageText, the anchor and m_title and calls DoModal. Modeless use
// (the syntax page): the opener allocates the viewer, sets the page and m_modeless = 1 and
// creates it from m_templateId with the desktop as parent; the viewer remembers its rectangle
// in the settings section "HTMLDialog", posts WM_SYNTAX_DIALOG_CLOSED (main_frame.h) to the main
// window when it is destroyed and deletes itself.
#pragma once

#include <memory>

#include "framework/afxwin.h"
#include "framework/eventsink.h"
#include "framework/webbrowser.h"

class CHTMLDialog : public CDialog {
  CWebBrowser2 m_browser;

 public:
  CString m_pageText;
  int m_anchorX = -1;  // screen point of the modal placement; -1: no anchor
  int m_anchorY = -1;
  int m_placeAbove = 0;  // 1: the bottom edge goes to the anchor, 0: the top edge
  CString m_title;       // caption instead of the template's when not empty
  const BYTE* m_pageBytes = nullptr;  // the page as bytes, not owned; needed until the window exists
  int m_pageByteCount = 0;

 private:
  CWnd* m_parent = nullptr;

 public:
  UINT m_templateId;

 private:
  int m_documentLoaded = 0;  // set by the browser's document-complete event

 public:
  int m_modeless = 0;

  explicit CHTMLDialog(CWnd* pParent);

  // Tells its holder whether the viewer still exists: a modeless viewer deletes itself when its
  // window goes, which may happen inside its own creation (the page loads with messages pumped).
  std::weak_ptr<const int> Presence() const { return m_presence; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void PostNcDestroy() override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  void OnDocumentComplete(LPDISPATCH pDisp, VARIANT* url);
  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()

 private:
  friend struct HTMLDialogProbe;  // html_dialog_probe.h

  // Records the browser's margins to the client edges (record) or applies them.
  void LayoutBrowser(bool record);
  // Dispatches the thread's messages until the browser reports its document complete, the
  // window goes, the program quits or the time-out passes; true when the document came.
  bool WaitForDocument();

  // Longest wait for the placeholder page before the page is written anyway.
  DWORD m_documentTimeoutMs = 10000;
  std::shared_ptr<const int> m_presence = std::make_shared<const int>(0);
  int m_marginLeft = 0, m_marginTop = 0, m_marginRight = 0, m_marginBottom = 0;
};
