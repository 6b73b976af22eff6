// Resource ids of the toolkit's popup pictures (complete 32-bit BMP files, RCDATA): the layered
// shadow templates of depth 1 to 6 and the tip window's icon.
#pragma once

#define IDR_POPUP_SHADOW_1 30910
#define IDR_POPUP_SHADOW_2 30911
#define IDR_POPUP_SHADOW_3 30912
#define IDR_POPUP_SHADOW_4 30913
#define IDR_POPUP_SHADOW_5 30914
#define IDR_POPUP_SHADOW_6 30915
#define IDR_POPUP_TIP_ICON 30916
