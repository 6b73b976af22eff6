// Loading the starting-hand tables at start-up and the text that tells the user when they are
// damaged.
#pragma once

#include "core/handbase.h"
#include "framework/afxwin.h"

// Empty when every table file found was loaded: a missing file is no error (the program starts
// with empty tables and says nothing); otherwise one line per damaged file and what it means.
CString DescribeTableLoad(const TableLoadResult& result);
