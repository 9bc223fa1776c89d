#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "tovix2d/base/Data.h"

namespace tovix2d {

// Finds and reads the application's files. A relative name is looked up in each search path
// in turn and last in the root folder (the application's resources, given by the platform
// at start); an absolute name is used as it is. Writes go to the path given. Main thread,
// except the reads and writes that the asynchronous forms run on the task pool.
class FileUtils {
public:
  // The figure the save-data path is checked against for free space (bytes).
  static constexpr std::int64_t kSavedataSize = 1024000;

  static FileUtils* getInstance();
  static void destroyInstance();

  // A relative folder is taken from the working folder when it is set, and kept absolute.
  void setRootFolder(const std::string& folder);
  const std::string& getRootFolder() const { return m_root; }
  void setWritablePath(const std::string& folder);
  // Where downloaded resources are kept; empty means "download/" in the writable path.
  void setDownloadResourcesPath(const std::string& folder);

  // Relative entries are taken inside the root folder.
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

  // The folder of downloaded resources, ending in '/'; it is meant to be the first search path.
  std::string getDownloadResourcesPath() const;
  // The folder of the save file (the writable path), ending in '/'.
  std::string getSavedataPath() const;
  std::int64_t getSavedataSize() const { return kSavedataSize; }
  // Ends in '/'.
  std::string getWritablePath() const;

  // The full path of an existing file or folder, or "" when none is found.
  std::string fullPathForFilename(const std::string& filename) const;
  // The full path of a name inside the mounted expansion file; "" here, where none is mounted.
  std::string fullPathInExpansion(const std::string& filename) const;
  bool isFileExist(const std::string& filename) const;
  bool isDirectoryExist(const std::string& path) const;
  bool isAbsolutePath(const std::string& path) const;
  // Size in bytes of a found file, -1 when there is none.
  std::int64_t getFileSize(const std::string& filename) const;

  // The whole file; empty when it is missing, unreadable or empty.
  Data getDataFromFile(const std::string& filename) const;
  std::string getStringFromFile(const std::string& filename) const;
  // Reads on the task pool; the callback runs on the main thread in a later frame.
  void getDataFromFile(const std::string& filename, std::function<void(Data)> callback) const;

  // Writes go to the path as given.
  bool writeDataToFile(const Data& data, const std::string& fullPath) const;
  bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
  void writeDataToFile(Data data, const std::string& fullPath, std::function<void(bool)> callback) const;
  // Makes the folder and any missing parents; true when it exists afterwards.
  bool createDirectory(const std::string& path) const;
  bool removeFile(const std::string& path) const;
  bool renameFile(const std::string& oldPath, const std::string& newPath) const;

  // A source of relative names asked before the search paths (the expansion file): whether it
  // holds a name, and its bytes. It may be asked from any thread; null functions remove it.
  struct Archive {
    std::function<bool(const std::string&)> has;
    std::function<bool(const std::string&, std::vector<unsigned char>&)> read;
  };
  void setArchive(Archive archive);

  // Forgets the remembered look-ups (after files were added or removed outside the engine).
  void purgeCachedEntries() { forgetPaths(); }
  // Moves on whenever the remembered look-ups are forgotten (search paths changed, a write
  // through here, a purge): what is kept of files found through them is stale once it moves.
  std::uint64_t getLookupGeneration() const { return m_generation.load(std::memory_order_acquire); }

  // Reads a whole file by its full path, on any thread.
  static Data readWholeFile(const std::string& fullPath);
  static bool writeWholeFile(const std::string& fullPath, const unsigned char* bytes, std::size_t size);

  FileUtils(const FileUtils&) = delete;
  FileUtils& operator=(const FileUtils&) = delete;
  ~FileUtils();

private:
  FileUtils();
  // What a relative name resolved to: a full path ("" when nothing of that name exists) and
  // whether it is a regular file.
  struct Found {
    std::string path;
    bool regular = false;
  };
  std::string resolveSearchPath(const std::string& path) const;
  Found find(const std::string& filename) const;
  void forgetPaths() const;
  // With the path lock held.
  void forgetPathsLocked() const;
  std::shared_ptr<const Archive> archive() const;
  bool inArchive(const std::string& filename) const;
  // The archive's bytes of a relative name it holds; false when it has none.
  static bool readFromArchive(const std::shared_ptr<const Archive>& source, const std::string& filename, Data& out);

  std::string m_root;
  std::string m_writablePath;
  std::string m_downloadPath;
  std::vector<std::string> m_searchPaths;
  // Misses are kept too: a probe for a file that is not there costs a look in every path.
  mutable std::unordered_map<std::string, Found> m_fullPathCache;
  mutable std::atomic<std::uint64_t> m_generation{0};
  mutable std::mutex m_pathMutex;
  std::shared_ptr<const Archive> m_archive;
  mutable std::mutex m_archiveMutex;
};

}  // namespace tovix2d
