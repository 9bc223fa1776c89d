#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace romgen {

// One 80-byte record of "SingleMonster.bin": the enemy parameter number, the monster kind and
// the flag at offset 50 (0 keeps the record out of the scenario skip's draw).
struct SingleMonsterRecord {
  int param = 0;
  int kind = 0;
  unsigned flag = 1;
  // The id groups name their members by (byte 0).
  int id = 0;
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
