// What the skin tests share: the generated test skin module (registered with the resource
// manager for as long as a SkinModule lives), the sixteen skin classes with their kind codes
// and data sets, and stand-ins for the controls the skin rules recognise by class name.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "skin_module_layout.h"
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_skin_data.h"
#include "toolkit/paint/pm_themes.h"

namespace skintest {

// Loads skin_test_module.dll from the test program's folder and adds it to the resource
// manager's modules; removes and frees it again on destruction.
class SkinModule {
 public:
  SkinModule();
  ~SkinModule();
  SkinModule(const SkinModule&) = delete;
  SkinModule& operator=(const SkinModule&) = delete;
  bool Loaded() const { return m_module != nullptr; }

 private:
  HINSTANCE m_module = nullptr;
};

struct SkinClass {
  const char* name;
  std::function<CExtPaintManagerOffice2007_Impl*()> make;
  int kindCode;
  int set;  // extpaint::SkinSet
};
// All fourteen concrete skin classes.
const std::vector<SkinClass>& SkinClasses();
// The first class of each data set (the R1 and R2 classes), indexed by extpaint::SkinSet.
const SkinClass& ClassOfSet(int set);
inline std::unique_ptr<CExtPaintManagerOffice2007_Impl> MakeSkin(int set) {
  return std::unique_ptr<CExtPaintManagerOffice2007_Impl>(ClassOfSet(set).make());
}

}  // namespace skintest

// ---- Stand-ins, named as the classes they play ----

class CExtZoomScrollBar : public CWnd, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtZoomScrollBar)

 public:
  int position = -1;
  int PaintQueryZoomPosition() override { return position; }
};

class CExtStatusControlBar : public CWnd, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtStatusControlBar)

 public:
  bool themed = false;
  std::map<UINT, std::pair<int, RECT>> panes;  // control id -> pane index, rectangle
  bool PaintQueryStatusBarThemed() override { return themed; }
  int PaintQueryPaneIndexOfId(UINT id) override;
  bool PaintQueryPaneRect(int index, RECT& rc) override;
};

class CExtButton : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtButton)

 public:
  COLORREF colors[4] = {kColorNone, kColorNone, kColorNone, kColorNone};  // normal, hover, pressed, disabled
  COLORREF PaintQueryOwnTextColor(int state) override { return state >= 0 && state < 4 ? colors[state] : kColorNone; }
};

class CExtGroupBox : public CExtButton {
  DECLARE_DYNAMIC(CExtGroupBox)
};
