#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "GameData/InnerSaveData.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace SaveLoad {

// What a save panel shows, read from a save image or from the header summary of the stored
// file. Names are cut at their fields, so neither source is trusted to end its texts.
struct SaveSummary {
  std::string playerName;
  // The four party slots; a slot is shown when its uid is not 0.
  std::array<MONSTER_INFO, 4> monsters{};
  std::array<bool, 4> shown{};
  int count = 0;
  int16_t mapId = -1;
  // Empty for a map without a known area.
  std::string location;
  std::string playTime;
  CloudUploadTime uploadTime{};

  static SaveSummary fromImage(const SAVEDATA& image);
  static SaveSummary fromPlayerData(const PlayerData& data);
};

// The save panel: player name, up to four party monsters, location, play time and, on the cloud
// layouts, the upload time.
class SaveInfo : public Tovix2dEx::CreatorHelper {
public:
  enum eLayoutType : int32_t { Local = 0, CloudNow = 1, CloudStored = 2 };

  static tovix2d::RefPtr<SaveInfo> create(eLayoutType layout);
  // "2024/01/05 07:08:09" for year 124, month 0, day 5, 7:08:09.
  static std::string getStringFormatUploadTime(const CloudUploadTime& time);
  // "%d：%02d：%02d" of a play time in seconds.
  static std::string formatPlayTime(uint32_t seconds);

  virtual tovix2d::Node* getInsertNode() = 0;
  // The stored save file's summary; false (and nothing shown) when there is none to read.
  virtual bool showSaveFile() = 0;
  // The game as it stands, with the field position written into it first.
  virtual void showCurrentGame() = 0;
  virtual void showSaveData(const SAVEDATA& image) = 0;
  virtual void show(const SaveSummary& summary) = 0;
  // The window of the layout and its slot n (0 to 3).
  virtual tovix2d::Node* getWindow() const = 0;
  virtual tovix2d::Node* getSlot(int n) const = 0;

protected:
  SaveInfo() = default;
};

// One monster of the save panel.
class MonsterInfo : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<MonsterInfo> create();

  virtual tovix2d::Node* getInsertNode() = 0;
  virtual void setMonsterInfo(const MONSTER_INFO& monster, bool plainPlate) = 0;
  virtual const MONSTER_INFO& getMonsterInfo() const = 0;

protected:
  MonsterInfo() = default;
};

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
