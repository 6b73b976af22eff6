// Counts of an arena's slots in use and of the blocks it holds, for checks of when its memory
// goes back.
#pragma once

#include "toolkit/richcontent/rich_item_arena.h"

#include <cstddef>

struct CExtRichItemArenaProbe {
    static std::size_t LiveCount(const CExtRichItemArena& arena) { return arena.m_live; }
    static std::size_t BlockCount(const CExtRichItemArena& arena) { return arena.m_blocks.size(); }
};
