/*
 * Loads the enemy parameter file in the background and hands out pointers to its rows, which stay
 * inside the file's own buffer. Those pointers therefore end with BtlEnmyPrm_Release.
 */
#include "Battle/BtlEnmyPrm.h"

#include "GameData/ParamFile.h"

namespace {

Main::FileRPtr sFile;
const BTLENMYPRM* sRows = nullptr;
int sCount = 0;
const BTLENMYPRM kEmptyRow = {};

}  // namespace

int BtlEnmyPrm_ReadAync() {
  if (!sFile) {
    sRows = nullptr;
    sCount = 0;
    sFile = ParamFile::ReadWhole(u"rom:/data/Param/BtlEnmyPrm.bin");
    return -1;
  }
  switch (sFile->State()) {
    case Vop::Mobile::FileR::kRunning: return -1;
    case Vop::Mobile::FileR::kFinished: break;
    default: return 0;
  }
  // Later polls stop here, so the header is checked and the rows are set up only once.
  if (sRows != nullptr) return 1;
  const unsigned char* bytes = ParamFile::Bytes(sFile.get());
  uint32_t rows = 0;
  if (!ParamFile::CountedRowsFit(bytes, sFile->FileSize(), sizeof(BTLENMYPRM), &rows)) return 0;
  sRows = reinterpret_cast<const BTLENMYPRM*>(bytes + 8);
  sCount = static_cast<int>(rows & 0x7FFFFFFF);
  return 1;
}

void BtlEnmyPrm_Release() {
  // The pointer and count go first, so no index counts as valid once the buffer is let go.
  sRows = nullptr;
  sCount = 0;
  sFile.reset();
}

bool BtlEnmyPrm_IsValid(int index) { return index >= 0 && index < sCount; }

bool BtlEnmyPrm_IsValidParam(int index) { return BtlEnmyPrm_IsValid(index) && sRows[index].kind != 0; }

const BTLENMYPRM* BtlEnmyPrm_Info(int index) { return BtlEnmyPrm_IsValid(index) ? &sRows[index] : &kEmptyRow; }

const void* BtlEnmyPrm_TopAddr() { return sRows != nullptr ? ParamFile::Bytes(sFile.get()) : nullptr; }
