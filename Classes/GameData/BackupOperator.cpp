#include "GameData/BackupOperator.h"

#include <cstring>
#include <string>

#include "GameData/PartySnapshot.h"
#include "GameData/SaveHooks.h"
#include "android/log.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

constexpr uint32_t kBufferSize = InnerSaveData::kBufferSize;
constexpr int kEvtBitFlgNum = 83 * 32;
constexpr std::size_t kEvtBitFlgAt =
    InnerSaveData::kHeaderSize + offsetof(SAVEDATA, game_data) + offsetof(GAMEDATA, event_flg) + offsetof(EVENT_FLG, bit_flg);
static_assert(kEvtBitFlgAt == 4168, "event bit flags in the buffer");

struct Paths {
  std::string dir;
  std::string file;
  std::string temp;
  std::string bad;
};

Paths paths() {
  Paths p;
  p.dir = tovix2d::FileUtils::getInstance()->getSavedataPath();
  p.file = p.dir + "savedata";
  p.temp = p.dir + "savedata_temp";
  p.bad = p.dir + "savedata_bad";
  return p;
}

std::unique_ptr<InnerSaveData> newClearedBuffer() {
  auto buffer = std::make_unique<InnerSaveData>();
  std::memset(buffer->GetBuffer(), 0, kBufferSize);
  return buffer;
}

}  // namespace

class BackupOperator::Impl {
public:
  explicit Impl(SaveFileSystem& files) : m_files(files), m_buffer(newClearedBuffer()) {}

  enum class Read { kNoFile, kRefused, kRead };

  // A save stopped after its temporary file was complete: that file is the newer save.
  void RecoverInterruptedSave(const Paths& p) {
    if (!m_files.Exists(p.temp)) return;
    auto scratch = newClearedBuffer();
    const SaveFileSystem::ReadResult r = m_files.Read(p.temp, scratch->GetBuffer(), kBufferSize);
    if (r.opened && !r.failed && !r.longer && r.size == kBufferSize && scratch->IsInnerDataValid() &&
        m_files.Rename(p.temp, p.file)) {
      m_files.SyncDirectory(p.dir);
      return;
    }
    m_files.Remove(p.temp);
  }

  // Reads a save file into the buffer. A refused file leaves the buffer cleared, which fails
  // every check.
  Read ReadIntoBuffer(const std::string& path) {
    InnerSaveData& b = *m_buffer;
    const SaveFileSystem::ReadResult r = m_files.Read(path, b.GetBuffer(), kBufferSize);
    if (!r.opened) return Read::kNoFile;
    m_why.clear();
    if (r.failed) m_why = "cannot be read";
    else if (r.longer) m_why = "is longer than a save";
    else if (r.size < InnerSaveData::kHeaderSize) m_why = "is cut short (" + std::to_string(r.size) + " bytes)";
    else if (b.Version() < InnerSaveData::kVersion) m_why = "is of the older version " + std::to_string(b.Version());
    if (!m_why.empty()) {
      Clear();
      return Read::kRefused;
    }
    if (r.size < kBufferSize) {
      // A short file of this version is taken only as it was written: its size field names its
      // length and both sums hold over the bytes it has.
      std::memset(b.GetBuffer() + r.size, 0, kBufferSize - r.size);
      m_why = FailedCheck(b, r.size);
      if (!m_why.empty()) {
        Clear();
        return Read::kRefused;
      }
      b.SetMagicVersionSize(InnerSaveData::kVersion, kBufferSize);
      b.StoreSums();
    }
    return Read::kRead;
  }

  // The first check a file of `size` bytes in the buffer fails, as its warning says it; empty
  // when it passes them all.
  static std::string FailedCheck(const InnerSaveData& b, uint32_t size) {
    if (b.Magic() != InnerSaveData::kMagic) return "is no save (it does not start with \"stsk\")";
    if (b.Version() != InnerSaveData::kVersion) return "is of the newer version " + std::to_string(b.Version());
    if (b.Size() > size) {
      return "is cut short (" + std::to_string(size) + " of the " + std::to_string(b.Size()) + " bytes its header names)";
    }
    if (b.Size() < size) {
      return "is longer than its header names (" + std::to_string(size) + " bytes, " + std::to_string(b.Size()) +
             " named)";
    }
    if (b.StoredHeaderSum() != b.CalcHeaderSum()) return "is damaged (its header fails its sum)";
    if (b.StoredImageSum() != b.CalcImageSum(size)) return "is damaged (its contents fail their sum)";
    return {};
  }

  void Clear() { std::memset(m_buffer->GetBuffer(), 0, kBufferSize); }

  // Without a file to read, an image staged earlier must not pass for the loaded one.
  Read StartLoad(const Paths& p) {
    RecoverInterruptedSave(p);
    const Read read = ReadIntoBuffer(p.file);
    if (read == Read::kNoFile) {
      Clear();
    } else if (g_saveHooks.saveRead) {
      g_saveHooks.saveRead();
    }
    return read;
  }

  int Apply() {
    if (!m_buffer->IsInnerDataValid()) {
      if (m_why.empty()) m_why = FailedCheck(*m_buffer, kBufferSize);
      if (m_why.empty()) m_why = "fails its checks";
      return 2;
    }
    std::memcpy(SynGame_GetSaveData(), m_buffer->GetSaveData(), sizeof(SAVEDATA));
    return 0;
  }

  // Every failed save is one warning naming the file, automatic ones included: the player sees
  // only the failure message, the log says why.
  int StartBackup() {
    const Paths p = paths();
    const char* why = "it cannot be written";
    int result = 2;
    if (!m_files.CreateDirectory(p.dir)) {
      why = "its folder cannot be made";
    } else if (!m_files.HasFreeSpace(p.dir, kBufferSize)) {
      why = "no room on the device";
      result = 4;
    } else {
      // "savedata" is replaced only by a complete file that is on the device, in one rename:
      // whenever the write stops, the old save or the new one is there.
      switch (m_files.ReplaceFile(p.dir, p.temp, p.file, m_buffer->GetBuffer(), kBufferSize)) {
        case SaveFileSystem::Replaced::kDone:
          __android_log_print(ANDROID_LOG_INFO, "corvane", "save: saved %s (%u bytes)", p.file.c_str(), kBufferSize);
          return 0;
        case SaveFileSystem::Replaced::kWriteFailed:
          why = "the write failed";
          result = 4;
          break;
        case SaveFileSystem::Replaced::kCannotCreate:
          why = "its folder cannot be written";
          break;
        case SaveFileSystem::Replaced::kRenameFailed:
          why = "the new file cannot take its name";
          break;
      }
    }
    __android_log_print(ANDROID_LOG_WARN, "corvane", "save: %s not saved (%s); the file there is kept",
                        p.file.c_str(), why);
    return result;
  }

  void Delete() {
    const Paths p = paths();
    m_files.Remove(p.temp);
    m_files.Remove(p.file);
    m_files.SyncDirectory(p.dir);
  }

  // Every refused file is kept, under the first free name of "savedata_bad",
  // "savedata_bad1", "savedata_bad2", ...: one kept earlier (a file of a newer version, say)
  // is never replaced by a later one.
  void SetAside(const Paths& p) {
    std::string keptAs = "left in place: every name to keep it aside under is taken";
    for (int n = 0; n < kMaxSetAside; ++n) {
      const std::string name = n == 0 ? p.bad : p.bad + std::to_string(n);
      if (m_files.Exists(name)) continue;
      if (m_files.Rename(p.file, name)) {
        m_files.SyncDirectory(p.dir);
        keptAs = "kept aside as " + name;
      } else {
        keptAs = "left in place: it cannot be renamed to " + name;
      }
      break;
    }
    __android_log_print(ANDROID_LOG_WARN, "corvane", "save file %s %s; %s", p.file.c_str(),
                        m_why.empty() ? "fails its checks" : m_why.c_str(), keptAs.c_str());
  }

  // With every name taken the refused file stays where it is, in place of losing a kept one.
  static constexpr int kMaxSetAside = 1000;

  SaveFileSystem& m_files;
  std::unique_ptr<InnerSaveData> m_buffer;
  // Why the last file read or applied was refused.
  std::string m_why;
};

BackupOperator::BackupOperator(SaveFileSystem& files) : m_impl(std::make_unique<Impl>(files)) {}

BackupOperator::~BackupOperator() = default;

uint32_t BackupOperator::SetupInnerSaveData() {
  return m_impl->m_buffer->SetupInnerSaveData(*SynGame_GetSaveData());
}

int BackupOperator::StartBackup() { return m_impl->StartBackup(); }

int BackupOperator::BackupSaveData() {
  // The file keeps the field's values while the online lobby holds its own.
  PartyStandbyMonsterCoreParameter current[kPartyStandbyCoreParameterNum];
  const bool exchange = SynGame_HasBackupPartyStandbyCoreParameter();
  if (exchange) {
    SynGame_BackupPartyStandbyCoreParameter(current);
    SynGame_RestrorePartyStandbyCoreParameter(false);
  }
  SetupInnerSaveData();
  const int result = StartBackup();
  if (exchange) SynGame_RestrorePartyStandbyCoreParameter(current);
  return result;
}

int BackupOperator::StartLoad() {
  m_impl->StartLoad(paths());
  return 0;
}

int BackupOperator::AppliInnerSaveData() { return m_impl->Apply(); }

bool BackupOperator::IsInnerDataValid() const { return m_impl->m_buffer->IsInnerDataValid(); }

int BackupOperator::LoadSaveData() {
  const Paths p = paths();
  m_impl->RecoverInterruptedSave(p);
  if (!m_impl->m_files.Exists(p.file)) return kNoFile;
  m_impl->m_why.clear();
  if (m_impl->StartLoad(p) == Impl::Read::kNoFile) return kNoFile;
  if (m_impl->Apply() == 0) return kLoaded;
  m_impl->SetAside(p);
  return kRefused;
}

bool BackupOperator::GetSavedPlayerData(PlayerData& out) {
  const Paths p = paths();
  m_impl->RecoverInterruptedSave(p);
  if (m_impl->ReadIntoBuffer(p.file) == Impl::Read::kNoFile) return false;
  if (!m_impl->m_buffer->IsHeaderValid()) return false;
  std::memcpy(&out, &m_impl->m_buffer->player_data, sizeof(PlayerData));
  return true;
}

bool BackupOperator::CheckExistSaveFile() {
  const Paths p = paths();
  m_impl->RecoverInterruptedSave(p);
  return m_impl->m_files.Exists(p.file);
}

void BackupOperator::DeleteSaveData() { m_impl->Delete(); }

void BackupOperator::Format() { m_impl->Delete(); }

void BackupOperator::FormatAsync() { m_impl->Delete(); }

std::vector<uint8_t> BackupOperator::GetInnerSaveData() const {
  const uint8_t* bytes = m_impl->m_buffer->GetBuffer();
  return std::vector<uint8_t>(bytes, bytes + kBufferSize);
}

bool BackupOperator::SetInnerSaveData(const InnerSaveData& data) {
  if (!data.IsInnerDataValid()) return false;
  if (&data != m_impl->m_buffer.get()) std::memcpy(m_impl->m_buffer->GetBuffer(), data.GetBuffer(), kBufferSize);
  return true;
}

int BackupOperator::GetInnerSaveEvtBitFlg(int n) const {
  if (n < 0 || n >= kEvtBitFlgNum) return 0;
  const uint8_t* w = m_impl->m_buffer->GetBuffer() + kEvtBitFlgAt + 4 * static_cast<std::size_t>(n / 32);
  const uint32_t word = static_cast<uint32_t>(w[0]) | static_cast<uint32_t>(w[1]) << 8 |
                        static_cast<uint32_t>(w[2]) << 16 | static_cast<uint32_t>(w[3]) << 24;
  return static_cast<int>((word >> (n % 32)) & 1u);
}
