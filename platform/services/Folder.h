#pragma once

#include <string>

namespace services {

// The service's folder is its owner's alone: it holds the database, whose stored credentials
// are what a login's digest needs, and the certificate's key.
// Makes the folder when missing, then the folder 0700 and every file in it 0600, whatever
// existed; raises a run-time error (one line naming the path and why) when it cannot.
void ownFolder(const std::string& folder);

// One service to a folder: a second one on it would serve the same database apart from the
// first, so its players would never meet. Held from construction to destruction.
class FolderLock {
public:
  // Raises a run-time error naming the folder and the process that holds it.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

private:
  std::string m_path;
  int m_fd = -1;
};

}  // namespace services
