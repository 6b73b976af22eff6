#pragma once
// Maintenance of the table files for the people who build them (hidden
// developer commands): dump both tables as tab-separated text, import Hi/Lo
// rankings into the loaded class table, and write the tables back as
// scrambled files. Every file lives in the current folder.

#include "core/handbase.h"

inline constexpr char kClassDumpName[] = "Omaha16432.txt";
inline constexpr char kHandDumpName[] = "Omaha270725.txt";
inline constexpr char kClassRewriteName[] = "Omaha.bin2";
inline constexpr char kHandRewriteName[] = "Combos.bin2";
// Formatted with n = 1..9: the classes against n random hands, best first.
inline constexpr char kHiLoRankingNameFormat[] = "OmahaHiLorandomVs%dSorted.txt";
inline constexpr int kHiLoRankingFiles = 9;

// COmahaBase::DumpTables writes "Omaha16432.txt" (each loaded class, its fields
// and its eleven statistic rows) and "Omaha270725.txt" (every hand and its
// class); a file that cannot be created is skipped.
//
// COmahaBase::ImportHiLoRankings reads, for n = 1..9, the lines of
// "OmahaHiLorandomVs<n>Sorted.txt" (hand text with the suits written a, b, c, d
// for d, h, s, c, then six tab-separated percentages with two decimals:
// equity, high win, high tie, low win, low tie, scoop) into row n - 1 of the
// classes they name: columns EqHiLo to Scoop, and PosHiLo numbered in file
// order. Missing files and unreadable lines are skipped.
//
// COmahaBase::WriteTableFiles writes "Omaha.bin2" and "Combos.bin2" in the
// format of the table files (COmahaBase::WriteTables).
