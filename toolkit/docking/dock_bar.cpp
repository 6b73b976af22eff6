#include "toolkit/docking/dock_bar.h"

IMPLEMENT_DYNAMIC(CExtDockBar, CDockBar)
