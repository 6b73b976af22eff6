/*
 * Defines the MFC run-time class records that let IsKindOf recognise these menu and bar classes.
 */
#include "menu_test_sources.h"

IMPLEMENT_DYNAMIC(CExtPopupMenuWnd, CObject)
IMPLEMENT_DYNAMIC(CExtToolControlBar, CObject)
IMPLEMENT_DYNAMIC(CExtMenuControlBar, CExtToolControlBar)
IMPLEMENT_DYNAMIC(CExtBarButton, CObject)
IMPLEMENT_DYNAMIC(CExtBarContentExpandButton, CExtBarButton)
