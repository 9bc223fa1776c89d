/*
 * Builds and orders the rows of the item, equipment and shop lists. Init() fills m_ids with the
 * candidates that pass the subclass's Check(), sets m_count, then calls the virtual SortKind().
 * Item and shop lists store item ids, while equipment lists store piece uids and translate them in
 * GetItemId(), so names and help work for both. The select type decides what Check() keeps, so it
 * has to be set before Init(). Shop lists also need a live store table while Init() runs.
 */
#include "OldMenu/ItemMenuAdapter.h"

#include <algorithm>
#include <functional>

#include "Battle/BtlMns.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Field/Menu/Door/Door.h"
#include "GameData/Equip.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "OldMenu/MenuBase.h"
#include "OldMenu/MenuUtil.h"

namespace {

constexpr int kCategoryEquipment = 7;
constexpr int kCategoryScoutBait = 11;
constexpr int kKindEquipment = 6;
constexpr int kAll = -1;
constexpr int kNothing = -2;

// The list kind (or weapon class) that a select type keeps; kAll keeps everything and a
// select type past the table keeps nothing.
int tabFilter(std::initializer_list<int> table, int selectType) {
  if (selectType < 0 || selectType >= static_cast<int>(table.size())) return kNothing;
  return table.begin()[selectType];
}

// A select type picks a table entry and the value must equal it. With {kAll, 0, 1, 3}, select type
// 3 keeps value 3, type 0 keeps everything and type 4 keeps nothing. The kNothing test stops a
// value of -2 from matching by accident.
bool passes(std::initializer_list<int> table, int selectType, int value) {
  const int want = tabFilter(table, selectType);
  return want == kAll || (want != kNothing && want == value);
}

bool validItem(int id) { return id >= 0 && id < kItemIdNum; }

bool owned(int id) { return validItem(id) && SynGame_GetItemNum(id) >= 1; }

// Equipment is recognised here by category 0, whereas the item lists' Check() methods exclude it
// by kind.
bool isEquipment(int id) { return validItem(id) && Item_GetCategory0(id) == kCategoryEquipment; }

// An item id the adapters hand out only after range checks: one outside the table has no row.
const ITEMTBL_STRC* row(int id) { return validItem(id) ? Item_GetItemInfo(id) : nullptr; }

// The default branch also takes SORT_ATTACK, because attack belongs to a stored piece and cannot
// be worked out from an item id.
uint16_t keyOf(ItemMenuAdapter::SORT_MODE mode, int item) {
  switch (mode) {
    case ItemMenuAdapter::SORT_KIND: return ItemMenuAdapter::SortKindFunc(item);
    case ItemMenuAdapter::SORT_NAME: return ItemMenuAdapter::SortNameFunc(item);
    default: return ItemMenuAdapter::SortWeaponFunc(item);
  }
}

// The equipment tabs by weapon class.
bool weaponClassRule(int selectType, int weaponClass) {
  // The last three tabs run against the class numbers: select type 5 keeps class 6, type 6 keeps
  // class 5 and type 7 keeps class 4.
  return passes({kAll, 0, 1, 2, 3, 6, 5, 4}, selectType, weaponClass);
}

}  // namespace

// --- ItemMenuAdapter ---

uint16_t ItemMenuAdapter::SortKindFunc(int item) {
  const ITEMTBL_STRC* r = row(item);
  return r != nullptr ? r->kind_sort_id : 0;
}

uint16_t ItemMenuAdapter::SortNameFunc(int item) { return validItem(item) ? Item_GetNameSortId(item) : 0; }

uint16_t ItemMenuAdapter::SortWeaponFunc(int item) {
  const ITEMTBL_STRC* r = row(item);
  return r != nullptr ? r->weapon_sort_id : 0;
}

// Takes a piece's uid, unlike the other key functions, which take an item id. Uid 0 and a uid
// without a record both give 0.
uint16_t ItemMenuAdapter::SortAttackFunc(unsigned uid) {
  const EQUIP_INFO* piece = uid != 0 ? SynGame_GetEquipInfo(uid) : nullptr;
  return piece != nullptr ? static_cast<uint16_t>(Equip_GetAtck(piece)) : 0;
}

void ItemMenuAdapter::OpenHelp(MenuLower* menu, int r) {
  if (menu == nullptr) return;
  // The virtual call turns a uid into an item id in the equipment lists. A row outside the list
  // gives id 0.
  const int id = GetItemId(r);
  MenuUtil::MakeItemName(id, m_name);
  menu->OpenHelpWindow(10, 0, static_cast<uint16_t>(id), m_name);
}

void ItemMenuAdapter::Init(tirro::LayoutClonePane* pane, signed char occasion, bool flag) {
  m_pane = pane;
  m_flag = flag;
  m_ids.clear();
  m_count = 0;
  // Any other occasion leaves the list empty, since it has no bit to test below.
  if (occasion != 0 && occasion != 1) return;
  for (int id = 0; id < kItemIdNum; ++id) {
    // The occasion selects the flag bit: 0 tests mask 1, and 1 tests mask 2. owned() comes first
    // because it also checks the range of the id before the row is read.
    if (owned(id) && (Item_GetItemInfo(id)->item_flag & (1u << occasion)) != 0)
      m_ids.push_back(static_cast<uint32_t>(id));
  }
  // The count has to be set before sorting, because SortItems() orders only the first m_count
  // entries.
  m_count = static_cast<int>(m_ids.size());
  SortKind(SORT_KIND);
}

int ItemMenuAdapter::GetItemId(int r) { return static_cast<int>(GetListId(r)); }

unsigned ItemMenuAdapter::GetListId(int r) {
  // A row outside the list answers 0, which the uid lookups treat as no piece.
  return r >= 0 && r < m_count && r < static_cast<int>(m_ids.size()) ? m_ids[static_cast<std::size_t>(r)] : 0;
}

void ItemMenuAdapter::SortKind(SORT_MODE mode) { SortItems(mode); }

// Ascending by key, but entries with equal keys can still change places when a smaller key is
// swapped past them. Ids A, B, C with keys 2, 2, 1 end as C, B, A, where a stable sort would give
// C, A, B. Replacing the algorithm would therefore change the visible order of ties.
void ItemMenuAdapter::SortItems(SORT_MODE mode) {
  const int n = std::min(m_count, static_cast<int>(m_ids.size()));
  // Keys once per entry; they travel with their ids.
  std::vector<uint16_t> keys(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    keys[static_cast<std::size_t>(i)] = keyOf(mode, static_cast<int>(m_ids[static_cast<std::size_t>(i)]));
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (keys[static_cast<std::size_t>(j)] < keys[static_cast<std::size_t>(i)]) {
        std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
        std::swap(m_ids[static_cast<std::size_t>(i)], m_ids[static_cast<std::size_t>(j)]);
      }
    }
  }
}

int ItemMenuAdapter::GetData(int r, char16_t* out) {
  const int id = GetItemId(r);
  MenuUtil::MakeItemName(id, out);
  return validItem(id) ? SynGame_GetItemNum(id) : 0;
}

bool ItemMenuAdapter::IsEnableItem(int item, bool restricted) {
  const ITEMTBL_STRC* r = row(item);
  if (r == nullptr) return false;
  if (restricted && r->category == kCategoryScoutBait) return false;
  // The item's row chooses whose members are tried: side 1 when unused49 is 1, otherwise side 0.
  const int side = r->unused49 == 1 ? 1 : 0;
  const int n = BtlMns_GetPrtyNum(side);
  for (int slot = 0; slot < n; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    // One member on whom the item works is enough. Empty slots are skipped, and a side without
    // members answers false.
    if (m != nullptr && BtlItem_CheckUseEfficacy(m, item)) return true;
  }
  return false;
}

bool ItemMenuAdapter::IsEnableItem(int item, BTLMNS* target, bool restricted) {
  const ITEMTBL_STRC* r = row(item);
  // An item with a range other than 0 is refused for a single target, before its effect is
  // considered.
  if (r == nullptr || target == nullptr || r->range != 0) return false;
  if (restricted && r->category == kCategoryScoutBait) return false;
  return BtlItem_CheckUseEfficacy(target, item);
}

// --- ItemMenuAdapterEx ---

void ItemMenuAdapterEx::Init() {
  BuildFrom(0, GetTblNum());
  SortKind(SORT_KIND);
}

// Tries the ids from first up to, but not including, first + count. Check() runs twice per id,
// once to size the vector and once to fill it, so it should have no side effects.
void ItemMenuAdapterEx::BuildFrom(int first, int count) {
  m_ids.clear();
  m_count = 0;
  int passing = 0;
  for (int id = first; id < first + count; ++id) passing += Check(id) ? 1 : 0;
  m_ids.reserve(static_cast<std::size_t>(passing));
  for (int id = first; id < first + count; ++id) {
    if (Check(id)) m_ids.push_back(static_cast<uint32_t>(id));
  }
  m_count = static_cast<int>(m_ids.size());
}

// Check() judges the piece's item id, but the row keeps the uid, so two pieces of the same item
// give two rows.
void ItemMenuAdapterEx::InitEquipList() {
  m_ids.clear();
  m_count = 0;
  const int n = SynGame_GetEquipNum();
  int passing = 0;
  for (int i = 0; i < n; ++i) {
    const EQUIP_INFO* piece = SynGame_GetEquipInfoIndex(i);
    if (piece != nullptr && Check(piece->item_id)) ++passing;
  }
  m_ids.reserve(static_cast<std::size_t>(passing));
  for (int i = 0; i < n; ++i) {
    const EQUIP_INFO* piece = SynGame_GetEquipInfoIndex(i);
    if (piece != nullptr && Check(piece->item_id)) m_ids.push_back(piece->uid);
  }
  m_count = static_cast<int>(m_ids.size());
  SortKind(SORT_KIND);
}

void ItemMenuAdapterEx::SortEquipList(SORT_MODE mode) {
  const auto first = m_ids.begin();
  const auto last = first + std::min(m_count, static_cast<int>(m_ids.size()));
  // Uids are unique per row, so sorting by them first, largest first, gives a fixed starting
  // order. The final order then does not depend on how the list was sorted before.
  std::sort(first, last, std::greater<uint32_t>());
  std::stable_sort(first, last, [](uint32_t a, uint32_t b) {
    // The grade is compared as a signed byte, so a stored 0xFF counts as -1 and goes below grade
    // 0.
    const int ga = static_cast<int8_t>(SynGame_GetEquipGrade(a));
    const int gb = static_cast<int8_t>(SynGame_GetEquipGrade(b));
    if (ga != gb) return ga > gb;
    const int ea = SynGame_GetEquipEffectNum(a);
    const int eb = SynGame_GetEquipEffectNum(b);
    if (ea != eb) return ea > eb;
    const EQUIP_INFO* pa = SynGame_GetEquipInfo(a);
    const EQUIP_INFO* pb = SynGame_GetEquipInfo(b);
    return (pa != nullptr ? Equip_GetAtck(pa) : 0) > (pb != nullptr ? Equip_GetAtck(pb) : 0);
  });
  if (mode == SORT_ATTACK) {
    // The kind order is built first and the stable sort keeps it among pieces of equal attack. The
    // nested call takes the other path, so it goes one level deep, and first and last stay valid
    // because sorting never resizes the vector.
    SortEquipList(SORT_KIND);
    std::stable_sort(first, last, [](uint32_t a, uint32_t b) { return SortAttackFunc(a) > SortAttackFunc(b); });
    return;
  }
  const SORT_MODE keyMode = mode > SORT_ATTACK ? SORT_WEAPON : mode;
  // Being stable, this last pass leaves ties in the order made above: higher grade, then more
  // effects, then higher attack, then larger uid.
  std::stable_sort(first, last, [keyMode](uint32_t a, uint32_t b) {
    return keyOf(keyMode, SynGame_GetEquipItemId(a)) < keyOf(keyMode, SynGame_GetEquipItemId(b));
  });
}

int ItemMenuAdapterEx::GetEquipItemId(int r) const {
  if (r < 0 || r >= m_count || r >= static_cast<int>(m_ids.size())) return 0;
  return SynGame_GetEquipItemId(m_ids[static_cast<std::size_t>(r)]);
}

// --- the item lists ---

bool BattleItemMenuAdapter::Check(int id) {
  // Kind 6 is refused before the tab is looked at, so it does not appear even on the tab that
  // keeps everything.
  if (!owned(id) || Item_GetKind(id) == kKindEquipment) return false;
  return passes({kAll, 0, 1, 3, 2, 4, 5}, m_select, Item_GetKind(id));
}

void FieldItemMenuAdapter::Init() {
  // The key tab bypasses Check(), whose table holds kNothing at that position; its entries and
  // their order come from the Door functions.
  if (m_select != kKeyTab) {
    ItemMenuAdapterEx::Init();
    return;
  }
  std::vector<unsigned> keys;
  Corvane::Field::Menu::Door::initListAndSort(keys, 0, 0);
  m_ids.assign(keys.begin(), keys.end());
  m_count = static_cast<int>(m_ids.size());
}

bool FieldItemMenuAdapter::Check(int id) {
  if (!owned(id) || Item_GetKind(id) == kKindEquipment) return false;
  // Select type 6 keeps kind 7 and type 8 keeps kind 5; position 7 is the key tab.
  return passes({kAll, 0, 1, 3, 2, 4, 7, kNothing, 5}, m_select, Item_GetKind(id));
}

void FieldItemMenuAdapter::SortKind(SORT_MODE mode) {
  if (m_select != kKeyTab) {
    SortItems(mode);
    return;
  }
  // The Door function sorts a separate vector, which is then written back over the same entries.
  // This relies on the sort leaving the number of entries unchanged.
  std::vector<unsigned> keys(m_ids.begin(), m_ids.begin() + std::min(m_count, static_cast<int>(m_ids.size())));
  Corvane::Field::Menu::Door::sortKind(keys, mode != SORT_KIND ? 1 : 0);
  std::copy(keys.begin(), keys.end(), m_ids.begin());
}

bool SellItemMenuAdapter::Check(int id) {
  if (!owned(id) || Item_GetKind(id) == kKindEquipment) return false;
  return passes({kAll, 0, 1, 2, 3, 7, 5}, m_select, Item_GetKind(id));
}

bool EggMenuAdapter::Check(int id) { return id >= 264 && id <= 267 && owned(id); }

void CrestUseAdapter::Init() {
  // The second argument is a count, not an end: 601 and 20 try ids 601 to 620.
  BuildFrom(kFirstCrest, GetTblNum());
  SortKind(SORT_KIND);
}

bool CrestUseAdapter::Check(int id) { return owned(id); }

// --- the equipment lists ---

namespace {
bool equipPasses(int id, int selectType) {
  return isEquipment(id) && weaponClassRule(selectType, Item_GetCategory1(id));
}
}  // namespace

bool SellWeaponMenuAdapter::Check(int id) { return equipPasses(id, m_select); }
bool DumpWeaponMenuAdapter::Check(int id) { return equipPasses(id, m_select); }
bool SellEquipMenuAdapter::Check(int id) { return equipPasses(id, m_select); }
bool BlacksmithMenuAdapter::Check(int id) { return equipPasses(id, m_select); }

// Virtual calls made during construction stop at this class, so Check() and SortKind() resolve to
// the versions of SellEquipMenuAdapter, and a further subclass's overrides would not take part.
// The select type is still 0 here, so all weapon classes are listed.
EquipMenuAdapter::EquipMenuAdapter(unsigned owner) : SellEquipMenuAdapter(owner) { InitEquipList(); }

EQUIP_INFO* DeleteEquipMenuAdapter::GetEquipInfo(int r) {
  const unsigned uid = GetListId(r);
  return uid != 0 ? SynGame_GetEquipInfo(uid) : nullptr;
}

// --- the shop lists ---

void ShopCommonAdapter::Init() {
  // Remembers whether the shared table was created here, so that a table already in use by someone
  // else is left alive.
  const bool made = StoreParam::get() == nullptr;
  if (made) StoreParam::create();
  StoreParam* table = StoreParam::get();
  table->ReadTbl(m_shop);
  // Has to come before the loop, since GetTblNum() answers 0 until the table is set.
  SetInfo(table);
  m_newIds.clear();
  for (int i = 0; i < GetTblNum(); ++i) {
    if (table->CheckNewItem(i)) m_newIds.push_back(i);
  }
  // Check() reaches the table through OnSale(), so the list must be built before the table is
  // destroyed.
  ItemMenuAdapterEx::Init();
  if (made) {
    StoreParam::destroy();
    // table() compares addresses, so a stale pointer could match a later table created at the same
    // place. The rows already built stay usable, but GetTblNum() is 0 from here on.
    m_info.table = nullptr;
  }
}

const StoreParam* ShopCommonAdapter::table() const {
  return m_info.table != nullptr && m_info.table == StoreParam::get() ? m_info.table : nullptr;
}

int ShopCommonAdapter::GetTblNum() const { return table() != nullptr ? table()->GetItemNum() : 0; }

bool ShopCommonAdapter::isNewItemId(int id) {
  return std::find(m_newIds.begin(), m_newIds.end(), id) != m_newIds.end();
}

void ShopCommonAdapter::SetInfo(const StoreParam* table) {
  m_info.table = table;
  // The rank is copied, so OnSale() keeps testing against the rank noted at this moment.
  m_info.rank = table != nullptr ? static_cast<uint16_t>(table->GetStoreRank()) : 0;
}

bool ShopCommonAdapter::OnSale(int id) const {
  return table() != nullptr && validItem(id) && table()->CheckItemLv(id, m_info.rank);
}

bool ShopItemMenuAdapter::Check(int id) {
  return OnSale(id) && passes({kAll, 0, 1, 2, 3, 5}, m_select, Item_GetKind(id));
}

bool ShopWeaponMenuAdapter::Check(int id) {
  if (!OnSale(id)) return false;
  // Goods on sale that are not equipment appear on every tab; only equipment is split by weapon
  // class.
  return !isEquipment(id) || weaponClassRule(m_select, Item_GetCategory1(id));
}

bool ShopWiFiMenuAdapter::Check(int id) {
  if (!OnSale(id)) return false;
  const int kind = Item_GetKind(id);
  if (!passes({kAll, 0, 1, 2, 3, 7, 5, 6}, m_select, kind)) return false;
  // Kind 7 needs the event flag even on the tab that keeps everything.
  return kind != 7 || SynGame_GetEvtBitFlg(kKind7OpenFlag) != 0;
}
