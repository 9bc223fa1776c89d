#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GameData/BackupOperator.h"
#include "tovix2d/platform/FileUtils.h"

// A full save (image copy, header, sums, temporary file, fsync, rename, folder fsync) against
// the same protocol in plain C writing the very bytes of the save, and a plain write and fsync
// of as many bytes, and a load against a plain read, in one folder. Compare the save with its
// peer as the median of interleaved runs (--benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true), or by BM_SaveBesidePeer, which takes turns at
// every save: one run alone swings with the disk.
namespace {

constexpr std::size_t kFileSize = InnerSaveData::kBufferSize;

// The device's files; free space is not asked of the activity, which a benchmark does not run.
class Device : public SaveFileSystem {
public:
  bool CreateDirectory(const std::string& dir) override { return d().CreateDirectory(dir); }
  bool HasFreeSpace(const std::string&, uint32_t) override { return true; }
  bool Exists(const std::string& path) override { return d().Exists(path); }
  ReadResult Read(const std::string& path, void* buffer, std::size_t capacity) override {
    return d().Read(path, buffer, capacity);
  }
  std::unique_ptr<Writer> Create(const std::string& path) override { return d().Create(path); }
  bool Rename(const std::string& from, const std::string& to) override { return d().Rename(from, to); }
  bool SyncDirectory(const std::string& dir) override { return d().SyncDirectory(dir); }
  bool Remove(const std::string& path) override { return d().Remove(path); }

private:
  static SaveFileSystem& d() { return SaveFileSystem::Device(); }
};

// A folder of its own, removed at exit, and a save image with something in it.
class Folder {
public:
  Folder() {
    char pattern[] = "/tmp/corvane-save-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    m_dir = made != nullptr ? made : "";
    tovix2d::FileUtils::getInstance()->setWritablePath(m_dir);
    auto* bytes = reinterpret_cast<unsigned char*>(SynGame_GetSaveData());
    for (std::size_t i = 0; i < sizeof(SAVEDATA); ++i) bytes[i] = static_cast<unsigned char>(i * 31);
  }
  ~Folder() {
    std::error_code ignored;
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
  }
  std::string path() const { return m_dir + "/"; }

private:
  std::string m_dir;
};

std::string folder() {
  static const Folder dir;
  return dir.path();
}

void BM_FullSave(benchmark::State& state) {
  folder();
  Device disk;
  BackupOperator op(disk);
  for (auto _ : state) {
    if (op.BackupSaveData() != 0) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainWriteFsync(benchmark::State& state) {
  const std::string path = folder() + "plain";
  const std::vector<unsigned char> bytes(kFileSize, 0x5A);
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                    ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_PlainWriteFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bare crash-safe protocol in plain C, the save's own peer: a temporary file written and
// synced, renamed over the file, then the folder synced. It writes the bytes the save writes
// (a file of one repeated byte costs the disk less, and its figure swung twice as far).
bool plainCrashSafeWrite(const std::string& dir, const std::vector<std::uint8_t>& bytes) {
  const std::string path = dir + "plain";
  const std::string temporary = dir + "plain.tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
  const int folderFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ok = ok && folderFd >= 0 && ::fsync(folderFd) == 0;
  if (folderFd >= 0) ::close(folderFd);
  return ok;
}

// The bytes of one save made by `op`, for the peer to write; empty (the benchmark skipped) where
// that save failed.
std::vector<std::uint8_t> savedBytes(benchmark::State& state, BackupOperator& op) {
  if (op.BackupSaveData() == 0) return op.GetInnerSaveData();
  state.SkipWithError("save failed");
  return {};
}

void BM_PlainCrashSafeWrite(benchmark::State& state) {
  const std::string dir = folder();
  Device disk;
  BackupOperator op(disk);
  const std::vector<std::uint8_t> bytes = savedBytes(state, op);
  if (bytes.empty()) return;
  for (auto _ : state) {
    if (!plainCrashSafeWrite(dir, bytes)) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_PlainCrashSafeWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

double middleOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The save and its peer taking turns, each timed alone, the order swapped every pair: the disk's
// state drifts over a run, and runs of one then the other caught it as a difference of theirs.
// save_x_peer is the median save over the median peer.
void BM_SaveBesidePeer(benchmark::State& state) {
  const std::string dir = folder();
  Device disk;
  BackupOperator op(disk);
  const std::vector<std::uint8_t> bytes = savedBytes(state, op);
  if (bytes.empty()) return;
  std::vector<double> saves;
  std::vector<double> peers;
  const auto timed = [](const auto& write) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = write();
    return ok ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() : -1.0;
  };
  const auto save = [&] { return op.BackupSaveData() == 0; };
  const auto peer = [&] { return plainCrashSafeWrite(dir, bytes); };
  for (auto _ : state) {
    const bool saveFirst = saves.size() % 2 == 0;
    const double first = saveFirst ? timed(save) : timed(peer);
    const double second = saveFirst ? timed(peer) : timed(save);
    if (first < 0 || second < 0) {
      state.SkipWithError("write failed");
      return;
    }
    saves.push_back(saveFirst ? first : second);
    peers.push_back(saveFirst ? second : first);
    state.SetIterationTime((first + second) / 1000);
  }
  if (saves.empty()) return;
  state.counters["save_ms"] = middleOf(saves);
  state.counters["peer_ms"] = middleOf(peers);
  state.counters["save_x_peer"] = middleOf(saves) / middleOf(peers);
}
BENCHMARK(BM_SaveBesidePeer)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

void BM_Load(benchmark::State& state) {
  folder();
  Device disk;
  BackupOperator op(disk);
  if (op.BackupSaveData() != 0) state.SkipWithError("save failed");
  for (auto _ : state) {
    if (op.LoadSaveData() != 0) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainRead(benchmark::State& state) {
  const std::string path = folder() + "plain";
  {
    const std::vector<unsigned char> bytes(kFileSize, 0x5A);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      state.SkipWithError("setup failed");
    }
    if (fd >= 0) ::close(fd);
  }
  std::vector<unsigned char> buffer(kFileSize);
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t got = fd >= 0 ? ::read(fd, buffer.data(), buffer.size()) : -1;
    if (fd >= 0) ::close(fd);
    if (got != static_cast<ssize_t>(kFileSize)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
