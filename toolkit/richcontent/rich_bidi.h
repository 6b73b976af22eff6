// Right-to-left reordering: the Unicode Bidirectional Algorithm (UAX #9) with the character
// classes, paired brackets and mirrored glyphs of the Unicode Character Database. Portable.
#pragma once

#include "toolkit/richcontent/rich_types.h"

namespace rich {

// Puts a text into display order for drawing left to right. Without singleLine each line (ended
// by LF or CR LF) is reordered on its own and the line ends stay in place; with it every CR and
// LF is removed first. baseLevel 1 reads right to left, 0 left to right, negative takes the
// direction of the first strong character. mirror shows mirrored glyphs at right-to-left levels;
// clean removes control characters (code units below 32) and the explicit embedding, override
// and isolate controls. caseFold is kept for callers; classes do not depend on letter case.
// False when a line reorders to nothing (it then keeps only the removal of its line breaks) or
// memory runs out (the line stays as it was).
bool ReorderRightToLeft(RichString& text, bool singleLine, int baseLevel, bool mirror, int caseFold, bool clean);

}  // namespace rich
