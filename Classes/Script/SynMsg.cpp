/*
 * Loads the message files, checks and rebases each one, and publishes a base pointer per group for
 * the lookups. Two numberings meet here: the load index is a position in kLoadTable and also
 * indexes sTried, while the group number indexes sFiles. A load runs from loadGroup through the
 * file name and SynMsg_ReadMessage to SynMsg_LoadMessageBytes, and the base is set only when all
 * of that succeeded. A release clears the base pointer together with the buffer it points into.
 */
#include "Script/SynMsg.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "App/MainFile.h"
#include "Base/DataFileReport.h"
#include "GameData/SynCom.h"
#include "Script/MsgData.h"

const unsigned char* msg_common = nullptr;
const unsigned char* msg_battle = nullptr;
const unsigned char* msg_monstername = nullptr;
const unsigned char* msg_itemname = nullptr;
const unsigned char* msg_menu = nullptr;
const unsigned char* msg_actionname = nullptr;
const unsigned char* msg_skillname = nullptr;
const unsigned char* msg_taiseiname = nullptr;
const unsigned char* msg_tokusei = nullptr;
const unsigned char* msg_actionhelp = nullptr;
const unsigned char* msg_itemhelp = nullptr;
const unsigned char* msg_cross = nullptr;
const unsigned char* msg_field = nullptr;
const unsigned char* msg_wifi = nullptr;
const unsigned char* msg_countryname = nullptr;
const unsigned char* msg_playerjob = nullptr;
const unsigned char* msg_eggname = nullptr;
const unsigned char* msg_traveler = nullptr;
const unsigned char* msg_library = nullptr;
const unsigned char* msg_suddennet = nullptr;
const unsigned char* msg_event = nullptr;
const unsigned char* msg_key = nullptr;
const unsigned char* msg_monhelp = nullptr;
const unsigned char* msg_createcustom = nullptr;
const unsigned char* msg_staffroll = nullptr;

namespace {

// Zero bytes after the file: the longest code takes 4 bytes, so every walker meets a 0 lead.
constexpr std::size_t kPadding = 8;
// Bounds both the name built by SynMsg_GetMessageBinName and the copy in SynMsg_ReadMessage, the
// ending zero included.
constexpr std::size_t kNameSize = 32;
// The prefix takes 18 units and a name at most 31, so with the ending zero a path needs no more
// than 50.
constexpr std::size_t kPathUnits = 64;

// The place in the table is the load index, which differs from the group for the first entries:
// load index 1 is msg_actionname, group 5, and load index 2 is msg_battle, group 1. From load
// index 6 on the two agree.
struct GroupEntry {
  const char* baseName;
  int group;  // the number lookups use
  const unsigned char** base;
};

// In load order.
const GroupEntry kLoadTable[kMsgGroupNum] = {
    {"msg_common", 0, &msg_common},
    {"msg_actionname", 5, &msg_actionname},
    {"msg_battle", 1, &msg_battle},
    {"msg_monstername", 2, &msg_monstername},
    {"msg_itemname", 3, &msg_itemname},
    {"msg_menu", 4, &msg_menu},
    {"msg_skillname", 6, &msg_skillname},
    {"msg_taiseiname", 7, &msg_taiseiname},
    {"msg_tokusei", 8, &msg_tokusei},
    {"msg_actionhelp", 9, &msg_actionhelp},
    {"msg_itemhelp", 10, &msg_itemhelp},
    {"msg_cross", 11, &msg_cross},
    {"msg_field", 12, &msg_field},
    {"msg_wifi", 13, &msg_wifi},
    {"msg_countryname", 14, &msg_countryname},
    {"msg_playerjob", 15, &msg_playerjob},
    {"msg_eggname", 16, &msg_eggname},
    {"msg_traveler", 17, &msg_traveler},
    {"msg_library", 18, &msg_library},
    {"msg_suddennet", 19, &msg_suddennet},
    {"msg_event", 20, &msg_event},
    {"msg_key", 21, &msg_key},
    {"msg_monhelp", 22, &msg_monhelp},
    {"msg_createcustom", 23, &msg_createcustom},
    {"msg_staffroll", 24, &msg_staffroll},
};

// By group number.
MsgFile sFiles[kMsgGroupNum];
// By load index: read once since the last release, found or not.
bool sTried[kMsgGroupNum];

// Put together byte by byte, so p needs no alignment and the result does not depend on the
// machine's byte order.
uint32_t readWord(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

void writeWord(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

bool isResident(int loadIndex) { return loadIndex != kMsgDemandLoadIndex; }

// The old file goes before the new one is read, so a failed read leaves the group unloaded with a
// null base, not with its former text. The tried mark is set either way.
void loadGroup(int loadIndex) {
  const GroupEntry& entry = kLoadTable[loadIndex];
  MsgFile& file = sFiles[entry.group];
  SynMsg_ReleaseMessage(file);
  *entry.base = nullptr;
  sTried[loadIndex] = true;
  char name[kNameSize];
  SynMsg_GetMessageBinName(name, entry.baseName, -1);
  if (SynMsg_ReadMessage(name, file)) *entry.base = file.base;
}

// The base goes with the buffer, so no lookup reaches freed bytes.
int releaseGroup(int loadIndex) {
  const GroupEntry& entry = kLoadTable[loadIndex];
  *entry.base = nullptr;
  // Lets SynMsg_SetResidentDivision pick this group up again after a release.
  sTried[loadIndex] = false;
  return SynMsg_ReleaseMessage(sFiles[entry.group]);
}

}  // namespace

int SynMsg_SetResident() {
  for (int i = 0; i < kMsgGroupNum; ++i) {
    if (isResident(i)) loadGroup(i);
  }
  return 1;
}

// Meant to be called again until it returns 1. With nothing loaded, 24 calls read one file each
// and return -1, and the 25th returns 1.
int SynMsg_SetResidentDivision() {
  for (int i = 0; i < kMsgGroupNum; ++i) {
    // A missing file counts as read, as in SynMsg_SetResident, or the caller would never end.
    if (!isResident(i) || sFiles[kLoadTable[i].group].buffer != nullptr || sTried[i]) continue;
    loadGroup(i);
    return -1;
  }
  return 1;
}

int SynMsg_ReleaseResident() {
  for (int i = kMsgGroupNum - 1; i >= 0; --i) {
    if (isResident(i)) releaseGroup(i);
  }
  return 1;
}

// The returned pointer is the start of the buffer, 4 bytes before the group's base. It stays owned
// by the table and ends with the next load or release of the group.
const unsigned char* SynMsg_SetGroup(int loadIndex) {
  if (loadIndex < 0 || loadIndex >= kMsgGroupNum) return nullptr;
  loadGroup(loadIndex);
  return sFiles[kLoadTable[loadIndex].group].buffer.get();
}

int SynMsg_ReleaseGroup(int loadIndex) {
  if (loadIndex < 0 || loadIndex >= kMsgGroupNum) return 0;
  return releaseGroup(loadIndex);
}

// out must have room for kNameSize bytes, as the size is not passed in.
char* SynMsg_GetMessageBinName(char* out, const char* baseName, int language) {
  const char letter = SynCom_GetLanguageChar(static_cast<signed char>(language));
  std::snprintf(out, kNameSize, "%s.bin%c", baseName != nullptr ? baseName : "", letter);
  return out;
}

// The file is a section count N, then N message counts, then one offset per message. Everything is
// checked on the caller's bytes before the copy is made, so a refused file leaves the record empty
// and never half rebased.
bool SynMsg_LoadMessageBytes(const unsigned char* bytes, std::size_t size, MsgFile& file) {
  SynMsg_ReleaseMessage(file);
  if (bytes == nullptr || size < 4 || size > std::numeric_limits<uint32_t>::max() - kPadding) return false;
  const uint32_t sections = readWord(bytes);
  // Dividing the size avoids the overflow that multiplying an arbitrary count could bring, and
  // proves that the count words lie inside the bytes before they are read.
  if (sections > (size - 4) / 4) return false;
  // Summed in 64 bits, since a few damaged 32-bit counts could wrap a narrower sum back to a small
  // value that passes.
  uint64_t messages = 0;
  for (uint32_t i = 0; i < sections; ++i) messages += readWord(bytes + 4 + 4 * i);
  // Two sections with 3 and 2 messages need 4 + 4 * (2 + 5) = 32 bytes of tables.
  const uint64_t tablesEnd = 4 + 4 * (static_cast<uint64_t>(sections) + messages);
  if (tablesEnd > size) return false;
  // Offsets count from the start of the file and must land inside it, past the count word.
  for (uint64_t m = 0; m < messages; ++m) {
    const uint32_t offset = readWord(bytes + 4 + 4 * sections + 4 * m);
    if (offset < 4 || offset >= size) return false;
  }
  // The trailing parentheses zero the array, which is what makes the padding after the copied
  // bytes read as an end.
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[size + kPadding]());
  std::memcpy(buffer.get(), bytes, size);
  unsigned char* base = buffer.get() + 4;
  for (uint64_t m = 0; m < messages; ++m) {
    unsigned char* entry = base + 4 * sections + 4 * m;
    // Offsets now count from the base, 4 bytes into the file: 40 becomes 36. The check for offsets
    // below 4 keeps this from wrapping.
    writeWord(entry, readWord(entry) - 4);
  }
  uint32_t sum = 0;
  for (uint32_t i = 0; i < sections; ++i) {
    // Each count is read before its word is overwritten with the distance from the base to the
    // section's first offset entry. For sections of 3 and 2 messages the words become 8 and 20.
    const uint32_t count = readWord(base + 4 * i);
    writeWord(base + 4 * i, 4 * (sections + sum));
    sum += count;
  }
  // Moving the pointer does not move the array, so base, taken from it earlier, stays valid.
  file.buffer = std::move(buffer);
  file.base = base;
  file.size = static_cast<uint32_t>(size);
  file.sections = sections;
  file.messages = static_cast<uint32_t>(messages);
  return true;
}

bool SynMsg_ReadMessage(const char* name, MsgFile& file) {
  SynMsg_ReleaseMessage(file);
  if (name == nullptr || name[0] == 0) return false;
  char fixed[kNameSize] = {};
  // At least 1, as the empty name was turned away above, so length - 1 below cannot wrap.
  const std::size_t length = strnlen(name, kNameSize - 1);
  std::memcpy(fixed, name, length - 1);
  // The language letter at the end gives way to "J": a name ending in ".binX" is read as ".binJ".
  fixed[length - 1] = 'J';
  char16_t path[kPathUnits] = {};
  const char* prefix = "rom:/data/Message/";
  std::size_t at = 0;
  for (const char* p = prefix; *p != 0 && at + 1 < kPathUnits; ++p) path[at++] = static_cast<char16_t>(*p);
  for (const char* p = fixed; *p != 0 && at + 1 < kPathUnits; ++p) {
    path[at++] = static_cast<char16_t>(static_cast<unsigned char>(*p));
  }
  // The data-file archive kind with the reader's fixed arguments.
  Main::FileRPtr handle = Main::FileReadSync(path, nullptr, 128, 0, 0, 3);
  const std::string shown = std::string("Message/") + fixed;
  if (handle == nullptr || handle->State() != Vop::Mobile::FileR::kFinished || handle->Buf() == nullptr) {
    Vop::ReportDataFile(shown, Vop::WhyUnread(shown));
    return false;
  }
  const bool loaded = SynMsg_LoadMessageBytes(static_cast<const unsigned char*>(handle->Buf()), handle->BufSize(), file);
  if (!loaded) {
    Vop::ReportDataFile(shown, "is no message file or is cut short (" + std::to_string(handle->BufSize()) + " bytes)");
  }
  Main::FileDestroy(handle);
  return loaded;
}

int SynMsg_ReleaseMessage(MsgFile& file) {
  const bool held = file.buffer != nullptr;
  // Assigning an empty record frees the buffer and clears the base and counts in the same step, so
  // none outlives the bytes.
  file = MsgFile{};
  return held ? 1 : 0;
}

// Takes a group number, not a load index. The pointer is to the table's own entry, whose contents
// change when the group is loaded again or released.
const MsgFile* SynMsg_GetGroupFile(int group) {
  if (group < 0 || group >= kMsgGroupNum || sFiles[group].buffer == nullptr) return nullptr;
  return &sFiles[group];
}

int SynMsg_GroupOfLoadIndex(int loadIndex) {
  return loadIndex >= 0 && loadIndex < kMsgGroupNum ? kLoadTable[loadIndex].group : -1;
}

const char* SynMsg_GroupBaseName(int group) {
  // Searched by group number because the table is ordered by load index.
  for (const GroupEntry& e : kLoadTable) {
    if (e.group == group) return e.baseName;
  }
  return nullptr;
}
