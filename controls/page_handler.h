// The program the system registers for ".htm" pages: the way to show an address or a page when
// the shell cannot open it itself.
#pragma once

#include "framework/afxwin.h"

// The registered ".htm" open command's line for the target; empty when no such command is
// registered, or when the class name or the command does not fit in 260 bytes.
CString RegisteredPageCommandLine(const CString& target);

// Starts the registered ".htm" open command with the target: StartCommandLine's result, or 0
// when no command is registered.
INT_PTR StartRegisteredPageHandler(const CString& target);

// Starts the command line shown normally, without waiting for it. 33 when it started; else the
// start's error when it is below 32 (file not found 2, path not found 3, ...), any other error
// as ERROR_BAD_FORMAT (11).
INT_PTR StartCommandLine(const CString& commandLine);
