// The developer commands without a menu entry: table dumps, the Hi/Lo ranking import and the
// table rewriter. They work on the program's current folder.
#include "app/app_shell.h"
#include "app/main_frame.h"
#include "app/omaha_app.h"
#include "core/devdump_tables.h"

void CMainFrame::OnWriteTableFiles() {
  COmahaVantornApp* app = GetOmahaApp();
  if (!app) return;
  TableWriteResult result;
  {
    CWaitCursor wait;
    result = app->m_handBase.WriteTableFiles();
  }
  // Only tables the files cannot hold are worth a word; a file that could not be created is skipped.
  if (result.refused) ShowMessageBoxText(this, result.message.c_str(), MB_OK | MB_ICONWARNING);
}

void CMainFrame::OnImportHiLoRankings() {
  COmahaVantornApp* app = GetOmahaApp();
  if (!app) return;
  CWaitCursor wait;
  app->m_handBase.ImportHiLoRankings();
}

void CMainFrame::OnDumpTables() {
  COmahaVantornApp* app = GetOmahaApp();
  if (!app) return;
  CWaitCursor wait;
  app->m_handBase.DumpTables();  // a dump that cannot be created is skipped
}
