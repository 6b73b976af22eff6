/*
 * Turns the load result's own message into a framework string.
 */
#include "app/table_loading.h"

CString DescribeTableLoad(const TableLoadResult& result) { return CString(result.Message().c_str()); }
