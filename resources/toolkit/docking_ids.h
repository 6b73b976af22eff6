// Resource ids of the docking strings.
#pragma once

// The status text shown while a bar is dragged.
#define IDS_CONTROL_BAR_DRAG_HINT 30057
