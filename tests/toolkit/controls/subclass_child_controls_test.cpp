// Skinning a dialog's standard controls after the fact: one self-deleting object per known
// control, the rest left alone, group boxes moved to the bottom of the order; each object freed
// once with its window (global new/delete watch the objects' blocks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "resizable_support.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/group_box.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/progress_wnd.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/spin_wnd.h"
#include "toolkit/controls/subclass_child_controls.h"
#include "tests/support/replaced_new.h"

namespace {

// Heap blocks being watched, with the number of times each was freed since; once the heap gives
// a freed block out again the count stands (negated), so a new owner's free is not counted.
// Frees come from any thread; a slim lock needs no heap of its own.
SRWLOCK g_watchLock = SRWLOCK_INIT;
std::map<void*, int>* g_watched = nullptr;
// While set, every allocation on that thread fails as if memory had run out.
DWORD g_failingThread = 0;

void* Allocate(std::size_t size) {
  if (g_failingThread != 0 && g_failingThread == ::GetCurrentThreadId()) throw std::bad_alloc();
  void* p = std::malloc(size ? size : 1);
  if (p == nullptr) throw std::bad_alloc();
  ::AcquireSRWLockExclusive(&g_watchLock);
  if (g_watched != nullptr) {
    auto found = g_watched->find(p);
    if (found != g_watched->end() && found->second > 0) found->second = -found->second;
  }
  ::ReleaseSRWLockExclusive(&g_watchLock);
  return p;
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  ::AcquireSRWLockExclusive(&g_watchLock);
  if (g_watched != nullptr) {
    auto found = g_watched->find(p);
    if (found != g_watched->end() && found->second >= 0) ++found->second;
  }
  ::ReleaseSRWLockExclusive(&g_watchLock);
  std::free(p);
}

}  // namespace

void* TestAllocate(std::size_t size) { return Allocate(size); }
void TestRelease(void* p) noexcept { Release(p); }

namespace {

using restest::TestDialog;

// Watches the blocks of the given objects (each from its most derived start).
class FreeWatch {
 public:
  explicit FreeWatch(const std::map<HWND, CWnd*>& objects) {
    for (const auto& entry : objects) blocks_[dynamic_cast<void*>(entry.second)] = 0;
    Watch(&blocks_);
  }
  ~FreeWatch() { Watch(nullptr); }
  // Each block freed exactly once.
  void ExpectEachFreedOnce() {
    Watch(nullptr);
    for (const auto& block : blocks_) EXPECT_EQ(std::abs(block.second), 1) << "block " << block.first;
  }

 private:
  static void Watch(std::map<void*, int>* blocks) {
    ::AcquireSRWLockExclusive(&g_watchLock);
    g_watched = blocks;
    ::ReleaseSRWLockExclusive(&g_watchLock);
  }
  std::map<void*, int> blocks_;
};

enum : WORD {
  IdStatic = 100, IdEdit, IdCombo, IdPush, IdDefPush, IdCheck, IdAuto3, IdRadio, IdAutoRadio, IdGroupA, IdProgress,
  IdScroll, IdSpin, IdOwnerDraw, IdSplit, IdCommandLink, IdGroupB, IdBound, IdNested, IdInner,
};

void FillTemplate(ctltest::DialogTemplate& t) {
  t.Add(L"Button", L"First box", BS_GROUPBOX, 4, 4, 120, 60, IdGroupA);
  t.Add(L"Static", L"Label", SS_LEFT, 10, 14, 40, 8, IdStatic);
  t.Add(L"Edit", L"text", WS_BORDER | WS_TABSTOP, 10, 26, 40, 12, IdEdit);
  t.Add(L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL, 60, 14, 50, 60, IdCombo);
  t.Add(L"Button", L"&Push", BS_PUSHBUTTON | WS_TABSTOP, 130, 4, 40, 14, IdPush);
  t.Add(L"Button", L"&Default", BS_DEFPUSHBUTTON | WS_TABSTOP, 130, 20, 40, 14, IdDefPush);
  t.Add(L"Button", L"Check", BS_AUTOCHECKBOX, 130, 36, 50, 10, IdCheck);
  t.Add(L"Button", L"Three", BS_AUTO3STATE, 130, 48, 50, 10, IdAuto3);
  t.Add(L"Button", L"Radio", BS_RADIOBUTTON, 130, 60, 50, 10, IdRadio);
  t.Add(L"Button", L"Auto radio", BS_AUTORADIOBUTTON, 130, 72, 50, 10, IdAutoRadio);
  t.Add(L"msctls_progress32", L"", 0, 10, 70, 100, 8, IdProgress);
  t.Add(L"ScrollBar", L"", SBS_HORZ, 10, 82, 100, 8, IdScroll);
  t.Add(L"msctls_updown32", L"", 0, 112, 82, 10, 12, IdSpin);
  t.Add(L"Button", L"Owner", BS_OWNERDRAW, 190, 4, 40, 14, IdOwnerDraw);
  t.Add(L"Button", L"Split", 0xC /* split button */, 190, 20, 40, 14, IdSplit);
  t.Add(L"Button", L"Link", 0xE /* command link */, 190, 36, 40, 14, IdCommandLink);
  t.Add(L"Button", L"Second box", BS_GROUPBOX, 4, 100, 120, 30, IdGroupB);
  t.Add(L"Static", L"Bound", SS_LEFT, 190, 56, 40, 8, IdBound);
}

// The class each control must report afterwards; null for one left standard.
CRuntimeClass* Expected(WORD id) {
  switch (id) {
    case IdStatic: return RUNTIME_CLASS(CExtLabel);
    case IdEdit: return RUNTIME_CLASS(CExtEdit);
    case IdCombo: return RUNTIME_CLASS(CExtComboBox);
    case IdPush: case IdDefPush: return RUNTIME_CLASS(CExtButton);
    case IdCheck: case IdAuto3: return RUNTIME_CLASS(CExtCheckBox);
    case IdRadio: case IdAutoRadio: return RUNTIME_CLASS(CExtRadioButton);
    case IdGroupA: case IdGroupB: return RUNTIME_CLASS(CExtGroupBox);
    case IdProgress: return RUNTIME_CLASS(CExtProgressWnd);
    case IdScroll: return RUNTIME_CLASS(CExtScrollBar);
    case IdSpin: return RUNTIME_CLASS(CExtSpinWnd);
    default: return nullptr;
  }
}

class SubclassChildControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_UPDOWN_CLASS | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&init);
  }
  // The skinned object of every control that must have one, by window.
  std::map<HWND, CWnd*> Check(TestDialog& dialog) {
    std::map<HWND, CWnd*> objects;
    for (WORD id = IdStatic; id <= IdGroupB; ++id) {
      SCOPED_TRACE("control " + std::to_string(id));
      CWnd* object = CWnd::FromHandlePermanent(::GetDlgItem(dialog, id));
      CRuntimeClass* expected = Expected(id);
      if (expected == nullptr) {
        EXPECT_EQ(object, nullptr);
        continue;
      }
      EXPECT_NE(object, nullptr);
      if (object == nullptr) continue;
      // The self-deleting classes report their base's class.
      EXPECT_EQ(object->GetRuntimeClass(), expected);
      objects[object->m_hWnd] = object;
    }
    EXPECT_EQ(objects.size(), 14u);
    // The group boxes end last, in their order.
    HWND last = ::GetWindow(::GetWindow(dialog, GW_CHILD), GW_HWNDLAST);
    EXPECT_EQ(::GetDlgCtrlID(last), IdGroupB);
    EXPECT_EQ(::GetDlgCtrlID(::GetWindow(last, GW_HWNDPREV)), IdGroupA);
    return objects;
  }
  // Each object leaves the permanent map with its window.
  static void ExpectGone(const std::map<HWND, CWnd*>& objects) {
    for (const auto& entry : objects) {
      EXPECT_FALSE(::IsWindow(entry.first));
      EXPECT_EQ(CWnd::FromHandlePermanent(entry.first), nullptr);
    }
  }
};

TEST_F(SubclassChildControlsTest, EveryStandardControlGetsOneSkinnedObject) {
  ctltest::DialogTemplate t(L"Every control", 240, 140);
  FillTemplate(t);
  restest::TestDialog dialog;
  CStatic bound;
  restest::TestDialog nested;
  dialog.m_onInit = [&](TestDialog& d) {
    bound.SubclassDlgItem(IdBound, &d);
    ctltest::DialogTemplate inner(L"", 60, 30);
    restest::SetTemplateStyle(inner, restest::kNestedStyle);
    inner.Add(L"Button", L"Inner", BS_PUSHBUTTON, 2, 2, 40, 14, IdInner);
    nested.CreateIndirect(inner.Get(), &d);
    nested.SetDlgCtrlID(IdNested);
  };
  ASSERT_TRUE(restest::Open(dialog, t));
  SubclassChildControls(dialog.m_hWnd);
  const std::map<HWND, CWnd*> objects = Check(dialog);
  // Existing objects are kept; grandchildren are not touched.
  EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dialog, IdBound)), &bound);
  EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(nested, IdInner)), nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(nested), &nested);
  // A second call finds every control taken and keeps its object.
  SubclassChildControls(dialog.m_hWnd);
  for (const auto& entry : objects) EXPECT_EQ(CWnd::FromHandlePermanent(entry.first), entry.second);
  EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dialog, IdBound)), &bound);
  // Each object goes with its window, freed once: none leaks and none is deleted twice.
  FreeWatch watch(objects);
  dialog.DestroyWindow();
  ExpectGone(objects);
  watch.ExpectEachFreedOnce();
}

TEST_F(SubclassChildControlsTest, TheWindowStateLayerSkinsAtInitialisationWhenAsked) {
  ctltest::DialogTemplate t(L"Every control", 240, 140);
  FillTemplate(t);
  restest::TestDialog dialog;
  dialog.m_nWsFlags |= extws::kSkinChildren;
  ASSERT_TRUE(restest::Open(dialog, t));
  std::map<HWND, CWnd*> objects = Check(dialog);
  // The static bound in the other test is skinned here.
  const HWND bound = ::GetDlgItem(dialog, IdBound);
  CWnd* boundObject = CWnd::FromHandlePermanent(bound);
  ASSERT_NE(boundObject, nullptr);
  EXPECT_EQ(boundObject->GetRuntimeClass(), RUNTIME_CLASS(CExtLabel));
  objects[bound] = boundObject;
  FreeWatch watch(objects);
  dialog.DestroyWindow();
  ExpectGone(objects);
  watch.ExpectEachFreedOnce();

  restest::TestDialog plain;
  ASSERT_TRUE(restest::Open(plain, t));
  EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(plain, IdPush)), nullptr);
  plain.DestroyWindow();
}

// The group boxes go behind the last child in their own order, whatever stands last before;
// the other children keep theirs.
TEST_F(SubclassChildControlsTest, GroupBoxesEndLastInTheirOrder) {
  const struct {
    const char* name;
    std::vector<WORD> before, after;  // group boxes are IdGroupA and IdGroupB
  } cases[] = {
      {"a group box already last", {IdStatic, IdEdit, IdGroupA}, {IdStatic, IdEdit, IdGroupA}},
      {"two, the second last", {IdGroupA, IdStatic, IdGroupB}, {IdStatic, IdGroupA, IdGroupB}},
      {"two, at the front", {IdGroupA, IdGroupB, IdStatic, IdEdit}, {IdStatic, IdEdit, IdGroupA, IdGroupB}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ctltest::DialogTemplate t(L"Order", 200, 100);
    short y = 4;
    for (WORD id : c.before) {
      const bool group = id == IdGroupA || id == IdGroupB;
      t.Add(group ? L"Button" : id == IdEdit ? L"Edit" : L"Static", L"x", group ? BS_GROUPBOX : 0, 4, y, 100, 10, id);
      y += 12;
    }
    restest::TestDialog dialog;
    ASSERT_TRUE(restest::Open(dialog, t));
    SubclassChildControls(dialog.m_hWnd);
    std::vector<WORD> order;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      const WORD id = static_cast<WORD>(::GetDlgCtrlID(child));
      // The dialog's own size gripper is no control of the template.
      if (std::find(c.before.begin(), c.before.end(), id) != c.before.end()) order.push_back(id);
    }
    EXPECT_EQ(order, c.after);
    dialog.DestroyWindow();
  }
}

// Out of memory, every control keeps its standard behaviour and nothing escapes to the caller
// (the dialog's initialisation); once memory is back, a later call skins them all.
TEST_F(SubclassChildControlsTest, NoMemoryLeavesTheControlsStandard) {
  ctltest::DialogTemplate t(L"Every control", 240, 140);
  FillTemplate(t);
  restest::TestDialog dialog;
  ASSERT_TRUE(restest::Open(dialog, t));
  g_failingThread = ::GetCurrentThreadId();
  bool escaped = false;
  try {
    SubclassChildControls(dialog.m_hWnd);
  } catch (...) {
    escaped = true;
  }
  g_failingThread = 0;
  EXPECT_FALSE(escaped);
  for (WORD id = IdStatic; id <= IdBound; ++id)
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dialog, id)), nullptr) << "control " << id;
  SubclassChildControls(dialog.m_hWnd);
  FreeWatch watch(Check(dialog));
  dialog.DestroyWindow();
  watch.ExpectEachFreedOnce();
}

TEST_F(SubclassChildControlsTest, NothingHappensWithoutAWindow) {
  SubclassChildControls(nullptr);
  HWND dead = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ::DestroyWindow(dead);
  SubclassChildControls(dead);
  EXPECT_EQ(CWnd::FromHandlePermanent(dead), nullptr);
}

}  // namespace
