// The toolkit's dialog: children follow its size by anchors, it cannot be made smaller than its
// template size, Tab crosses nested child dialogs, Alt plus a letter reaches the toolkit's
// buttons, the focus returns to the control that last had it, a control focused inside a scroll
// container is scrolled into view, and control bars placed on it update their commands at idle.
#pragma once

#include "toolkit/controls/ext_ws.h"
#include "toolkit/controls/window_anchors.h"
#include "toolkit/foundation/hook_spy.h"
#include "toolkit/foundation/res_dlg.h"
#include "toolkit/paint/paint_source.h"

class CExtResizableDialog : public CExtWA<CExtWS<CExtADLG<CExtResDlg>, 301>>,
                            public CExtHookSpy,
                            public CExtPaintSourceQuery {
  DECLARE_DYNCREATE(CExtResizableDialog)

 public:
  CExtResizableDialog();
  explicit CExtResizableDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CExtResizableDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CExtResizableDialog() override;

  // The next (or previous) tab stop after `from`, looking into nested control containers and
  // wrapping at the root; null when there is none.
  static HWND FindNextTabStop(HWND root, HWND container, HWND from, bool backward);
  // Keeps the focus window as the one to give the focus back to, when it is a descendant.
  void RememberFocusedChild();

  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LPCTSTR GetDialogClassName() const override { return L"Dialog"; }

  // Hook spy: every spied event, and keyboard events (only when a derived class adds them).
  bool FilterMessageSecond(MSG& msg) override;
  bool OnKeyMessage(MSG& msg) override;

 protected:
  void PreSubclassWindow() override;
  void PostNcDestroy() override;
  void OnOK() override;
  void OnCancel() override;

  DECLARE_MESSAGE_MAP()

 private:
  friend struct ResizableDialogProbe;  // resizable_dialog_probe.h

  // Bits of m_nUpdateFlags.
  enum : BYTE { kUpdateChildBars = 0x01, kUpdatingChildBars = 0x02 };
  // Bits of m_nLoopFlags.
  enum : BYTE { kInSizeMove = 0x01, kNestedTabs = 0x02 };

  BYTE m_nUpdateFlags = 0;
  HWND m_hWndFocusChild = nullptr;
  BYTE m_nLoopFlags = 0;

  using Layers = CExtWA<CExtWS<CExtADLG<CExtResDlg>, 301>>;

  // The hook events the dialog watches: mouse moves and clicks, client and non-client, and the
  // thread's window-procedure calls, each first offered to the spy's second filter.
  static constexpr DWORD kSpyMask = 0x4000010F;

  // The default of nested tab navigation for dialogs constructed from now on.
  static bool g_bNestedTabNavigationDefault;
  // While a tab key moves the focus into a dialog, and in which direction.
  static bool g_bTabNavigating;
  static bool g_bTabBackward;

  // What the paint rules ask (through extpaint::QueryOf).
  COLORREF PaintQueryBackgroundColor() override { return m_clrBackground; }

  void Construct();
  // The three steps of the key handling.
  int TranslateTabKey(MSG* pMsg);
  bool TranslateMnemonic(MSG* pMsg);
  // Scrolls a control focused in a dialog hosted by a scroll container into view.
  void BringFocusedIntoView(HWND focus);
};
