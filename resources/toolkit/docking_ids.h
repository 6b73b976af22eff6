// Resource ids of the docking strings.
#pragma once

// The status text shown while a bar is dragged.
#define IDS_CONTROL_BAR_DRAG_HINT 30057

// The options menu of dynamic bars and its state commands.
#define IDR_DYNAMIC_BAR_OPTIONS 30378
#define ID_DYNAMIC_BAR_DOCKED 30379
#define ID_DYNAMIC_BAR_FLOATING 30380
#define ID_DYNAMIC_BAR_TABBED_DOCUMENT 30381
#define ID_DYNAMIC_BAR_MDI_DOCUMENT 30382
#define ID_DYNAMIC_BAR_AUTO_HIDE 30383
#define ID_DYNAMIC_BAR_HIDE 30384
