// Where a drag reaches the dock markers (marker styles 1 and above): the drag loop touches the
// marker windows only through these calls, which run the marker sets' operations.
#pragma once

#include "framework/afxwin.h"

namespace dragmarkers {

// Builds the outer set around the frame's central area and shows or hides it.
void ShowOuter(CFrameWnd* frame, bool show);
// Finds the bar or view under the cursor and builds (or keeps) the inner set around it.
void ChooseInner(CFrameWnd* frame, bool show);
// Shows or hides both sets.
void ShowAll(bool show);
// Destroys both sets and the highlight window at once.
void DiscardAll();
// Takes the highlight off every marker, flushing paint messages when asked.
void UnhighlightAll(bool flush);
// Highlights the marker under the cursor when it stands for `kind`.
void HighlightUnderCursor(int kind);

}  // namespace dragmarkers
