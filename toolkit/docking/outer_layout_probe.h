// The row layout's inner steps on their own: the priority order and the two ways a bar moves
// back toward its preferred place.
#pragma once

#include <vector>

#include "toolkit/docking/outer_layout.h"

namespace outerlayoutprobe {

// Priority order of items [first, last] (last -1: to the end); with assign, unordered items get
// fresh numbers and empty preferred data is taken from the window rectangles.
std::vector<int> BuildRowOrder(bool horz, std::vector<extouter::Item>& items, bool assign, int first, int last);
// Moves item `index` toward its preferred start, pushing its neighbours (not past 0 or `limit`).
void PullTowardPreferred(bool horz, std::vector<extouter::Item>& items, int index, int limit);
// Moves item `index` toward its preferred start within its free gap only.
void SlideTowardPreferred(bool horz, std::vector<extouter::Item>& items, int index, int limit);

}  // namespace outerlayoutprobe
