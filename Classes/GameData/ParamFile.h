#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "Utility/RomFile.h"

// Rows of the parameter tables are used in place, as the files lay them out.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "parameter table rows are little-endian in place");

// What every parameter-table reader shares: the read call and the header checks.
namespace ParamFile {

constexpr int kArchive = 3;
constexpr uint32_t kAlign = 128;

inline uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// The whole file into a buffer the handle owns (Main::FileReadSync(path, none, 128, 0, 0, 3)).
Main::FileRPtr ReadWhole(const char16_t* path);
// The same through the polled form.
Main::FileRPtr ReadWholeAsync(const char16_t* path);

// One step of a polled read kept in pending: -1 while it runs; once it has ended, the handle
// (a failed one too) goes to adopt, whose answer comes back as 1 or 0.
template <typename Adopt>
int PollRead(Main::FileRPtr& pending, const char16_t* path, Adopt&& adopt) {
  if (!pending) {
    pending = ReadWholeAsync(path);
    return -1;
  }
  if (pending->State() == Vop::Mobile::FileR::kRunning) return -1;
  Main::FileRPtr ended = std::move(pending);
  return adopt(std::move(ended)) ? 1 : 0;
}

// The bytes of a finished handle, or null for a failed or running one.
const unsigned char* Bytes(const Vop::Mobile::FileR* file);

// An 8-byte header whose u32 at offset 4 is the row count, then rows of rowSize bytes:
// true when the file holds every row it announces. The count is written to rows.
bool CountedRowsFit(const unsigned char* bytes, uint32_t fileSize, uint32_t rowSize, uint32_t* rows);

// A table of a fixed size kept in a static buffer, read by a polled read: Read starts it,
// CheckReadEnd answers true once it has ended. A file shorter than the table, or one that
// cannot be read, ends the wait as well but leaves the table unloaded (and the buffer as it was).
class FixedTable {
public:
  // A table whose bytes have ranges to hold gives a check; bytes failing it are refused.
  using Check = bool (*)(const unsigned char* bytes);
  FixedTable(const char16_t* path, void* buffer, uint32_t size, Check check = nullptr)
      : m_path(path), m_buffer(buffer), m_size(size), m_check(check) {}
  FixedTable(const FixedTable&) = delete;
  FixedTable& operator=(const FixedTable&) = delete;

  bool Read();
  bool CheckReadEnd();
  bool IsLoaded() const { return m_loaded; }
  // Forgets the table, so that the next Read reads the file again.
  void Forget() {
    m_loaded = false;
    m_pending.reset();
  }
  // Fills the table from a caller's bytes; refused when they are short or fail the check.
  bool Set(const void* bytes, uint32_t size);

private:
  const char16_t* m_path;
  void* m_buffer;
  uint32_t m_size;
  Check m_check;
  bool m_loaded = false;
  Main::FileRPtr m_pending;
};

}  // namespace ParamFile
