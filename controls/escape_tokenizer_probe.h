// Looks into the tokenizer for the style it carries from one token to the next.
#pragma once

#include "controls/escape_tokenizer.h"

struct EscapeTextTokenizerProbe {
  static int Bold(const CEscapeTextTokenizer& t) { return t.m_bold; }
  static int Italic(const CEscapeTextTokenizer& t) { return t.m_italic; }
  static int Underline(const CEscapeTextTokenizer& t) { return t.m_underline; }
  static int Superscript(const CEscapeTextTokenizer& t) { return t.m_superscript; }
};
