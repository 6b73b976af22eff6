// Skinned controls that belong to their windows: SubclassChildControls creates them for a
// dialog's standard controls and nobody keeps them, so each deletes itself once its window is
// gone. They report their base's run-time class, so the paint managers treat them as the base.
#pragma once

#include "toolkit/controls/button.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/group_box.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/progress_wnd.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/spin_wnd.h"

namespace extcontrols {

// How many self-deleting controls exist now (a leak or a second deletion shows here).
int LiveDynamicControls();
void CountDynamicControl(int change);

}  // namespace extcontrols

#define EXT_DYNAMIC_CONTROL(name, base)                         \
  class name : public base {                                    \
   public:                                                      \
    name() { extcontrols::CountDynamicControl(1); }             \
    ~name() override { extcontrols::CountDynamicControl(-1); }  \
                                                                \
   protected:                                                   \
    void PostNcDestroy() override {                             \
      base::PostNcDestroy();                                    \
      delete this;                                              \
    }                                                           \
  };

EXT_DYNAMIC_CONTROL(CExtLabelDynamic, CExtLabel)
EXT_DYNAMIC_CONTROL(CExtEditDynamic, CExtEdit)
EXT_DYNAMIC_CONTROL(CExtComboBoxDynamic, CExtComboBox)
EXT_DYNAMIC_CONTROL(CExtButtonDynamic, CExtButton)
EXT_DYNAMIC_CONTROL(CExtCheckBoxDynamic, CExtCheckBox)
EXT_DYNAMIC_CONTROL(CExtRadioButtonDynamic, CExtRadioButton)
EXT_DYNAMIC_CONTROL(CExtGroupBoxDynamic, CExtGroupBox)
EXT_DYNAMIC_CONTROL(CExtProgressWndDynamic, CExtProgressWnd)
EXT_DYNAMIC_CONTROL(CExtScrollBarDynamic, CExtScrollBar)
EXT_DYNAMIC_CONTROL(CExtSpinWndDynamic, CExtSpinWnd)

#undef EXT_DYNAMIC_CONTROL
