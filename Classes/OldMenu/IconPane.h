#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Mobile/FileR.h"

struct OPTIONAL_FEAT;
namespace Vop {
class ConstRes;
}

// A cache of 64 icon texture files of the older menus. The bytes are kept, never decoded.
class IconResManager {
public:
  static constexpr int kSlotNum = 64;

  IconResManager();
  virtual ~IconResManager();
  IconResManager(const IconResManager&) = delete;
  IconResManager& operator=(const IconResManager&) = delete;

  // The slot of the icon file "<name>.limg" for this id, read once; -1 when the cache is full.
  int Load(const char16_t* name, int id);
  // Reads a file into the first free slot; no id is recorded.
  int FileLoad(const char16_t* path, unsigned long alignment);
  int GetResIndex();
  void ReleaseResIndex(int slot);
  void Release(int slot);
  void ReleaseAll();
  bool IsEmpty() const { return m_used >= kSlotNum; }
  const void* GetBuf(int slot) const;
  uint32_t GetBufSize(int slot) const;
  static bool IsValidIndex(int slot) { return slot >= 0 && slot < kSlotNum; }
  int GetUsed() const { return m_used; }
  // The path read into a slot; empty for a free one.
  const std::u16string& GetPath(int slot) const;

private:
  int firstFree() const;

  std::unique_ptr<Vop::Mobile::FileR> m_slots[kSlotNum];
  std::u16string m_paths[kSlotNum];
  int m_used = 0;
  std::map<int, uint8_t> m_ids;
};

class IconPane {
public:
  IconPane();
  virtual ~IconPane();
  IconPane(const IconPane&) = delete;
  IconPane& operator=(const IconPane&) = delete;

  virtual void Release();
  void Init() {}
  void Exit() {}
  void LoadIconLayout(const char16_t* path);
  void SetClonePaneName(const char* name);
  const char* GetClonePaneName() const { return m_clonePane; }
  IconResManager& GetCache() { return *m_cache; }
  const Vop::Mobile::FileR* GetLayoutReader() const { return m_layout.get(); }

private:
  std::unique_ptr<IconResManager> m_cache;
  std::unique_ptr<Vop::Mobile::FileR> m_layout;
  char m_clonePane[128];
};

class IconPaneEx : public IconPane {
public:
  struct ResData {
    int id = -1;
  };
  ~IconPaneEx() override;
  void Release() override;
  virtual void UpdateRelease() {}
  ResData* SearchResource(int id);

protected:
  std::vector<ResData> m_res;
};

class MonsterIconPane : public IconPane {
public:
  static constexpr int kQuestionIconId = 65530;

  MonsterIconPane();
  // The slot of a monster kind's icon (icon 0: the kind's own).
  int MonsterIconLoad(int kind, short icon);
  // Sizes 0 to 3: small, medium, large, giant.
  int QuestionIconLoad(int size);
  // The size units of the kind with those traits; -1 when they do not fit in two bits.
  static int GetIconSize(int kind, const OPTIONAL_FEAT* traits);
  // The file name (without ".limg") of an icon number; custom-monster numbers outside their
  // range give none.
  static std::u16string IconFileName(int kind, int icon);
};

class MonsterIconPaneEx : public MonsterIconPane {
public:
  using ResData = IconPaneEx::ResData;
  MonsterIconPaneEx();
  void Release() override;
  virtual void UpdateRelease() {}
  ResData* SearchResource(int id);

private:
  std::vector<ResData> m_res;
  ResData m_extra[4];
};

class PartsIconPaneEx : public IconPaneEx {
public:
  PartsIconPaneEx();
  void Release() override {}
  void UpdateRelease() override {}

private:
  ResData m_part;
};

// Values per icon name from "ic/icon.nut".
class OneSquareMonsterIcon {
public:
  OneSquareMonsterIcon();
  virtual ~OneSquareMonsterIcon();
  OneSquareMonsterIcon(const OneSquareMonsterIcon&) = delete;
  OneSquareMonsterIcon& operator=(const OneSquareMonsterIcon&) = delete;

  // The value of the kind's icon name; 1 when the table has none.
  int GetValue(short kind) const;

private:
  std::unique_ptr<Vop::Mobile::FileR> m_file;
  std::unique_ptr<Vop::ConstRes> m_table;
  std::vector<std::pair<std::string, int>> m_entries;
};
