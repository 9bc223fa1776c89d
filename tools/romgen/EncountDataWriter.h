#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace romgen {

// One 80-byte record of "SingleMonster.bin": the enemy parameter number, the monster kind, the
// join flag at offset 50 (0 keeps the record out of the scenario skip's draw) and the behaviour,
// companion, reaction and drop values of a visible monster.
struct SingleMonsterRecord {
  SingleMonsterRecord() = default;
  SingleMonsterRecord(int param_, int kind_, unsigned flag_) : param(param_), kind(kind_), flag(flag_) {}
  int param = 0;
  int kind = 0;
  unsigned flag = 1;
  int id = 0;
  int cautSearch = 0;
  int ecoSearch = 0;
  int caution = 0;
  float cautStep = 0.0f;   // speed factors, written in thousandths
  float cautMove = 0.0f;
  int link = 0;
  int spMotion = 0;
  int escapeAI = 100;      // written 100 less
  int moveType = 0;
  int height = 0;
  int largeAI = 400;       // written 400 less
  int reincarnation = 0;
  struct Companion {
    int enemy = 0;
    int kind = 0;
    int chance = 0;
  };
  Companion companion[3];
  int joinThreshold = 0;
  int valueD[3] = {0, 0, 0};
  int joinTag[3] = {0, 0, 0};
  bool react[4] = {false, false, false, false};  // flag 0, dance, shock, whistle
  int dropKind = 0;
  int dropItem = 0;
  int dropAmount = 0;
  int dropChance = 0;
};

// One 68-byte record of "EncountData.bin": a group's placement on a route with its six schedule
// points {appear type, direction in degrees, main behaviour in fine and in bad weather}.
struct EncountRecord {
  struct Schedule {
    int appearType = 0;
    float direction = 0.0f;
    int mainFine = 0;
    int mainBad = 0;
  };
  int id = 0;
  int eventFlag = 0;
  int encountFlag = 0;
  bool fine = true;
  bool bad = true;
  int appearRate = 100;
  int reincarnationKind = 0;
  int reincarnationMax = 0;
  int group = 0;
  int route = 0;
  Schedule schedule[6];
};

// One 60-byte record of "GroupMonster.bin": up to ten members {single id, scale} and two hostile
// pairs {hunted kind, ecology behaviour id (200 and up)}.
struct GroupRecord {
  struct Member {
    int single = 0;
    float scale = 1.0f;
  };
  int id = 0;
  int waitFormation = 0;
  int moveFormation = 0;
  float speed = 1.0f;
  int moveRadius = 0;
  bool reducedAnim = false;
  Member member[10];
  int hostileKind[2] = {0, 0};
  int hostileAI[2] = {200, 200};
};

// An area's encounter archive "Param/EncountData/Encount_AREA.xbb.gz_kiv": the gzip of an
// archive holding "SingleMonster.bin" (and, when it has any, "EncountData.bin" and "GroupMonster.bin").
class EncountDataWriter {
public:
  void add(const SingleMonsterRecord& record) { m_single.push_back(record); }
  void add(const EncountRecord& record) { m_encount.push_back(record); }
  void add(const GroupRecord& record) { m_group.push_back(record); }
  std::vector<unsigned char> singleMonsterBytes() const;
  std::vector<unsigned char> encountBytes() const;
  std::vector<unsigned char> groupBytes() const;
  std::vector<unsigned char> bytes() const;

private:
  std::vector<SingleMonsterRecord> m_single;
  std::vector<EncountRecord> m_encount;
  std::vector<GroupRecord> m_group;
};

}  // namespace romgen
