/*
 * Wraps a list's item drawing in BeginPaint and EndPaint, and hands the caller's callback a DC
 * that is already filled and has the item font selected.
 */
#include "toolkit/controls/combo_list_paint.h"

#include "toolkit/bars/memory_dc.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

namespace extcontrols {

void PaintComboListItems(CWnd& list, CExtComboBoxBase* combo, const ComboListItemsDraw& drawItems) {
  PAINTSTRUCT ps{};
  CDC* dc = list.BeginPaint(&ps);
  if (dc == nullptr) return;
  RECT client{};
  list.GetClientRect(&client);
  {
    // The inner block ends the memory DC's life before EndPaint releases the paint DC it was built
    // on.
    CExtMemoryDC surface(dc, &client, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
    // If the memory DC has no handle, the items go straight to the paint DC, unbuffered.
    CDC& target = surface.GetSafeHdc() != nullptr ? static_cast<CDC&>(surface) : *dc;
    if (combo != nullptr) {
      CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
      target.FillSolidRect(&client,
                           pm != nullptr ? pm->LookupColor(COLOR_WINDOW, combo, 0) : ::GetSysColor(COLOR_WINDOW));
      HFONT font = combo->GetItemFont();
      if (font == nullptr && pm != nullptr) font = static_cast<HFONT>(pm->m_FontNormal.GetSafeHandle());
      HGDIOBJ oldFont = ::SelectObject(target.GetSafeHdc(), font);
      drawItems(*combo, target, client);
      ::SelectObject(target.GetSafeHdc(), oldFont);
    }
  }
  list.EndPaint(&ps);
}

}  // namespace extcontrols
