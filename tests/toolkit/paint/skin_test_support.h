// What the skin tests share: the generated test skin module (skin_module.h), the skin
// classes with their kind codes and data sets, and the control stand-ins (skin_stand_ins.h).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "skin_module.h"
#include "skin_stand_ins.h"
#include "skin_module_layout.h"
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_skin_data.h"
#include "toolkit/paint/pm_themes.h"

namespace skintest {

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

// A test that sets holder facts: none set before, none left behind, and the base manager
// installed again afterwards.
class SkinFactsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_PaintManagerHolder.m_facts.Clear(); }
  void TearDown() override {
    g_PaintManagerHolder.m_facts.Clear();
    g_PaintManagerHolder.ReplaceManager(new CExtPaintManager);
  }
};

}  // namespace skintest
