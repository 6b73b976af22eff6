#include "toolkit/docking/control_bar_dragging_markers.h"

// No marker windows exist yet: nothing to build, show, hide or highlight.
namespace dragmarkers {

void ShowOuter(CFrameWnd*, bool) {}
void ChooseInner(CFrameWnd*, bool) {}
void ShowAll(bool) {}
void DiscardAll() {}
void UnhighlightAll(bool) {}
void HighlightUnderCursor(int) {}

}  // namespace dragmarkers
