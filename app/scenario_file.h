// Scenario files (".vof"): the main dialog's inputs as "Key=value" lines, one byte per
// character, CR LF line ends. Reading and writing only; the main dialog moves the values
// between the record and its controls.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/afx.h"

constexpr int kScenarioSeats = 10;
// Inputs as the lines of a file name them: the seats 0 to 9, then the flop, turn, river and dead
// cards from this index on.
constexpr int kScenarioFirstStreet = kScenarioSeats;
// Longest line the format holds (without its line end).
constexpr size_t kScenarioMaxLine = 9999;
// Larger files are refused: a full scenario is far below this.
constexpr size_t kScenarioMaxFileSize = 1024 * 1024;

// A scenario. A value that is absent was not named in the file: loading leaves that input as it is.
struct Scenario {
  std::array<std::optional<CString>, kScenarioSeats> players;
  std::optional<CString> flop, turn, river, dead;
  // Set by reading: a line of the file gave one of the first four seats a text that is not empty
  // (even when a later line for that seat is empty).
  bool firstFourSeatsUsed = false;
  // Set by reading: every line that named an input, in the file's order, with the value it gave
  // (repetitions included). Loading sets the inputs line by line in this order, so their change
  // handlers run as they would for the file's lines typed one after the other.
  std::vector<std::pair<int, CString>> lines;

  // A record with every value present and empty (what an empty dialog saves).
  static Scenario Empty();
  // Records are equal when they give every input the same text; the lines that gave it are left out.
  bool operator==(const Scenario& other) const {
    return players == other.players && flop == other.flop && turn == other.turn && river == other.river &&
           dead == other.dead && firstFourSeatsUsed == other.firstFourSeatsUsed;
  }
};

// Reads a scenario file; nothing changes when it cannot be read or parsed.
bool LoadScenarioFile(LPCTSTR path, Scenario* scenario, CString* error);

// Writes a scenario file through a temporary file in the same folder that then replaces the
// target, so a failed write leaves any previous file as it was.
bool SaveScenarioFile(LPCTSTR path, const Scenario& scenario, CString* error);

// The name offered when saving (without folder and extension): the first seat holding exactly
// two cards, then every ticked seat with another text as "[text]" (cut to 8 characters and "...")
// joined by " vs. ", then " Board=" and the board when there is one; "*" becomes "x", and "/"
// and every other character a file name cannot hold become "-". boardLabel is "Board:" (its ":"
// becomes "=").
CString DefaultScenarioName(const std::array<CString, kScenarioSeats>& seatTexts,
                            const std::array<bool, kScenarioSeats>& ticked, const CString& board,
                            const CString& boardLabel);

// The folder part of a path: before its last "/" when it has one, else before its last "\";
// empty when it has neither.
CString ScenarioFolderOf(const CString& path);
