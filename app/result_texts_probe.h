// The comma rule of the result texts on its own, for checks of its cases without a whole run.
#pragma once

#include "app/result_texts.h"

namespace resulttextsprobe {

// Every comma followed by exactly one blank: "AA,KK ,  QQ" gives "AA, KK , QQ".
CString NormaliseRangeCommas(CString range);

}  // namespace resulttextsprobe
