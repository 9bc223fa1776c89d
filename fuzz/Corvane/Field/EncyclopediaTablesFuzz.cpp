// The encyclopedia's tables on arbitrary bytes: the monster, skill, trait and action rows of
// the parameter manager and the monster flags, read whole and polled. The first byte picks the
// file and the read; the rest is the file. Each input starts with no manager and no flags and
// leaves none.
#include <cstdint>

#include "../../ParamFolder.h"
#include "GameData/LibParam.h"
#include "GameData/LibraryParameterManager.h"

namespace {

volatile unsigned sink = 0;

const char* const kFiles[] = {"SkillLibTbl.bin", "TraitLibTbl.bin", "ActLibTbl.bin",
                              "MonsLibTbl.bin",  "MonsLibFlags.bin", "MonsLibFlags.bin"};

void rows(int which) {
  LibraryParameterManager* mgr = CreateLibParamMgr();
  bool loaded = false;
  switch (which) {
    case 0:
      loaded = mgr->LoadSkillParameter();
      break;
    case 1:
      loaded = mgr->LoadFeatureParameter();
      break;
    case 2:
      loaded = mgr->LoadActionParameter();
      break;
    default:
      loaded = mgr->LoadMonsterParameter();
      break;
  }
  if (loaded) {
    // Every number a caller may hold, the table's own and those past it.
    for (unsigned n = 0; n <= 0xFFFF; n += 61) {
      const unsigned short number = static_cast<unsigned short>(n);
      const MONSTER_LIB_PARAM m = GetMonsterLibParam(number);
      sink += GetSkillLibParam(number).holder_num + GetFeatureLibParam(number).sort2 + GetActionLibParam(number).sort2 +
              m.sort + static_cast<unsigned>(mgr->GetMonsterHabitatID(number));
    }
  }
  DestroyLibParamMgr();
}

void flags() {
  for (unsigned kind = 0; kind <= 0xFFFF; kind += 7) {
    sink += LibParam::GetDeliveryFlag(static_cast<unsigned short>(kind)) +
            LibParam::GetNetabareFlag(static_cast<unsigned short>(kind));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int which = data[0] % 6;
  const fuzzing::ParamInput file(kFiles[which], data + 1, size - 1);
  if (which < 4) {
    rows(which);
  } else if (which == 4) {
    if (LibParam::ReadLibFlags()) flags();
  } else {
    int step = -1;
    for (int frames = 0; frames < 1000 && step == -1; ++frames) step = LibParam::ReadLibFlagsAsync();
    flags();
  }
  LibParam::ReleaseLibFlags();
  return 0;
}
