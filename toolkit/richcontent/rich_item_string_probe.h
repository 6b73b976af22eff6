// The "not found" answer of an item string's find and a copy of part of its text, for checks of
// the string's own reading.
#pragma once

#include "toolkit/richcontent/rich_item_string.h"

struct RichItemStringProbe {
    static constexpr RichItemString::size_type npos = RichItemString::npos;
    static RichString Substr(const RichItemString& text, RichItemString::size_type from) { return text.substr(from); }
};
