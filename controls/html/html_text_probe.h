// The text a markup string shows, for checks that read what a window drew.
#pragma once

#include <string>

#include "controls/html/html_text.h"

namespace html {

// The text a markup string shows, without its tags: entities are replaced, "<br>" and line
// feeds become line feeds, "<t>" and tabs become tabs, every other tag is dropped.
std::wstring MarkupToPlainText(const std::wstring& markup);

}  // namespace html
