/*
 * Builds the frame's theme, command profile, menu bar, tool bar and docking in a fixed sequence.
 * The profile comes first, since the menu import and the basic commands are filed under its name.
 * CreateFrameBars stops at the first step that fails and leaves the earlier steps as they are.
 */
#include "app/frame_bars.h"

#include "frame_resources.h"
#include "menu.h"
#include "toolkit/bars/menu_control_bar.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/paint/pm_holder.h"
#include "toolkit/paint/pm_office2003.h"

namespace {

constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_GRIPPER | CBRS_TOP |
                            CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC;

}  // namespace

// A fresh profile counts every command as rarely used; these open with the menus at once (the
// recent files are the framework's and always show). 32784 twice does no harm.
const UINT kFrameBasicCommands[] = {ID_APP_EXIT,       ID_LOAD_SCENARIO, ID_SAVE_SCENARIO,     ID_SHORT_HANDED,
                                    ID_DEAD_CARDS,     ID_RESULTS,       ID_HAND_VS_HAND,      ID_FLOP_OUTS_COUNTER,
                                    ID_EQUITY_GRAPH,   ID_SUPPORT_FORUM, ID_SETTINGS,          ID_SYNTAX,
                                    ID_HELP_CONTENTS,  ID_SUPPORT_FORUM, ID_TOOLBAR_SPARE_2,   ID_TOOLBAR_SPARE_3,
                                    ID_APP_ABOUT,      0};

void InstallFrameTheme() { g_PaintManagerHolder.ReplaceManager(new CExtPaintManagerOffice2003); }

bool CreateFrameBars(CFrameWnd* frame, LPCTSTR profileName, CExtMenuControlBar& menuBar,
                     CExtToolControlBar& toolBar) {
  // The profile and both bars are bound to the frame's window, so it has to exist by now.
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) return false;
  if (!g_CommandManagerHolder->EnsureProfile(profileName, frame->GetSafeHwnd(), nullptr)) return false;
  if (!g_CommandManagerHolder->ImportMenuResource(profileName, IDR_MAINFRAME, false, true)) return false;
  if (!menuBar.Create(nullptr, frame, ID_MENU_BAR, kBarStyle)) return false;
  if (!toolBar.Create(L"ToolBar", frame, AFX_IDW_TOOLBAR, kBarStyle)) return false;
  if (!toolBar.LoadToolBar(IDR_TOOLBAR, RGB(192, 192, 192))) return false;
  toolBar.ShowWindow(SW_HIDE);
  if (!CExtControlBar::InstallFrameDockBars(frame, CBRS_ALIGN_ANY, true)) return false;
  // Marked after the menu import has put the commands into the profile. No length is passed, so
  // the closing 0 ends the list and new entries must go before it.
  g_CommandManagerHolder->MarkBasicCommands(profileName, kFrameBasicCommands, true);
  return true;
}
