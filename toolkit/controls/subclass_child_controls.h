// Gives a window's standard child controls (in practice those of a dialog template) the
// toolkit's skinned behaviour after the fact.
#pragma once

#include <windows.h>

// For each direct child of a known class without a framework object yet, a self-deleting
// skinned control subclasses it. Group boxes end at the bottom of the sibling order, so the
// controls placed over them paint above their frames. Nothing happens for a null handle or one
// that is no window; grandchildren are not touched.
void SubclassChildControls(HWND parent);
