// The Evaluate run of the main dialog: which seats take part, the text handed to the engine,
// the interim values of the street fields, and the program's close while a run is on.
// COmahaVantornDlg::OnEvaluate and COmahaVantornDlg::ShowEquityProgress (evaluate_run.cpp) make
// the run; evaluate_run_probe.h reaches its pure steps for the tests.
#pragma once

#include "framework/afxwin.h"

// True from the start of a run until OnEvaluate has finished with it.
bool EvaluationInProgress();
// Asks the running evaluation to stop at its next progress call and to close the main window
// once it has ended (the frame's close while a run is on).
void RequestCloseAfterEvaluation();
