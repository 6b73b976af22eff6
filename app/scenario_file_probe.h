// The byte format of scenario files on its own, for checks of its cases without writing files;
// and a stand-in for the write of a save, for checks of a write that fails.
#pragma once

#include "app/scenario_file.h"

namespace scenarioprobe {

// The file's bytes for a scenario: all 14 lines in order, absent values written empty. Fails,
// with a message, when a text holds a character the format cannot store (above U+00FF, a line
// feed, or a control character other than tab and CR, which reading refuses as binary).
bool FormatScenario(const Scenario& scenario, std::string* bytes, CString* error);

// Parses a file's bytes. On failure the record is left untouched and the message says why:
// binary or huge data, a line too long, a seat number
// outside 0 to 9, or nothing the format knows. Lines without "=", lines starting with "=" and
// unknown keys are skipped, so hand-written notes do not spoil a file.
bool ParseScenario(const std::string& bytes, Scenario* scenario, CString* error);

// Writes a save's bytes into the file it opened, as WriteFile does.
using WriteFn = BOOL (*)(HANDLE file, const void* bytes, DWORD size, DWORD* written);
// Saves write through `writer` from now on; null brings the system's write back.
void SetWriter(WriteFn writer);

}  // namespace scenarioprobe
