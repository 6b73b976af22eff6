// Reaches what only a popup and its derived popups keep: the placement flags, the sound due at
// the end of the show, the animation progress (now and before the last step) and whether it is
// painting for a print request; runs one animation step without waiting for its timer.
#pragma once

#include "toolkit/bars/popup_base_wnd.h"

struct CExtPopupBaseWndProbe {
  static BYTE& PlacementFlags(CExtPopupBaseWnd& popup) { return popup.m_placementFlags; }
  static int& EndOfAnimationSound(CExtPopupBaseWnd& popup) { return popup.m_endOfAnimationSound; }
  static int& Progress(CExtPopupBaseWnd& popup) { return popup.m_progress; }
  static int& PreviousProgress(CExtPopupBaseWnd& popup) { return popup.m_previousProgress; }
  static BYTE Printing(const CExtPopupBaseWnd& popup) { return popup.m_printing; }
  static void StepAnimation(CExtPopupBaseWnd& popup) { popup.StepAnimation(); }
};
