// The viewer's browser and its wait for the placeholder page, for checks of what it shows and
// of a wait that has to end sooner.
#pragma once

#include "dialogs/html_dialog.h"

struct HTMLDialogProbe {
  static CWebBrowser2& Browser(CHTMLDialog& dialog) { return dialog.m_browser; }
  static void SetDocumentTimeout(CHTMLDialog& dialog, DWORD ms) { dialog.m_documentTimeoutMs = ms; }
  static bool WaitForDocument(CHTMLDialog& dialog) { return dialog.WaitForDocument(); }
};
