// Removes the child at a position directly, as the child list's own removals do, for checks
// against a model.
#pragma once

#include "toolkit/richcontent/rich_child_list.h"

struct RichChildListProbe {
    template <class T>
    static void RemoveAt(RichChildList<T>& list, RichPosition pos) {
        list.RemoveAt(pos);
    }
};
