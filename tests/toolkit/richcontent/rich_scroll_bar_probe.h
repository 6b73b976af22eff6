// For tests of how element scroll bars are drawn: puts the hot part and the pressed bits on an
// item, as a host's mouse handling would leave them (no operation of the engine sets them).
#pragma once

#include "toolkit/richcontent/rich_item.h"

#include <cstdint>

namespace richprobe {

// hotPart: a RichScrollBarData part (-1 none); flags: bit 0 pressed, bit 2 the pointer left.
inline void SetScrollBarState(CExtRichContentItem* item, int hotPart, std::uint8_t flags) {
    item->Extras().m_nScrollBarHotPart = hotPart;
    item->Extras().m_nScrollBarFlags = flags;
}

}  // namespace richprobe
