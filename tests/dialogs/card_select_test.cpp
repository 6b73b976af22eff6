// The card selection dialog run modally in the test's own process and driven by real clicks:
// the wanted count, preloaded cards, cards in use, the next-street button, the result order,
// the caption and the placement at an anchor; a capture of the grid. Also the number input
// dialog: the number both ways, and letters refused with the framework's message.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/omaha_app.h"
#include "colour_checks.h"
#include "dialogs/card_select_dialog.h"
#include "dialogs/card_select_dialog_probe.h"
#include "dialogs/number_input_dialog.h"
#include "gui_harness.h"
#include "live_input.h"
#include "themed_services.h"

namespace {

// The program's application object with the theme its start-up gives it.
struct ThemedApp : COmahaVantornApp {
  ThemedApp() { gui::ThemeAsAtStartup(*this); }
} g_app;

constexpr int kNext = 1015;
// Rank index (A = 0 .. 2 = 12) and suit index (d h s c) of a two-letter card.
struct Card {
  int rank, suit;
};
Card C(const char* text) {
  static const std::string ranks = "AKQJT98765432", suits = "dhsc";
  return Card{static_cast<int>(ranks.find(text[0])), static_cast<int>(suits.find(text[1]))};
}

// The grid's button of a card.
COwnerDrawOneCardButton* Button(const CCardSelectDialog& dialog, const char* card) {
  return CardSelectDialogProbe::CardButton(dialog, C(card).rank, C(card).suit);
}
int Selected(const CCardSelectDialog& dialog) { return CardSelectDialogProbe::CountSelected(dialog); }

// Runs the dialog modally; the script runs inside its message loop once the window shows and
// ends it (Close). A script that returns with the dialog open cancels it.
class ModalRun {
 public:
  INT_PTR Run(CDialog& dialog, std::function<void(HWND)> script) {
    s_run = this;
    m_dialog = &dialog;
    m_script = std::move(script);
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &ModalRun::OnTimer);
    const INT_PTR result = dialog.DoModal();
    ::KillTimer(nullptr, timer);
    s_run = nullptr;
    return result;
  }
  void Close(HWND dialog, int button) {
    live::Click(::GetDlgItem(dialog, button), POINT{8, 6});
  }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    ModalRun* run = s_run;
    if (!run || !run->m_script || !run->m_dialog->GetSafeHwnd() || !::IsWindowVisible(run->m_dialog->GetSafeHwnd()))
      return;
    ::KillTimer(nullptr, id);
    auto script = std::move(run->m_script);
    run->m_script = nullptr;
    const HWND hwnd = run->m_dialog->GetSafeHwnd();
    live::BringToFront(hwnd);
    script(hwnd);
    // A dialog that the script ended leaves its loop before this arrives; one that is still
    // open (a failed check, a click that went astray) is cancelled instead of hanging the test.
    if (::IsWindow(hwnd)) ::PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
  }
  static inline ModalRun* s_run = nullptr;
  CDialog* m_dialog = nullptr;
  std::function<void(HWND)> m_script;
};

HWND CardWindow(HWND dialog, Card card) { return ::GetDlgItem(dialog, 2000 + 13 * card.suit + card.rank); }

class CardSelectTest : public ::testing::Test {
 protected:
  void Click(HWND dialog, const char* card) { live::Click(CardWindow(dialog, C(card)), POINT{10, 13}); }
  bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != 0; }
  void Preload(CCardSelectDialog& dialog, std::initializer_list<const char*> cards) {
    int i = 0;
    for (const char* card : cards) {
      dialog.m_pickedRanks[i] = C(card).rank;
      dialog.m_pickedSuits[i] = C(card).suit;
      ++i;
    }
  }
  void Use(CCardSelectDialog& dialog, std::initializer_list<const char*> cards) {
    int i = 0;
    for (const char* card : cards) {
      dialog.m_usedRanks[i] = C(card).rank;
      dialog.m_usedSuits[i] = C(card).suit;
      ++i;
    }
  }
  ModalRun run_;
};

TEST_F(CardSelectTest, FlopPickerReplacesAFullPreloadRefusesCardsInUseAndEnablesOkAtThree) {
  CCardSelectDialog dialog;
  dialog.m_requestedCount = 3;
  dialog.m_mode = CCardSelectDialog::kModeFlop;
  dialog.m_showNextButton = 1;
  Preload(dialog, {"As", "Kd", "2c"});
  Use(dialog, {"Qh", "7s", "Kd"});  // the preloaded Kd is in use too
  std::wstring caption, nextCaption;
  const INT_PTR result = run_.Run(dialog, [&](HWND hwnd) {
    caption = gui::WindowText(hwnd);
    nextCaption = gui::WindowText(::GetDlgItem(hwnd, kNext));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(hwnd, kNext)));
    EXPECT_FALSE(::IsWindowEnabled(CardWindow(hwnd, C("Qh"))));
    EXPECT_FALSE(::IsWindowEnabled(CardWindow(hwnd, C("Kd"))));
    EXPECT_TRUE(Enabled(hwnd, IDOK)) << "three preloaded cards";
    EXPECT_TRUE(Enabled(hwnd, kNext));
    // The first click on another card starts a new pick: the disabled Kd goes with the rest.
    Click(hwnd, "Jd");
    EXPECT_EQ(Selected(dialog), 1);
    EXPECT_FALSE(Button(dialog, "Kd")->m_selected);
    EXPECT_TRUE(Button(dialog, "Jd")->m_selected);
    EXPECT_FALSE(Enabled(hwnd, IDOK));
    EXPECT_FALSE(Enabled(hwnd, kNext));
    Click(hwnd, "Qh");  // in use: refused
    EXPECT_EQ(Selected(dialog), 1);
    Click(hwnd, "2c");
    Click(hwnd, "7d");
    EXPECT_EQ(Selected(dialog), 3);
    EXPECT_TRUE(Enabled(hwnd, IDOK));
    Click(hwnd, "9h");  // a fourth card changes nothing
    EXPECT_EQ(Selected(dialog), 3);
    EXPECT_FALSE(Button(dialog, "9h")->m_selected);
    // A selected card is taken back by a click; OK follows. The quick second click, which the
    // button reports as a double click, picks it again.
    Click(hwnd, "2c");
    EXPECT_FALSE(Enabled(hwnd, IDOK));
    Click(hwnd, "2c");
    EXPECT_EQ(gui::CheckThemedDialog(hwnd, kThemedDialogColor), "") << "the program's themed colours";
    gui::Image shot = gui::CaptureWindow(hwnd);
    gui::SaveCapture(shot, L"card_select_flop");
    EXPECT_GT(gui::CountColours(shot, RECT{0, 0, shot.width, shot.height}), 10);
    run_.Close(hwnd, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(caption, L"Card selection (Flop)");
  EXPECT_EQ(nextCaption, L"&Turn");
  // By suit, then rank: Jd 7d 2c, whatever the order of the clicks.
  EXPECT_EQ(std::wstring(dialog.GetSelectedCardsText().GetString()), L"Jd 7d 2c ");
  EXPECT_EQ(dialog.m_pickedRanks[3], -1);
}

TEST_F(CardSelectTest, OneCardPickersReplaceTheCardAndTheNextButtonEndsWithItsId) {
  CCardSelectDialog dialog;
  dialog.m_requestedCount = 1;
  dialog.m_mode = CCardSelectDialog::kModeTurn;
  dialog.m_showNextButton = 1;
  Preload(dialog, {"5h"});
  dialog.m_pickedRanks[7] = 2;  // the next-street result keeps slots it does not fill
  dialog.m_pickedSuits[7] = 2;
  std::wstring caption, nextCaption;
  const INT_PTR result = run_.Run(dialog, [&](HWND hwnd) {
    caption = gui::WindowText(hwnd);
    nextCaption = gui::WindowText(::GetDlgItem(hwnd, kNext));
    Click(hwnd, "Ac");
    Click(hwnd, "Td");
    EXPECT_EQ(Selected(dialog), 1);
    Click(hwnd, "Td");  // the selected card stays selected
    EXPECT_EQ(Selected(dialog), 1);
    EXPECT_TRUE(Enabled(hwnd, kNext));
    run_.Close(hwnd, kNext);
  });
  EXPECT_EQ(result, kNext);
  EXPECT_EQ(caption, L"Card selection (Turn)");
  EXPECT_EQ(nextCaption, L"&River");
  EXPECT_EQ(dialog.m_pickedRanks[0], C("Td").rank);
  EXPECT_EQ(dialog.m_pickedSuits[0], C("Td").suit);
  EXPECT_EQ(dialog.m_pickedRanks[7], 2);
}

TEST_F(CardSelectTest, DeadCardsTakeAnyNumberAndCancelKeepsThePreload) {
  CCardSelectDialog dialog;
  dialog.m_requestedCount = CCardSelectDialog::kAnyCount;
  dialog.m_mode = CCardSelectDialog::kModeDead;
  dialog.m_showNextButton = 1;
  std::wstring caption;
  INT_PTR result = run_.Run(dialog, [&](HWND hwnd) {
    caption = gui::WindowText(hwnd);
    EXPECT_FALSE(Enabled(hwnd, IDOK));
    Click(hwnd, "2c");
    EXPECT_TRUE(Enabled(hwnd, IDOK));
    EXPECT_FALSE(Enabled(hwnd, kNext)) << "no count equals 43";
    Click(hwnd, "Ah");
    Click(hwnd, "7d");
    run_.Close(hwnd, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(caption, L"Card selection (Dead cards)");
  EXPECT_EQ(std::wstring(dialog.GetSelectedCardsText().GetString()), L"7d Ah 2c ");

  CCardSelectDialog again;
  again.m_requestedCount = CCardSelectDialog::kAnyCount;
  Preload(again, {"7d", "Ah"});
  result = run_.Run(again, [&](HWND hwnd) {
    Click(hwnd, "Ks");
    EXPECT_EQ(Selected(again), 3);
    run_.Close(hwnd, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(std::wstring(again.GetSelectedCardsText().GetString()), L"7d Ah ");
}

TEST_F(CardSelectTest, CaptionNamesTheSeat) {
  const struct {
    int mode;
    const wchar_t* caption;
  } cases[] = {{0, L"Card selection (UTG)"}, {4, L"Card selection (MP2)"}, {9, L"Card selection (BB)"},
               {CCardSelectDialog::kModeRiver, L"Card selection (River)"}, {13, L"Card selection ()"}};
  for (const auto& c : cases) {
    CCardSelectDialog dialog;
    dialog.m_mode = c.mode;
    std::wstring caption;
    bool nextShown = true;
    run_.Run(dialog, [&](HWND hwnd) {
      caption = gui::WindowText(hwnd);
      nextShown = ::IsWindowVisible(::GetDlgItem(hwnd, kNext)) != 0;
      run_.Close(hwnd, IDCANCEL);
    });
    EXPECT_EQ(caption, c.caption);
    EXPECT_FALSE(nextShown);
  }
}

TEST_F(CardSelectTest, OpensAtItsAnchor) {
  CCardSelectDialog dialog;
  const int screenRight = ::GetSystemMetrics(SM_CXSCREEN);
  dialog.m_anchorX = screenRight - 20;  // near the right edge
  dialog.m_anchorY = 400;
  dialog.m_placeAbove = 1;
  RECT window = {};
  run_.Run(dialog, [&](HWND hwnd) {
    ::GetWindowRect(hwnd, &window);
    run_.Close(hwnd, IDCANCEL);
  });
  EXPECT_EQ(window.bottom, 400);
  EXPECT_EQ(window.right, screenRight + 1);
}

// The number input dialog shows the opener's value, hands back any whole number typed (a
// negative one too) on OK, and leaves the opener's value on Cancel.
TEST(NumberInputDialog, ShowsTheOpenersValueAndReturnsTheTypedNumberOnOk) {
  constexpr int kEdit = 1063;
  const struct {
    const char* name;
    const wchar_t* typed;
    int button;
    INT_PTR result;
    int number;
  } cases[] = {
      {"whole number", L"123", IDOK, IDOK, 123},
      {"negative number", L"-5", IDOK, IDOK, -5},
      {"cancelled", L"77", IDCANCEL, IDCANCEL, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CNumberInputDialog dialog;
    dialog.m_number = 0;
    std::wstring shown, caption;
    ModalRun run;
    const INT_PTR result = run.Run(dialog, [&](HWND hwnd) {
      caption = gui::WindowText(hwnd);
      shown = gui::WindowText(::GetDlgItem(hwnd, kEdit));
      ::SetWindowTextW(::GetDlgItem(hwnd, kEdit), c.typed);
      run.Close(hwnd, c.button);
    });
    EXPECT_EQ(caption, L"Dialog");
    EXPECT_EQ(shown, L"0");
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dialog.m_number, c.number);
  }
}

// Letters in the edit: OK brings the framework's message asking for a whole number and the
// dialog stays open; the opener's value is kept.
TEST(NumberInputDialog, LettersBringTheMessageAndKeepTheDialogOpen) {
  struct Script {
    CNumberInputDialog dialog;
    int ticks = 0;
    int messages = 0;
    std::wstring message;
    bool openAfterMessages = false;
  };
  static Script* s = nullptr;
  Script script;
  s = &script;
  script.dialog.m_number = 7;
  auto onTick = [](HWND, UINT, UINT_PTR id, DWORD) {
    const HWND dialog = s->dialog.GetSafeHwnd();
    if (!dialog || !::IsWindowVisible(dialog)) return;
    if (++s->ticks == 1) {
      ::SetWindowTextW(::GetDlgItem(dialog, 1063), L"abc");
      const HWND ok = ::GetDlgItem(dialog, IDOK);
      ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
      return;
    }
    // A message box of this thread other than the dialog: read it and close it.
    HWND box = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND w, LPARAM out) {
          wchar_t cls[16] = {};
          ::GetClassNameW(w, cls, 16);
          if (::IsWindowVisible(w) && std::wstring(cls) == L"#32770" && w != s->dialog.GetSafeHwnd()) {
            *reinterpret_cast<HWND*>(out) = w;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (box) {
      ++s->messages;
      s->message = gui::WindowText(::GetDlgItem(box, 0xFFFF));
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
      return;
    }
    if (s->messages > 0 || s->ticks > 100) {
      s->openAfterMessages = s->messages > 0;
      ::KillTimer(nullptr, id);
      ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
  };
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, onTick);
  const INT_PTR result = script.dialog.DoModal();
  ::KillTimer(nullptr, timer);
  s = nullptr;
  EXPECT_GE(script.messages, 1);
  EXPECT_NE(script.message.find(L"whole number"), std::wstring::npos) << script.message;
  EXPECT_TRUE(script.openAfterMessages);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(script.dialog.m_number, 7);
}

}  // namespace
