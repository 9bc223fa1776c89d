/*
 * Resolves names to files, reads and writes them, and keeps the folder settings behind that. Data
 * for a relative name comes from the archive if one is set and has it; otherwise find() walks the
 * search folders in order and remembers the answer. m_pathMutex guards the folder list and the
 * look-up cache, m_archiveMutex the archive pointer, and neither is held while files are looked up
 * or read. Asynchronous calls run the same static helpers on the task pool and answer through a
 * callback.
 */
#include "tovix2d/platform/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "tovix2d/base/AsyncTaskPool.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/Scheduler.h"

namespace tovix2d {

namespace fs = std::filesystem;

namespace {
std::unique_ptr<FileUtils>& instanceSlot() {
  static std::unique_ptr<FileUtils> instance;
  return instance;
}

// Folders end in a slash so that a file name can simply be appended; an empty path stays empty.
std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// Folders are kept absolute: a full path handed back is then absolute too, so it is never
// looked up again under a relative root, whatever the working folder was given as.
std::string absoluteFolder(const std::string& folder) {
  // An unset folder stays empty, which getWritablePath() and getDownloadResourcesPath() answer
  // with a default.
  if (folder.empty()) return folder;
  std::error_code ec;
  const fs::path full = fs::absolute(fs::path(folder), ec);
  // Normalising works on the text alone: /app/./res/../data becomes /app/data/. If no absolute
  // path can be had, the folder is kept as given.
  return withSlash(ec ? folder : full.lexically_normal().string());
}

bool existsAsAnything(const std::string& path) {
  // The error_code overload reports a failure as false instead of throwing.
  std::error_code ec;
  return fs::exists(fs::path(path), ec);
}

bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

FileUtils* FileUtils::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new FileUtils());
  return slot.get();
}

// Pointers from getInstance() dangle afterwards; its next call builds a fresh object without the
// earlier folders or archive.
void FileUtils::destroyInstance() { instanceSlot().reset(); }

FileUtils::FileUtils() = default;
FileUtils::~FileUtils() = default;

// The setters run on the main thread; a background look-up may read the list meanwhile.
void FileUtils::setRootFolder(const std::string& folder) {
  // Folders already resolved against the old root keep their full paths, so the root is to be set
  // before relative search paths. With root /a/ and the list /p/, /a/, a new root /b gives /p/,
  // /b/.
  std::lock_guard<std::mutex> lock(m_pathMutex);
  const std::string oldRoot = m_root;
  m_root = absoluteFolder(folder);
  // Keep the root as the last place looked in.
  std::vector<std::string> kept;
  for (const auto& p : m_searchPaths) {
    if (p != oldRoot) kept.push_back(p);
  }
  kept.push_back(m_root);
  m_searchPaths = kept;
  forgetPathsLocked();
}

void FileUtils::setWritablePath(const std::string& folder) { m_writablePath = absoluteFolder(folder); }

void FileUtils::setDownloadResourcesPath(const std::string& folder) { m_downloadPath = absoluteFolder(folder); }

// An empty path resolves to the root itself.
std::string FileUtils::resolveSearchPath(const std::string& path) const {
  if (isAbsolutePath(path)) return withSlash(path);
  return withSlash(m_root + path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::vector<std::string> list;
  bool hasRoot = false;
  for (const auto& p : paths) {
    const std::string full = resolveSearchPath(p);
    if (full == m_root) hasRoot = true;
    list.push_back(full);
  }
  // The root is searched last unless the caller placed it somewhere in the list.
  if (!hasRoot) list.push_back(m_root);
  std::lock_guard<std::mutex> lock(m_pathMutex);
  m_searchPaths = std::move(list);
  forgetPathsLocked();
}

// The back position comes after the root, and a folder already listed is entered again.
void FileUtils::addSearchPath(const std::string& path, bool front) {
  const std::string full = resolveSearchPath(path);
  std::lock_guard<std::mutex> lock(m_pathMutex);
  if (front) {
    m_searchPaths.insert(m_searchPaths.begin(), full);
  } else {
    m_searchPaths.push_back(full);
  }
  forgetPathsLocked();
}

std::string FileUtils::getWritablePath() const { return m_writablePath.empty() ? std::string("./") : m_writablePath; }

std::string FileUtils::getDownloadResourcesPath() const {
  return m_downloadPath.empty() ? getWritablePath() + "download/" : m_downloadPath;
}

std::string FileUtils::getSavedataPath() const { return getWritablePath(); }

bool FileUtils::isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

std::string FileUtils::fullPathInExpansion(const std::string&) const { return {}; }

FileUtils::Found FileUtils::find(const std::string& filename) const {
  std::vector<std::string> paths;
  std::uint64_t generation = 0;
  {
    // Background loads resolve names too: the remembered look-ups are shared under the lock.
    std::lock_guard<std::mutex> lock(m_pathMutex);
    auto cached = m_fullPathCache.find(filename);
    // Misses are remembered as well, so a file that appears by other means is not found until
    // forgetPaths() or a path change.
    if (cached != m_fullPathCache.end()) return cached->second;
    // Works on a copy so that the lock is free during the disk checks below.
    paths = m_searchPaths.empty() ? std::vector<std::string>{m_root} : m_searchPaths;
    generation = m_generation.load(std::memory_order_relaxed);
  }
  Found found;
  for (const auto& sp : paths) {
    const std::string candidate = sp + filename;
    std::error_code ec;
    const fs::file_status status = fs::status(fs::path(candidate), ec);
    // The first entry of that name wins, even a folder; regular then stays false and later search
    // folders are not consulted.
    if (!ec && fs::exists(status)) {
      found.path = candidate;
      found.regular = fs::is_regular_file(status);
      break;
    }
  }
  std::lock_guard<std::mutex> lock(m_pathMutex);
  // Paths changed while this one looked: the answer is not kept.
  if (generation == m_generation.load(std::memory_order_relaxed)) m_fullPathCache.emplace(filename, found);
  return found;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) return {};
  if (isAbsolutePath(filename)) return existsAsAnything(filename) ? filename : std::string();
  return find(filename).path;
}

void FileUtils::forgetPaths() const {
  std::lock_guard<std::mutex> lock(m_pathMutex);
  forgetPathsLocked();
}

// The caller holds m_pathMutex. Raising the generation makes a find() still in progress discard
// its answer: it noted 4, sees 5 and skips the cache.
void FileUtils::forgetPathsLocked() const {
  m_fullPathCache.clear();
  m_generation.fetch_add(1, std::memory_order_acq_rel);
}

void FileUtils::setArchive(Archive archive) {
  std::shared_ptr<const Archive> next;
  // An archive counts only with both callbacks; otherwise the current one is removed. Reads in
  // progress hold their own shared pointer, so a replaced archive lives until they end.
  if (archive.has && archive.read) next = std::make_shared<const Archive>(std::move(archive));
  std::lock_guard<std::mutex> lock(m_archiveMutex);
  m_archive = std::move(next);
}

std::shared_ptr<const FileUtils::Archive> FileUtils::archive() const {
  std::lock_guard<std::mutex> lock(m_archiveMutex);
  return m_archive;
}

bool FileUtils::inArchive(const std::string& filename) const {
  if (filename.empty() || isAbsolutePath(filename)) return false;
  // Copied out first, so has() runs without the lock.
  const std::shared_ptr<const Archive> source = archive();
  return source && source->has(filename);
}

bool FileUtils::readFromArchive(const std::shared_ptr<const Archive>& source, const std::string& filename,
                                Data& out) {
  if (!source || filename.empty() || filename[0] == '/') return false;
  std::vector<unsigned char> bytes;
  if (!source->has(filename) || !source->read(filename, bytes)) return false;
  out.clear();
  if (!bytes.empty()) out.copy(bytes.data(), bytes.size());
  // True even for an empty entry, so getDataFromFile returns empty data and does not go on to the
  // disk.
  return true;
}

bool FileUtils::isFileExist(const std::string& filename) const {
  if (inArchive(filename)) return true;
  if (filename.empty()) return false;
  if (isAbsolutePath(filename)) return isRegularFile(filename);
  return find(filename).regular;
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  const std::string full = isAbsolutePath(path) ? path : fullPathForFilename(path);
  if (full.empty()) return false;
  std::error_code ec;
  return fs::is_directory(fs::path(full), ec);
}

// Measures the file on disk; -1 stands for a missing file, a folder or a failed query.
std::int64_t FileUtils::getFileSize(const std::string& filename) const {
  const std::string full = fullPathForFilename(filename);
  if (full.empty() || !isRegularFile(full)) return -1;
  std::error_code ec;
  const auto size = fs::file_size(fs::path(full), ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

// Empty data stands for an empty file as well as for a failure.
Data FileUtils::readWholeFile(const std::string& fullPath) {
  Data data;
  // On some platforms fopen succeeds on a folder, hence the check up front.
  if (fullPath.empty() || !isRegularFile(fullPath)) return data;
  FilePtr f(std::fopen(fullPath.c_str(), "rb"));
  if (!f) return data;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return data;
  const long end = std::ftell(f.get());
  if (end <= 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return data;
  const auto size = static_cast<std::size_t>(end);
  auto* bytes = static_cast<unsigned char*>(std::malloc(size));
  if (bytes == nullptr) return data;
  // data is given the buffer before the read fills it; a short read clears it, so no partial
  // content gets out.
  data.fastSet(bytes, size);
  if (std::fread(bytes, 1, size, f.get()) != size) data.clear();
  return data;
}

bool FileUtils::writeWholeFile(const std::string& fullPath, const unsigned char* bytes, std::size_t size) {
  if (fullPath.empty()) return false;
  FilePtr f(std::fopen(fullPath.c_str(), "wb"));
  if (!f) return false;
  // A size of 0 leaves an empty file and does not touch bytes.
  bool ok = size == 0 || std::fwrite(bytes, 1, size, f.get()) == size;
  // ok stands on the right so that flush and close run even after a failed write, since buffered
  // errors may surface only here. release() keeps the deleter from closing the file a second time.
  ok = std::fflush(f.get()) == 0 && ok;
  ok = std::fclose(f.release()) == 0 && ok;
  return ok;
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
  Data fromArchive;
  if (readFromArchive(archive(), filename, fromArchive)) return fromArchive;
  return readWholeFile(fullPathForFilename(filename));
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
  const Data data = getDataFromFile(filename);
  if (data.isNull()) return {};
  return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
}

namespace {
// A refused task (its queue stopped) still answers, in the next frame, so no caller waits.
void answerLater(std::function<void()> fn) {
  Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
}
}  // namespace

void FileUtils::getDataFromFile(const std::string& filename, std::function<void(Data)> callback) const {
  // The path and the archive are settled on the calling thread. The task captures copies and no
  // this, so it does not depend on the object's lifetime.
  const std::string full = fullPathForFilename(filename);
  auto result = std::make_shared<Data>();
  // Moves the data out, so it is meant to run once: the pool takes it or, if the task is refused,
  // answerLater does.
  auto finish = [result, callback]() {
    if (callback) callback(std::move(*result));
  };
  const bool queued = AsyncTaskPool::getInstance()->enqueue(
      AsyncTaskPool::TaskType::TASK_IO,
      [source = archive(), result, full, filename]() {
        if (!readFromArchive(source, filename, *result)) *result = readWholeFile(full);
      },
      finish);
  if (!queued) answerLater(finish);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const {
  // A new file can change which folder a name resolves to, so remembered look-ups are dropped.
  forgetPaths();
  return writeWholeFile(fullPath, data.getBytes(), data.getSize());
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
  forgetPaths();
  return writeWholeFile(fullPath, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

void FileUtils::writeDataToFile(Data data, const std::string& fullPath, std::function<void(bool)> callback) const {
  forgetPaths();
  // Shared, so copying the task does not copy the bytes.
  auto payload = std::make_shared<Data>(std::move(data));
  // Starts false, which is what a refused task reports.
  auto ok = std::make_shared<bool>(false);
  auto finish = [ok, callback]() {
    if (callback) callback(*ok);
  };
  const bool queued = AsyncTaskPool::getInstance()->enqueue(
      AsyncTaskPool::TaskType::TASK_IO,
      [payload, ok, fullPath]() { *ok = writeWholeFile(fullPath, payload->getBytes(), payload->getSize()); }, finish);
  if (!queued) answerLater(finish);
}

bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(fs::path(path), ec);
  // create_directories returns false for a folder that already exists, so success is judged by
  // what is there afterwards.
  return fs::is_directory(fs::path(path), ec);
}

bool FileUtils::removeFile(const std::string& path) const {
  forgetPaths();
  std::error_code ec;
  // False when there was nothing to remove; a folder goes only if it is empty.
  return fs::remove(fs::path(path), ec);
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
  forgetPaths();
  // On POSIX systems an existing target file is replaced, and a move across file systems fails.
  return std::rename(oldPath.c_str(), newPath.c_str()) == 0;
}

}  // namespace tovix2d
