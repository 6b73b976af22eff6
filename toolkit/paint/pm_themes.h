// Every theme class of the toolkit, for code that names or creates themes.
#pragma once

#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_office2003.h"
#include "toolkit/paint/pm_skins.h"
#include "toolkit/paint/pm_studio.h"
