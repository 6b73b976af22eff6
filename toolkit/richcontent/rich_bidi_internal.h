// The steps of the reordering that its source files share (character classes, resolved levels,
// visual order); not for callers, who reorder through ReorderRightToLeft.
#pragma once

#include <cstdint>
#include <vector>

namespace rich {

enum BidiClass : std::uint8_t {
  kBidiON, kBidiL, kBidiR, kBidiAN, kBidiEN, kBidiAL, kBidiNSM, kBidiCS, kBidiES, kBidiET, kBidiBN, kBidiS,
  kBidiWS, kBidiB, kBidiRLO, kBidiRLE, kBidiLRO, kBidiLRE, kBidiPDF, kBidiLRI, kBidiRLI, kBidiFSI, kBidiPDI,
};

BidiClass BidiClassOf(char32_t codePoint);
// The character that shows the mirrored glyph, or the character itself.
char32_t BidiMirrorOf(char32_t codePoint);

// One paragraph's resolved levels (rules P2 to L1, the whole paragraph taken as one line).
// Characters that rule X9 removes get level -1.
struct BidiLevels {
  int paragraphLevel = 0;
  std::vector<int> levels;
};
// `paragraphLevel` 0 or 1, or negative to find it from the text (P2, P3). `text` (the code points,
// may be null) lets paired brackets take part (N0); without it no character is a bracket.
BidiLevels ResolveBidiLevels(const std::vector<BidiClass>& classes, const char32_t* text, int paragraphLevel);
// Visual order (rule L2) of the characters whose level is not negative: indices, left to right.
std::vector<int> BidiVisualOrder(const std::vector<int>& levels);

}  // namespace rich
