// The program the system registers for ".htm" pages: the way to show an address or a page when
// the shell cannot open it itself.
#pragma once

#include "framework/afxwin.h"

// The command line for a registered open command: the command up to its file placeholder
// ("%1", quoted or not; the whole command without one), a blank and the target as one argument:
// quoted, with quotation marks and the backslashes before them escaped as a program's argument
// parser reads them. A target that already stands in quotation marks is taken as it stands.
CString BuildBrowserCommandLine(const CString& openCommand, const CString& target);

// Starts the registered ".htm" open command with the target. Above 32 when it started; 0 when
// no command is registered or it cannot start, or the start's file-not-found or
// path-not-found error.
INT_PTR StartRegisteredPageHandler(const CString& target);

// Starts the command line shown normally, without waiting for it. 33 when it started; else
// the start's file-not-found or path-not-found error, or 0.
INT_PTR StartCommandLine(const CString& commandLine);
