// The paint record of a progress bar, drawn by the paint manager's DrawProgressIndicator.
// Included by paint_manager.h.
#pragma once

struct CExtPaintManager::ProgressPaintRequest {
  // The filled part (or the marquee block) along a bar of that length and thickness, in pixels
  // from the start edge (left, or bottom of a vertical bar); false when nothing is filled. A
  // range or marquee denominator below 1 fills nothing; the position is held within the range.
  bool FilledSpan(int length, int thickness, int& from, int& to) const;

  int m_position = 0;  // relative to the range start
  int m_range = 0;     // positions run from 0 to this value
  RECT m_rect{};
  unsigned char m_horizontal : 1 = 1;  // clear: vertical, filled from the bottom
  unsigned char m_controlBit : 1 = 0;  // the control's own; not read here
  unsigned char m_drawFrame : 1 = 0;   // skins: the frame image around the bar
  unsigned char m_freeBits : 5 = 0;
  BYTE m_controlData[8] = {};  // the control's own; not read here
  unsigned char m_marquee : 1 = 0;  // a moving block instead of a filled part
  unsigned char m_freeBits2 : 7 = 0;
  int m_marqueeNumerator = 0;  // block length as a fraction of the bar length
  int m_marqueeDenominator = 0;
};
