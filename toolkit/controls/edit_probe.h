// The point the edit's context menu opens at, which the menu's own placement on the screen
// may move, for checks of the point itself; the menu's filling without opening it; the hover
// flag behind the border's look; the tip window the edit's tooltip would use; and the stored
// colours, cue text, tip shape and Alt-code state as the owner's code would set them.
#pragma once

#include "toolkit/controls/edit.h"

struct EditProbe {
  static POINT ContextMenuPoint(const CExtEditBase& edit, POINT screen) { return edit.ContextMenuPoint(screen); }
  static bool FillContextMenu(CExtEditBase& edit, CExtPopupMenuWnd& menu) { return edit.FillContextMenu(menu); }
  static bool Hover(const CExtEdit& edit) { return edit.m_bHover; }
  static CExtPopupMenuTipWnd* SharedTipWindow(CExtEditBase& edit) { return edit.GetSharedTipWindow(); }
  static COLORREF& Background(CExtEditBase& edit) { return edit.m_clrBackground; }
  static COLORREF& TextColor(CExtEditBase& edit) { return edit.m_clrText; }
  static CString& CueText(CExtEditBase& edit) { return edit.m_strCueText; }
  static int& TipShape(CExtEditBase& edit) { return edit.m_nTipShape; }
  static bool AltCodeInProgress(const CExtEditBase& edit) { return edit.m_bAltCodeInProgress; }
  static void EnableAltCodes(CExtEditBase& edit, bool on) { edit.m_bAltCodes = on; }
};
