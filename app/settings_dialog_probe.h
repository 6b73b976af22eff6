// The reading of the typed evaluation time on its own, for checks of every case without the
// dialog.
#pragma once

#include <optional>

#include "framework/afxwin.h"

namespace settingsprobe {

// The evaluation time in milliseconds for a typed number of seconds, read with the C library's
// integer conversion (leading blanks skipped, then an optional sign and the leading digits; text
// after them is dropped; no number reads as 0). Empty when the milliseconds would not fit an int.
std::optional<int> EvaluationTimeFromText(const CString& seconds);

}  // namespace settingsprobe
