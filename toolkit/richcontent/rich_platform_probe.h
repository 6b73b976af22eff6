// A platform of a test's own in place of the build's, to watch or change what the engine asks
// of the system.
#pragma once

#include "toolkit/richcontent/rich_platform.h"

// Installs a platform (not owned); null goes back to the build's own. Returns the previous one.
CExtRichPlatform* RichSetPlatform(CExtRichPlatform* platform);
