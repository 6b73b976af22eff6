// The holder's archive of its current manager, as bytes (empty when storing fails).
#pragma once

#include <vector>

#include "toolkit/paint/paint_manager.h"

inline std::vector<BYTE> HolderArchiveBytes() {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    if (!g_PaintManagerHolder.SerializeManager(ar, false)) return {};
    ar.Close();
  }
  std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}
