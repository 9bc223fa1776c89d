#include <cstddef>
#include <cstdint>
#include <cstring>

#include "romgen/EnmyKindTblWriter.h"
#include "Corvane/OnlineForeignMaster/CrossEggInfoUtil.h"
#include "GameData/EnmyKind.h"
#include "GameData/RecordAccess.h"
#include "ParamFolder.h"
#include <vector>

namespace Egg = Cross::Egg::InfoUtil;

// The input is the altar egg record as the save holds it (136 bytes; shorter inputs are padded
// with zeros). Kinds 1 to 8 are in use, all others of the 2048 unknown.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool kinds = [] {
    romgen::EnmyKindTblWriter writer;
    for (int k = 1; k <= 8; ++k) {
      romgen::EnmyKindRow row;
      row.rank = static_cast<unsigned>(k);
      writer.set(k, row);
    }
    const std::vector<unsigned char> bytes = writer.bytes();
    fuzzing::ParamInput file("EnmyKindTbl.bin", bytes.data(), bytes.size());
    return EnmyKind_ReadEnmyKindTbl() == 1;
  }();
  if (!kinds) __builtin_trap();

  CROSS_EGG_INFO& record = SynGame_GetCrossInfo()->crossEggInfo;
  Egg::InitializeCrossEggInfo(&record);
  std::memcpy(static_cast<void*>(&record), data, size < sizeof(record) ? size : sizeof(record));

  const Egg::EGG_KIND kind = Egg::GetEggKindFromSynGame();
  if (kind != Egg::EGG_KIND_INVALID && !Egg::IsValidEggKind(kind)) __builtin_trap();
  if (Egg::EggIsSetToSynGame() != (kind != Egg::EGG_KIND_INVALID)) __builtin_trap();
  if (Egg::IsValidEggKind(kind) && Egg::GetEggParam(kind) == nullptr) __builtin_trap();

  const Egg::OfferingData offerings = Egg::GetOfferingData(record);
  for (const Egg::Offering& o : offerings.offerings) {
    // An offering read from the save is empty or a present one of a kind in use.
    if (o.monsterKind == 0) {
      if (o.flags != 0 || o.sex != 0 || o.skillSelect != 0) __builtin_trap();
      continue;
    }
    if ((o.flags & Egg::kOfferingPresent) == 0 || (o.flags & ~7u) != 0) __builtin_trap();
    if (!EnmyKind_CheckValid(o.monsterKind)) __builtin_trap();
  }
  const int count = offerings.CountNum();
  if (count < 0 || count > Egg::kOfferingNum) __builtin_trap();
  if (Egg::EggIsDream() && count != Egg::kOfferingNum) {
    // A dream egg may still hold entries without the present bit; they read as empty.
    bool missingBit = false;
    for (const CROSS_EGG_OFFERING& e : record.offerings) missingBit |= (e.flags & Egg::kOfferingPresent) == 0;
    if (!missingBit) __builtin_trap();
  }
  const int stage = offerings.SkillStage();
  if (stage < 0 || stage >= Egg::kEggSkillStageNum) __builtin_trap();
  (void)offerings.SkillIsDefenseCourse();

  Egg::SetEggKindToSynGame(kind);
  if (Egg::GetEggKindFromSynGame() != kind) __builtin_trap();
  Egg::ClearEggToSynGame();
  if (Egg::EggIsSetToSynGame() || Egg::EggIsDream()) __builtin_trap();
  return 0;
}
