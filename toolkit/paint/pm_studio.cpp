#include "toolkit/paint/pm_studio.h"

IMPLEMENT_SERIAL(CExtPaintManagerStudio2005, CExtPaintManagerOffice2003, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerStudio2008, CExtPaintManagerStudio2005, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerStudio2010, CExtPaintManagerStudio2005, VERSIONABLE_SCHEMA | 1)

CExtPaintManagerStudio2005::CExtPaintManagerStudio2005() = default;
CExtPaintManagerStudio2005::~CExtPaintManagerStudio2005() = default;
CExtPaintManagerStudio2008::CExtPaintManagerStudio2008() = default;
CExtPaintManagerStudio2008::~CExtPaintManagerStudio2008() = default;
CExtPaintManagerStudio2010::CExtPaintManagerStudio2010() = default;
CExtPaintManagerStudio2010::~CExtPaintManagerStudio2010() = default;
