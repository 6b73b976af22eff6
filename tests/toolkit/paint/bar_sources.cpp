#include "bar_sources.h"

namespace pmtest {

IMPLEMENT_DYNAMIC(CExtToolControlBar, CObject)
IMPLEMENT_DYNAMIC(CExtMenuControlBar, CExtToolControlBar)
IMPLEMENT_DYNAMIC(CExtPanelControlBar, CExtToolControlBar)
IMPLEMENT_DYNAMIC(CExtBarButton, CObject)
IMPLEMENT_DYNAMIC(CExtBarContentExpandButton, CExtBarButton)
IMPLEMENT_DYNAMIC(CExtBarColorButton, CExtBarButton)

}  // namespace pmtest
