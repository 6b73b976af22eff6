// Reads an array's flags byte (sorted, and the direction of the last sort), which none of the
// engine's own operations read back.
#pragma once

#include "toolkit/richcontent/rich_ext_array.h"

struct CExtArrayProbe {
    template <class T>
    static bool IsSorted(const CExtArray<T>& array) {
        return (array.m_nFlags & CExtArray<T>::kFlagSorted) != 0;
    }
    template <class T>
    static bool IsSortedAscending(const CExtArray<T>& array) {
        return (array.m_nFlags & CExtArray<T>::kFlagAscending) != 0;
    }
};
