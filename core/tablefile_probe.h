#pragma once
// The record steps of the table files on their own, for checks of single
// records and of hand-made damage to a file's bytes.

#include "core/tablefile.h"

#include <cstddef>
#include <cstdint>

namespace tablefileprobe {

// Scrambles plain bytes, or unscrambles stored bytes (the operation is its own inverse).
void ScrambleRecord(std::uint8_t* bytes, std::size_t size, int recordIndex);

// Plain record bytes. The unpackers return null for a sound record, else why it is not.
void PackClassRecord(const HandClassRecord& record, std::uint8_t out[kClassRecordSize]);
const char* UnpackClassRecord(const std::uint8_t in[kClassRecordSize], HandClassRecord& record);
void PackHandRecord(const HandRecord& record, std::uint8_t out[kHandRecordSize]);
const char* UnpackHandRecord(const std::uint8_t in[kHandRecordSize], HandRecord& record);

}  // namespace tablefileprobe
