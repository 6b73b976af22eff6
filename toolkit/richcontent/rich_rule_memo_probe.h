// How many keys the rule memo holds before it starts again, for checks of that bound.
#pragma once

#include "toolkit/richcontent/rich_rule_memo.h"

struct CExtRichRuleMemoProbe {
    static constexpr std::size_t kMaxEntries = CExtRichRuleMemo::kMaxEntries;
};
