// Removes the node at a position directly, as the list's own removals do, for checks against a
// model.
#pragma once

#include "toolkit/richcontent/rich_ptr_list.h"

struct RichPtrListProbe {
    template <class T>
    static void RemoveAt(RichPtrList<T>& list, RichPosition pos) {
        list.RemoveAt(pos);
    }
};
