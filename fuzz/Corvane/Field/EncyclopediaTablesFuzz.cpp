// The encyclopedia's tables on arbitrary bytes: the skill, trait and action rows of the
// parameter manager and the monster flags. The first byte picks the file; the rest is it.
// Each input starts with no manager and no flags and leaves none.
#include <cstdint>

#include "../../ParamFolder.h"
#include "Corvane/Field/Menu/Library/LibParam.h"
#include "Corvane/Field/Menu/Library/LibraryParameterManager.h"

namespace {

volatile unsigned sink = 0;

const char* const kFiles[] = {"SkillLibTbl.bin", "TraitLibTbl.bin", "ActLibTbl.bin", "MonsLibFlags.bin"};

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
    default:
      loaded = mgr->LoadActionParameter();
      break;
  }
  if (loaded) {
    // Every number a caller may hold, the table's own and those past it.
    for (unsigned n = 0; n <= 0xFFFF; n += 61) {
      const unsigned short number = static_cast<unsigned short>(n);
      sink += GetSkillLibParam(number).holder_num + GetFeatureLibParam(number).sort2 + GetActionLibParam(number).sort2;
    }
  }
  DestroyLibParamMgr();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int which = data[0] % 4;
  const fuzzing::ParamInput file(kFiles[which], data + 1, size - 1);
  if (which < 3) {
    rows(which);
  } else if (LibParam::ReadLibFlags()) {
    for (unsigned kind = 0; kind <= 0xFFFF; kind += 7) sink += LibParam::GetDeliveryFlag(static_cast<unsigned short>(kind));
  }
  LibParam::ReleaseLibFlags();
  return 0;
}
