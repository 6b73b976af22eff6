// The predefined-ranges file "PreflopPredefined.ini" in the current folder: reading its section
// "Predefined".
#pragma once

#include "controls/profile_name_swap.h"
#include "framework/afxwin.h"

constexpr wchar_t kPredefinedRangesFile[] = L"PreflopPredefined.ini";
constexpr wchar_t kPredefinedRangesSection[] = L"Predefined";

// Reads the whole section, however long, as NUL-separated lines ended by an empty line (the
// form GetPrivateProfileSectionW gives). While it reads, the application's profile name points
// to the file; afterwards it points at the swap's settings file (when a swap is given) or back
// at what it was. Returns the number of characters read, 0 when the file or the section is
// missing.
int ReadPredefinedRanges(CString& section, const ProfileNameSwap* swap);

