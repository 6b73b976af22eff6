// What the range dialogs share: the readable description of a range text, the selection
// summary, placing a dialog at its seat's launcher, the explorer button and opening the hand
// range explorer on a text.
#pragma once

#include "controls/xp_style_button.h"
#include "framework/afxwin.h"

// Each item of the range text in its display form (with the labels' emphasis codes), joined by
// the operators, brackets and blanks that stand between the items in the text.
CString DescribeRangeText(const CString& text);

// The summary of a selection ("12 / 16432 Distinct hands = 0.07%, ...") with the labels' codes.
CString FormatRangeSummary(int classCount, int handCount);

// Selects the text in the application's hand base and counts its classes and hands (0 and 0
// without an application); the shared selection then holds this text.
void SelectAndCount(const CString& text, int* classCount, int* handCount);

// Moves the dialog to its place at the anchor within the primary monitor's work area (no
// resize; z-order kept, or after insertAfter) when both anchor coordinates are 0 or more
// (anchor_placement.h); the dialog is then marked as placed, so the framework does not centre it.
void PlaceDialogAtAnchor(CDialog* dialog, int anchorX, int anchorY, bool above, CWnd* insertAfter = nullptr);

// The explorer button of a range dialog: picture 2018, the tooltip string, its own border
// without visual styles.
void SetUpExplorerButton(CXPStyleButtonST& button, UINT tooltipId);

// A label's text as a range text: escape codes and line breaks removed.
CString LabelTextAsRange(const CString& label);

// The hand range explorer on the text, modal over parent; nothing comes back.
void OpenHandrangeExplorer(CWnd* parent, const CString& rangeText);
