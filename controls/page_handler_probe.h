// The command line built from a registered open command, for checks with commands the test
// machine does not register.
#pragma once

#include "controls/page_handler.h"

namespace pageprobe {

// The command line for a registered open command: the command up to its file placeholder
// ("%1", quoted or not; the whole command without one), a blank and the target as one argument:
// quoted, with quotation marks and the backslashes before them escaped as a program's argument
// parser reads them. A target that already stands in quotation marks is taken as it stands.
CString BuildBrowserCommandLine(const CString& openCommand, const CString& target);

}  // namespace pageprobe
