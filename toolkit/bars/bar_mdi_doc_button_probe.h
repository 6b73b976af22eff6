// The document button's string id, for checks that stand in their own text for it.
#pragma once

#include "toolkit/bars/bar_mdi_doc_button.h"

struct MdiDocButtonProbe {
  static constexpr UINT kActiveDocumentStringId = CExtBarMdiDocButton::kActiveDocumentStringId;
};
