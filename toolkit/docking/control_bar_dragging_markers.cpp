/*
 * Forwards a drag's marker calls to the static functions of CExtDynDockMarkerWnd, and adds one hit
 * test of its own that lights a marker under the cursor.
 */
#include "toolkit/docking/control_bar_dragging_markers.h"

#include "toolkit/docking/dock_marker_wnd.h"

// The marker operations run with the current paint manager.
namespace dragmarkers {

using Marker = CExtDynDockMarkerWnd;

void ShowOuter(CFrameWnd* frame, bool show) { Marker::ShowOuterDockMarkers(frame, show, nullptr); }
void ChooseInner(CFrameWnd* frame, bool show) { Marker::ChooseInnerDockMarkers(frame, show, nullptr); }
void ShowAll(bool show) { Marker::ShowAllDockMarkers(show); }
void DiscardAll() { Marker::DiscardAllDockMarkers(); }
void UnhighlightAll(bool flush) { Marker::UnhighlightAllDockMarkers(flush); }

void HighlightUnderCursor(int kind) {
  POINT pt{};
  if (!::GetCursorPos(&pt)) return;
  // A hit counts only with a valid position and the asked kind; otherwise this function changes no
  // highlight.
  Marker* marker = Marker::AtPoint(pt);
  if (marker != nullptr && marker->HasValidPosition() && marker->GetDockKind() == kind) marker->SetHighlight(true);
}

}  // namespace dragmarkers
