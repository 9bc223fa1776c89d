#pragma once

#include <cstdint>
#include <vector>

#include "GameData/StoreParam.h"

class MenuLower;
struct BTLMNS;
struct EQUIP_INFO;
namespace tirro {
class LayoutClonePane;
}

// The row sources of the older tabbed lists: which ids a list holds, in which order, and which
// row design shows them. The list is rebuilt only by Init(); SortKind only reorders it.
class MenuListAdapter {
public:
  virtual ~MenuListAdapter() = default;
  virtual bool IsDelete() { return true; }
  virtual int GetItemNum() = 0;
  virtual void ChangeSelectItem(int) {}
  virtual bool CheckHaveHelp() { return true; }
  virtual void OpenHelp(MenuLower* menu, int row) = 0;
};

class ItemMenuAdapter : public MenuListAdapter {
public:
  enum SORT_MODE { SORT_KIND = 0, SORT_NAME = 1, SORT_WEAPON = 2, SORT_ATTACK = 3 };
  static constexpr int kNameUnits = 32;

  int GetItemNum() override { return m_count; }
  // The row's item name and help text in the lower menu's help window.
  void OpenHelp(MenuLower* menu, int row) override;
  virtual bool isNewItemId(int) { return false; }
  // The older entry point: owned items usable on the occasion (0 field, 1 battle).
  virtual void Init(tirro::LayoutClonePane* pane, signed char occasion, bool flag);
  virtual int GetItemId(int row);
  virtual unsigned GetListId(int row);
  virtual void SortKind(SORT_MODE mode);

  // The item name with icon of the row into out (kNameUnits units); answers the owned count.
  int GetData(int row, char16_t* out);

  // Whether an item from the battle menu works on anybody of its side; with the restriction
  // the scouting bait never does.
  static bool IsEnableItem(int item, bool restricted);
  static bool IsEnableItem(int item, BTLMNS* target, bool restricted);

  static uint16_t SortKindFunc(int item);
  static uint16_t SortNameFunc(int item);
  static uint16_t SortWeaponFunc(int item);
  static uint16_t SortAttackFunc(unsigned uid);

protected:
  // The exchange sort of the item lists: equal keys are never exchanged.
  void SortItems(SORT_MODE mode);

  int m_count = 0;
  tirro::LayoutClonePane* m_pane = nullptr;
  std::vector<uint32_t> m_ids;
  char16_t m_name[kNameUnits] = {};
  bool m_flag = false;
};

class ItemMenuAdapterEx : public ItemMenuAdapter {
public:
  using SelectType = int;
  using ItemMenuAdapter::Init;

  // Every candidate id below GetTblNum() that passes Check, ascending, then SortKind(0).
  virtual void Init();
  virtual int getListItemKind() { return 0; }
  virtual int GetTblNum() const { return 1024; }
  virtual bool Check(int id) = 0;

protected:
  void BuildFrom(int first, int count);
  // The stored equipment pieces whose item passes Check, by uid.
  void InitEquipList();
  void SortEquipList(SORT_MODE mode);
  int GetEquipItemId(int row) const;
};

class BattleItemMenuAdapter : public ItemMenuAdapterEx {
public:
  bool Check(int id) override;
  virtual void setType(SelectType type) { m_select = type; }

protected:
  SelectType m_select = 0;
};

class FieldItemMenuAdapter : public ItemMenuAdapterEx {
public:
  static constexpr SelectType kKeyTab = 7;

  void Init() override;
  int getListItemKind() override { return m_select == kKeyTab ? 8 : 0; }
  bool Check(int id) override;
  void SortKind(SORT_MODE mode) override;
  virtual void setType(SelectType type) { m_select = type; }

protected:
  SelectType m_select = 0;
};

class SellItemMenuAdapter : public ItemMenuAdapterEx {
public:
  explicit SellItemMenuAdapter(SHOP_ITEM_TYPE shop = SHOP_TYPE_BOOK_MAA) : m_shop(shop) {}
  int getListItemKind() override { return 3; }
  bool Check(int id) override;
  virtual void setType(SelectType type) { m_select = type; }

protected:
  SHOP_ITEM_TYPE m_shop;
  SelectType m_select = 0;
};

class EggMenuAdapter : public ItemMenuAdapterEx {
public:
  bool Check(int id) override;
};

class CrestUseAdapter : public ItemMenuAdapterEx {
public:
  static constexpr int kFirstCrest = 601;

  void Init() override;
  int GetTblNum() const override { return 20; }
  bool Check(int id) override;
};

// The equipment lists: one row per stored piece, the id list holding uids.
class SellWeaponMenuAdapter : public ItemMenuAdapterEx {
public:
  explicit SellWeaponMenuAdapter(SHOP_ITEM_TYPE shop = SHOP_TYPE_WEAPON_MAA) : m_shop(shop) {}
  void Init() override { InitEquipList(); }
  int getListItemKind() override { return 2; }
  int GetItemId(int row) override { return GetEquipItemId(row); }
  void SortKind(SORT_MODE mode) override { SortEquipList(mode); }
  bool Check(int id) override;
  virtual void setType(SelectType type) { m_select = type; }

protected:
  SHOP_ITEM_TYPE m_shop;
  SelectType m_select = 0;
};

class DumpWeaponMenuAdapter : public ItemMenuAdapterEx {
public:
  explicit DumpWeaponMenuAdapter(SHOP_ITEM_TYPE shop = SHOP_TYPE_WEAPON_MAA) : m_shop(shop) {}
  void Init() override { InitEquipList(); }
  int getListItemKind() override { return 6; }
  int GetItemId(int row) override { return GetEquipItemId(row); }
  void SortKind(SORT_MODE mode) override { SortEquipList(mode); }
  bool Check(int id) override;
  virtual void setType(SelectType type) { m_select = type; }

protected:
  SHOP_ITEM_TYPE m_shop;
  SelectType m_select = 0;
};

class SellEquipMenuAdapter : public ItemMenuAdapterEx {
public:
  SellEquipMenuAdapter() = default;
  explicit SellEquipMenuAdapter(unsigned owner) : m_owner(owner) {}
  void Init() override { InitEquipList(); }
  int getListItemKind() override { return 1; }
  int GetItemId(int row) override { return GetEquipItemId(row); }
  void SortKind(SORT_MODE mode) override { SortEquipList(mode); }
  bool Check(int id) override;
  virtual void setType(SelectType type) { m_select = type; }

protected:
  SelectType m_select = 0;
  unsigned m_owner = 0;
};

class EquipMenuAdapter : public SellEquipMenuAdapter {
public:
  // Builds its list at once.
  explicit EquipMenuAdapter(unsigned owner);
};

class DeleteEquipMenuAdapter : public SellEquipMenuAdapter {
public:
  using SellEquipMenuAdapter::SellEquipMenuAdapter;
  EQUIP_INFO* GetEquipInfo(int row);
};

class BlacksmithMenuAdapter : public ItemMenuAdapterEx {
public:
  explicit BlacksmithMenuAdapter(SHOP_ITEM_TYPE shop = SHOP_TYPE_WEAPON_MAA) : m_shop(shop) {}
  void Init() override { InitEquipList(); }
  int getListItemKind() override { return 7; }
  int GetItemId(int row) override { return GetEquipItemId(row); }
  void SortKind(SORT_MODE mode) override { SortEquipList(mode); }
  bool Check(int id) override;
  virtual void setType(SelectType type) { m_select = type; }

protected:
  SHOP_ITEM_TYPE m_shop;
  SelectType m_select = 0;
};

// The shop lists: entries of one store table sold at the store's current rank.
class ShopCommonAdapter : public ItemMenuAdapterEx {
public:
  explicit ShopCommonAdapter(SHOP_ITEM_TYPE shop) : m_shop(shop) {}

  // Reads the shop's table (creating the shared table object for this call when none
  // exists), notes the ids new at this rank and builds the list. A table object made here is
  // destroyed again before the call ends, and the adapter forgets it.
  void Init() override;
  int getListItemKind() override { return 5; }
  int GetTblNum() const override;
  bool Check(int) override { return false; }
  bool isNewItemId(int id) override;
  virtual void SetInfo(const StoreParam* table);

protected:
  // Sold at the current rank of the table in use.
  bool OnSale(int id) const;
  // The table set by SetInfo while it is still the shared table object: a screen may destroy
  // that object while the adapter lives.
  const StoreParam* table() const;

  struct StoreInfo {
    const StoreParam* table = nullptr;
    uint16_t rank = 0;
  };
  SHOP_ITEM_TYPE m_shop;
  StoreInfo m_info;
  std::vector<int32_t> m_newIds;
};

class ShopItemMenuAdapter : public ShopCommonAdapter {
public:
  explicit ShopItemMenuAdapter(SHOP_ITEM_TYPE shop = SHOP_TYPE_BOOK_MAA) : ShopCommonAdapter(shop) {}
  bool Check(int id) override;
  virtual void setType(SelectType type) { m_select = type; }

protected:
  SelectType m_select = 0;
};

class ShopWeaponMenuAdapter : public ShopCommonAdapter {
public:
  explicit ShopWeaponMenuAdapter(SHOP_ITEM_TYPE shop) : ShopCommonAdapter(shop) {}
  int getListItemKind() override { return 4; }
  bool Check(int id) override;
  virtual void setType(SelectType type) { m_select = type; }

protected:
  SelectType m_select = 0;
};

class ShopWiFiMenuAdapter : public ShopCommonAdapter {
public:
  static constexpr int kKind7OpenFlag = 1270;

  ShopWiFiMenuAdapter() : ShopCommonAdapter(SHOP_TYPE_WIFI) {}
  bool Check(int id) override;
  virtual void setType(SelectType type) { m_select = type; }

protected:
  SelectType m_select = 0;
};
