/*
 * Loads parameter files, in one call or by a polled read, and checks them before their bytes are
 * used. FixedTable::Read starts the read; CheckReadEnd, called until it answers true, hands the
 * finished bytes to Set, which copies them into the caller's buffer and marks the table loaded.
 */
#include "GameData/ParamFile.h"

#include <cstring>

namespace ParamFile {

Main::FileRPtr ReadWhole(const char16_t* path) { return Main::FileReadSync(path, nullptr, kAlign, 0, 0, kArchive); }

Main::FileRPtr ReadWholeAsync(const char16_t* path) { return Main::FileRead(path, nullptr, kAlign, 0, 0, kArchive); }

const unsigned char* Bytes(const Vop::Mobile::FileR* file) {
  if (file == nullptr || file->State() != Vop::Mobile::FileR::kFinished) return nullptr;
  return static_cast<const unsigned char*>(file->Buf());
}

bool CountedRowsFit(const unsigned char* bytes, uint32_t fileSize, uint32_t rowSize, uint32_t* rows) {
  *rows = 0;
  if (bytes == nullptr || fileSize < 8) return false;
  const uint32_t count = U32(bytes + 4);
  // Multiplied in 64 bits: 0x40000000 rows of 8 bytes would wrap to 0 in 32 bits and pass.
  if (static_cast<uint64_t>(count) * rowSize > fileSize - 8) return false;
  *rows = count;
  return true;
}

bool FixedTable::Read() {
  if (m_loaded || m_pending) return true;
  m_pending = ReadWholeAsync(m_path);
  return true;
}

bool FixedTable::CheckReadEnd() {
  if (m_loaded) return true;
  if (!m_pending || m_pending->State() == Vop::Mobile::FileR::kRunning) return false;
  const unsigned char* bytes = Bytes(m_pending.get());
  if (bytes != nullptr) Set(bytes, m_pending->FileSize());
  // Set has already copied what it needs out of the handle's buffer.
  Main::FileDestroy(m_pending);
  m_pending.reset();
  return true;
}

bool FixedTable::Set(const void* bytes, uint32_t size) {
  if (bytes == nullptr || size < m_size) return false;
  if (m_check != nullptr && !m_check(static_cast<const unsigned char*>(bytes))) return false;
  std::memcpy(m_buffer, bytes, m_size);
  m_loaded = true;
  return true;
}

}  // namespace ParamFile
