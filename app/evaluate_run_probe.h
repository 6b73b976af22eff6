// The pure steps of an Evaluate run on their own, for checks that a run through the dialog
// cannot make cheaply: the seats taken, the engine's board text, a street field's text and the
// time limit.
#pragma once

#include "app/evaluate_run.h"
#include "core/equity.h"

// The seats of a run, in dialog order: range text not empty, check box ticked, seat shown.
struct EvaluateSeats {
  int count = 0;
  int index[kMaxSeats] = {};
};

namespace evaluateprobe {

// Range text not empty, check box ticked, and not one of the first four seats while the
// short-handed layout is on.
EvaluateSeats SelectEvaluateSeats(const CString texts[kMaxSeats], const bool ticked[kMaxSeats], bool shortHanded);
// Each ticked street's text as typed, then "|" and the dead cards when ticked and not empty.
CString BuildEngineBoardText(const CString& flop, bool flopTicked, const CString& turn, bool turnTicked,
                             const CString& river, bool riverTicked, const CString& dead, bool deadTicked);
// "45.23%"; empty for a value that is not a finite number.
CString FormatEquityField(double value);
// More than limitMs milliseconds from start to now.
bool EvaluationTimeIsUp(const SYSTEMTIME& start, const SYSTEMTIME& now, int limitMs);

}  // namespace evaluateprobe
