// Resource ids of the rich content engine's texts (user-defined types, 8-bit text).
#pragma once

// Type "CSS": the style sheet every document starts from.
#define IDR_RICH_DEFAULT_CSS 30810
