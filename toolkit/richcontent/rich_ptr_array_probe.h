// Removes the pointer at a position directly, as the array's own removals do, for checks against a
// model.
#pragma once

#include "toolkit/richcontent/rich_ptr_array.h"

struct RichPtrArrayProbe {
    template <class T>
    static void RemoveAt(RichPtrArray<T>& array, RichPosition pos) {
        array.RemoveAt(pos);
    }
};
