/*
 * Reads icon files of the older menus into a cache of numbered slots and works out which file an
 * icon needs. A pane owns one cache and one layout file; the monster pane turns a kind and an icon
 * number into a path and passes it to the cache with the number as id, getting back a slot whose
 * bytes GetBuf returns. Releasing a slot makes its number stale for whoever still holds it. A
 * separate small table maps icon names to values.
 */
#include "OldMenu/IconPane.h"

#include <cstdio>
#include <cstring>

#include "App/MainFile.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameMonster.h"
#include "Script/ConstRes.h"

namespace {

constexpr int kArchive = 3;
constexpr std::size_t kPathMax = 127;
constexpr int kCustomFirst = 2048;
constexpr int kCustomLast = 5575;  // six letters of 588 icons
// 588 icons are 7 x 7 x 12, the three indices IconFileName splits them into.
constexpr int kCustomGroup = 588;

std::unique_ptr<Vop::Mobile::FileR> readNow(const char16_t* path, uint32_t alignment) {
  return Main::FileReadSync(path, nullptr, alignment, 0, 0, kArchive);
}

std::u16string ascii(const char* text) {
  std::u16string out;
  for (const char* p = text; *p != '\0'; ++p) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
  return out;
}

// GetPath returns a reference, so an invalid index needs a string that outlives the call.
const std::u16string kNoPath;

}  // namespace

// --- IconResManager ---

IconResManager::IconResManager() = default;

IconResManager::~IconResManager() { ReleaseAll(); }

int IconResManager::firstFree() const {
  for (int i = 0; i < kSlotNum; ++i) {
    if (!m_slots[i]) return i;
  }
  return -1;
}

// The id alone is the key: a second call with the same id gets the first file's slot even if the
// name differs.
int IconResManager::Load(const char16_t* name, int id) {
  const auto found = m_ids.find(id);
  if (found != m_ids.end()) return found->second;
  std::u16string path = name != nullptr ? name : u"";
  path += u".limg";
  // The cut comes after the extension is added, so a path over 127 units loses its end, the
  // extension first.
  if (path.size() > kPathMax) path.resize(kPathMax);
  const int slot = m_used < kSlotNum ? firstFree() : -1;
  // A refused load is not remembered: the id may get a slot once one is free.
  if (slot < 0) return -1;
  ++m_used;
  m_slots[slot] = readNow(path.c_str(), 128);
  m_paths[slot] = path;
  m_ids[id] = static_cast<uint8_t>(slot);
  return slot;
}

int IconResManager::FileLoad(const char16_t* path, unsigned long alignment) {
  if (m_used > kSlotNum - 1) return -1;
  const int slot = firstFree();
  if (slot < 0) return -1;
  ++m_used;
  m_slots[slot] = readNow(path != nullptr ? path : u"", static_cast<uint32_t>(alignment));
  m_paths[slot] = path != nullptr ? path : u"";
  return slot;
}

int IconResManager::GetResIndex() {
  const int slot = firstFree();
  if (slot >= 0) ++m_used;
  return slot;
}

void IconResManager::ReleaseResIndex(int /*slot*/) { --m_used; }

void IconResManager::Release(int slot) {
  if (!IsValidIndex(slot) || !m_slots[slot]) return;
  --m_used;
  Main::FileDestroy(m_slots[slot]);
  m_slots[slot].reset();
  m_paths[slot].clear();
  // Without this the next Load of the id would answer a slot that has been emptied or reused.
  for (auto it = m_ids.begin(); it != m_ids.end(); ++it) {
    if (it->second == slot) {
      m_ids.erase(it);
      break;
    }
  }
}

void IconResManager::ReleaseAll() {
  for (int i = kSlotNum - 1; i >= 0; --i) Release(i);
}

const void* IconResManager::GetBuf(int slot) const {
  return IsValidIndex(slot) && m_slots[slot] ? m_slots[slot]->Buf() : nullptr;
}

uint32_t IconResManager::GetBufSize(int slot) const {
  return IsValidIndex(slot) && m_slots[slot] ? m_slots[slot]->BufSize() : 0;
}

const std::u16string& IconResManager::GetPath(int slot) const { return IsValidIndex(slot) ? m_paths[slot] : kNoPath; }

// --- IconPane ---

IconPane::IconPane() : m_cache(std::make_unique<IconResManager>()) { std::memset(m_clonePane, 0, sizeof(m_clonePane)); }

IconPane::~IconPane() {
  m_cache->ReleaseAll();
  if (m_layout) Main::FileDestroy(m_layout);
}

void IconPane::Release() { m_cache->ReleaseAll(); }

void IconPane::LoadIconLayout(const char16_t* path) {
  if (m_layout) Main::FileDestroy(m_layout);
  m_layout = Main::FileRead(path, nullptr, 128, 0, 0, kArchive);
}

void IconPane::SetClonePaneName(const char* name) {
  // The clear covers the whole buffer and the copy at most 127 bytes, so the name is always
  // terminated; null gives an empty one.
  std::memset(m_clonePane, 0, sizeof(m_clonePane));
  if (name != nullptr) std::strncpy(m_clonePane, name, sizeof(m_clonePane) - 1);
}

IconPaneEx::~IconPaneEx() { m_res.clear(); }

void IconPaneEx::Release() { GetCache().ReleaseAll(); }

// The pointer is into m_res and holds only until the vector grows or is cleared.
IconPaneEx::ResData* IconPaneEx::SearchResource(int id) {
  for (ResData& r : m_res) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

// --- monster icons ---

MonsterIconPane::MonsterIconPane() { LoadIconLayout(u"rom:/data/Layout/ic/iconlayout.arc"); }

std::u16string MonsterIconPane::IconFileName(int kind, int icon) {
  char name[64];
  if (!EnmyKind_CheckCustomMonster(kind)) {
    std::snprintf(name, sizeof(name), "rom:/data/MonsterIcon/ic_%04d", icon);
    return ascii(name);
  }
  if (icon < kCustomFirst || icon > kCustomLast) return std::u16string();
  static const char* const kLetters[] = {"a", "b", "c", "d", "e", "f"};
  // Icon 2500 gives n 452, q 0, a 5, b 2, g 8 and so ic_ca05_08. That form leaves b out, so 2512,
  // with b 3, names the same file.
  const int n = icon - kCustomFirst;
  const int q = n / kCustomGroup;
  const int f = n % kCustomGroup;
  const int a = f / 84;
  const int b = (f % 84) / 12;
  const int g = (f % 84) % 12;
  // The third set, q 2. Blocks with a 0 or 2 to 5 are plain and share files under 00, except at g
  // 0, where a + 12 keeps them apart: 3404 has a 2, b 1, g 0 and gives ic_cc01_00_14, while 3324
  // has a 1, b 1, g 4 and gives ic_cc01_01_04.
  if (icon >= 3224 && icon <= 3811) {
    const bool plain = f < 504 && !(f >= 84 && f <= 167);
    std::snprintf(name, sizeof(name), "rom:/data/MonsterIcon/ic_c%s%02d_%02d_%02d", "c", b, plain ? 0 : a,
                  plain && g == 0 ? a + 12 : g);
  } else {
    std::snprintf(name, sizeof(name), "rom:/data/MonsterIcon/ic_c%s%02d_%02d", kLetters[q], a, g);
  }
  return ascii(name);
}

int MonsterIconPane::MonsterIconLoad(int kind, short icon) {
  const bool custom = EnmyKind_CheckCustomMonster(kind);
  // Later choices win: the given icon or else the kind, then the custom monster's own index if the
  // number is still the kind, then a scout kind if there is one, even over a given icon.
  int number = icon != 0 ? icon : kind;
  if (number == kind && custom) number = SynGame_GetMonsterIconIndex(kind, false);
  if (const int scout = EnmyKind_GetScoutKind(kind); scout != 0) number = scout;
  number = static_cast<short>(number);
  const std::u16string name = IconFileName(kind, number);
  if (name.empty()) {
    // A custom icon number from a save outside the icon sets shows the question mark.
    const int size = GetIconSize(kind, nullptr);
    return QuestionIconLoad(size >= 0 ? size : 0);
  }
  return GetCache().Load(name.c_str(), number);
}

int MonsterIconPane::QuestionIconLoad(int size) {
  static const char16_t* const kSizes[] = {u"s", u"m", u"g", u"t"};
  if (size < 0 || size > 3) return -1;
  const std::u16string name = std::u16string(u"rom:/data/MonsterIcon/ic_question_") + kSizes[size];
  // These ids, 65530 to 65533, lie above the largest short, so they never meet an icon number from
  // MonsterIconLoad in the cache.
  return GetCache().Load(name.c_str(), kQuestionIconId + size);
}

int MonsterIconPane::GetIconSize(int kind, const OPTIONAL_FEAT* traits) {
  const int units = SynGame_GetMonsterDataSize(kind, traits);
  return units >= 0 && units <= 3 ? units : -1;
}

MonsterIconPaneEx::MonsterIconPaneEx() = default;

void MonsterIconPaneEx::Release() {
  m_res.clear();
  GetCache().ReleaseAll();
}

MonsterIconPaneEx::ResData* MonsterIconPaneEx::SearchResource(int id) {
  for (ResData& r : m_res) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

PartsIconPaneEx::PartsIconPaneEx() {
  LoadIconLayout(u"rom:/data/Layout/ic/iconlayout.arc");
  SetClonePaneName("S_NORMAL");
}

// --- OneSquareMonsterIcon ---

OneSquareMonsterIcon::OneSquareMonsterIcon() : m_table(std::make_unique<Vop::ConstRes>()) {
  m_file = readNow(u"rom:/data/Layout/ic/icon.nut", 128);
  // An early return leaves m_entries empty, and GetValue then answers 1 for every kind.
  if (!m_file || m_file->State() != Vop::Mobile::FileR::kFinished || m_file->Buf() == nullptr) return;
  if (!m_table->Load(m_file->Buf(), m_file->BufSize())) return;
  const int size = m_table->SizeOfArray("ic");
  // The array alternates name and value; the i + 1 test skips a last name without a value.
  for (int i = 0; i + 1 < size; i += 2) {
    const char* name = m_table->StrFromArray("ic", i);
    m_entries.emplace_back(name != nullptr ? name : "", m_table->IntFromArray("ic", i + 1));
  }
}

OneSquareMonsterIcon::~OneSquareMonsterIcon() {
  if (m_file) Main::FileDestroy(m_file);
}

int OneSquareMonsterIcon::GetValue(short kind) const {
  char name[16];
  // Kind 12 looks for ic_0012; of equal names the first in the table wins.
  std::snprintf(name, sizeof(name), "ic_%04d", kind);
  for (const auto& [entry, value] : m_entries) {
    if (entry == name) return value;
  }
  return 1;
}
