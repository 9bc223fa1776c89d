/*
 * Finds a message through the offset tables at the head of its group's file: the section picks a
 * table, the number an entry, and the entry holds the message's offset from the file base.
 */
#include "Script/MsgData.h"

#include <cstdint>

#include "Script/SynMsg.h"

namespace {

const unsigned char kEmptyMessage[] = {0xE3, 0x1B, 0, 0};

uint32_t word(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

const unsigned char* GetMessageStartPoint(unsigned char group, unsigned char section, unsigned short number) {
  const MsgFile* file = SynMsg_GetGroupFile(group);
  if (file == nullptr || section >= file->sections) return kEmptyMessage;
  // Section i's table starts at 4 x (N + messages before i); the next one bounds it.
  const uint32_t table = word(file->base + 4 * section);
  // The last section ends where the tables end: 2 sections with 10 messages give 4 x 12 = 48.
  const uint32_t end = section + 1u < file->sections ? word(file->base + 4 * (section + 1))
                                                     : 4 * (file->sections + file->messages);
  if (table + 4u * number >= end) return kEmptyMessage;
  return file->base + word(file->base + table + 4u * number);
}
