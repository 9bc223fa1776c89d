/*
 * Gathers text in a fixed pool and empties it by length or by age, so text can be read only until
 * the next emptying. Print appends and checks the length; Update, meant to be called regularly,
 * counts the age while there is text.
 */
#include "Base/PoolFileLog.h"

#include <cstring>

namespace {
constexpr int kPoolSize = 4096;
constexpr int kFlushLength = 2048;
constexpr int kMaxAge = 120;
constexpr std::size_t kFileNameCapacity = 263;
}  // namespace

class PoolFileLog::Impl {
public:
  Impl() { m_fileName.reserve(kFileNameCapacity); }

  void Print(const char* text) {
    if (text == nullptr) return;
    // Any Print that reaches 2048 bytes empties the pool, so m_length is at most 2047 here and
    // room at least 4096 - 1 - 2047 = 2048. Longer text is cut to the room.
    const std::size_t room = static_cast<std::size_t>(kPoolSize - 1 - m_length);
    const std::size_t n = strnlen(text, room);
    std::memcpy(m_pool + m_length, text, n);
    m_pool[static_cast<std::size_t>(m_length) + n] = '\0';
    m_length = static_cast<int>(std::strlen(m_pool));
    // The text just added goes too, so after such a call Text() is empty.
    if (m_length >= kFlushLength) Clear();
  }

  void Update() {
    if (m_length == 0) return;
    // Print does not reset the age, so it counts from the oldest text: 120 updates raise it to 120
    // and the next one empties the pool.
    if (m_age >= kMaxAge) {
      Flush();
      return;
    }
    ++m_age;
  }

  void Flush() {
    if (m_length > 0) Clear();
  }

  bool IsFileWrite() const { return m_fileWrite; }

  std::u16string m_fileName;
  char m_pool[kPoolSize] = {};
  int m_length = 0;
  bool m_fileWrite = false;
  int m_age = 0;

private:
  void Clear() {
    std::memset(m_pool, 0, sizeof m_pool);
    m_length = 0;
    m_age = 0;
  }
};

PoolFileLog::PoolFileLog() : m_impl(std::make_unique<Impl>()) {}
PoolFileLog::~PoolFileLog() = default;

void PoolFileLog::Print(const char* text) { m_impl->Print(text); }
void PoolFileLog::Update() { m_impl->Update(); }
void PoolFileLog::SetFileName(const std::u16string& name) { m_impl->m_fileName = name; }
void PoolFileLog::SetFileWrite(bool flag) { m_impl->m_fileWrite = flag; }

const char* PoolFileLog::Text() const { return m_impl->m_pool; }
int PoolFileLog::Length() const { return m_impl->m_length; }
const std::u16string& PoolFileLog::FileName() const { return m_impl->m_fileName; }
bool PoolFileLog::IsFileWrite() const { return m_impl->IsFileWrite(); }
