#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
struct MonsterPlateInfo;
}
namespace Network {
namespace Menu {
namespace Profile {

using MonsterCallback = std::function<void(const Corvane::Menu::MonsterPlateInfo&)>;

// The four monster plates of one row of a page, with the row's icon and caption; the row
// stays centred over as many plates as it shows.
class PartyPlate {
public:
  enum ePartyType : int32_t { Party = 0, Standby = 1, OpponentParty = 2, OpponentStandby = 3 };

  static std::unique_ptr<PartyPlate> create(tovix2d::Node& page, ePartyType type);
  virtual ~PartyPlate() = default;

  // The records must outlive the row: its plates point into them.
  virtual void setMonsters(const MONSTER_INFO* monsters, int count) = 0;
  virtual void setCallback(MonsterCallback callback) = 0;
  virtual void setLock(bool on, uint32_t bits) = 0;

protected:
  PartyPlate() = default;
};

// Name, trophy title and comment, shown beside the pages.
class Short : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Short> create(tovix2d::Node& parent);
  virtual void setPlayerName(const std::string& name) = 0;
  // A number outside the trophy table shows no title.
  virtual void setTrophy(uint8_t trophy) = 0;
  virtual void hideTrophy() = 0;
  virtual void setComment(const std::string& comment) = 0;

protected:
  Short() = default;
};

// A monster row page of a player: rank stage and points (the party row only), the row's
// party rank and its monsters.
class PlayerData01 : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<PlayerData01> create(PartyPlate::ePartyType type);
  virtual void setDanStage(uint8_t stage) = 0;
  virtual void setDanPoint(uint32_t points) = 0;
  virtual void setPartyPower(uint32_t power) = 0;
  virtual void setMonsters(const MONSTER_INFO* monsters, int count) = 0;
  virtual void setMonsterCallback(MonsterCallback callback) = 0;
  virtual void setLock(bool on, uint32_t bits) = 0;

protected:
  PlayerData01() = default;
};

// The same page that always shows the rank stage and points.
class Player01 : public PlayerData01 {
public:
  static tovix2d::RefPtr<Player01> create(PartyPlate::ePartyType type);

protected:
  Player01() = default;
};

// A player's records: play time, completion, rankings and wins.
class PlayerData02 : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<PlayerData02> create();
  virtual void setPlayTime(uint32_t seconds) = 0;
  virtual void setCompletion(const std::string& text) = 0;
  // 0 (none) shows the no-ranking text; above 999,999 shows 999,999.
  virtual void setRanking(uint32_t ranking) = 0;
  // Only 1 to 100 show as a number.
  virtual void setHighestRanking(uint32_t ranking) = 0;
  virtual void setWonCount(int32_t count) = 0;
  virtual void setDanWonCount(int32_t count) = 0;

protected:
  PlayerData02() = default;
};

// The same page that shows both rankings as numbers, whatever they are.
class Player02 : public PlayerData02 {
public:
  static tovix2d::RefPtr<Player02> create();

protected:
  Player02() = default;
};

// A master's key and party.
class Master01 : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Master01> create(PartyPlate::ePartyType type);
  // Level 0 hides the key; from 100 the level is a gold star.
  virtual void setKey(const std::string& name, int32_t level) = 0;
  virtual void setKeyVisible(bool visible) = 0;
  virtual void setPartyPower(uint32_t power) = 0;
  virtual void setMonsters(const MONSTER_INFO* monsters, int count) = 0;
  virtual void setMonsterCallback(MonsterCallback callback) = 0;
  virtual void setLock(bool on, uint32_t bits) = 0;

protected:
  Master01() = default;
};

// A master's fame, play time, completion and wins.
class Master02 : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Master02> create();
  virtual void setFameRank(uint32_t famePoints) = 0;
  virtual void setFamePoint(uint32_t famePoints) = 0;
  virtual void setPlayTime(uint32_t seconds) = 0;
  virtual void setCompletion(const std::string& text) = 0;
  virtual void setMasterWonCount(int32_t count) = 0;
  // The official master's values are not shown.
  virtual void hideValues() = 0;

protected:
  Master02() = default;
};

// The pager over the data pages: a page view, or plain pages shown one at a time.
class Details : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Details> create(tovix2d::Node& parent);
  virtual void setPages(const std::vector<tovix2d::Node*>& pages, bool usePageView) = 0;
  virtual void setLock(bool on, uint32_t bits) = 0;
  // The page shown with plain paging.
  virtual int32_t currentPage() const = 0;
  virtual void pageLeft() = 0;
  virtual void pageRight() = 0;

protected:
  Details() = default;
};

// "%d:%02d:%02d" with the hours capped at 999.
std::string playTimeText(uint32_t seconds);

}  // namespace Profile
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
