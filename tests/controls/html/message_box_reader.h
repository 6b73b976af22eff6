// Reads what an HTML message box was given to show, also for a box of another process: the box
// draws its message, so no window holds the text. The dialog's DWLP_USER value points at the
// box object, which holds its copy of the parameter record.
#pragma once

#include <windows.h>

#include <string>

namespace ppmbtest {

struct HtmlMessageBoxContent {
  bool found = false;      // the window is an HTML message box whose record could be read
  std::wstring markup;     // the message text as given (empty for a string-resource id)
  std::wstring text;       // the markup without its tags, entities replaced
};

HtmlMessageBoxContent ReadHtmlMessageBox(HWND box);

}  // namespace ppmbtest
