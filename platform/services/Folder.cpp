/*
 * Makes a folder private to its owner and keeps a second process from using it at the same time.
 * ownFolder opens the folder once and works through that descriptor, setting modes and reading
 * them back. FolderLock holds a flock on a file inside the folder and writes its process id there,
 * which a later contender reads for its refusal. Failures throw through refuse(), so descriptors
 * are closed before it or on the way out. The lock creates its file but not the folder, which must
 * exist by then.
 */
#include "services/Folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace services {

namespace {

constexpr const char* kLockName = "service.lock";

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
  throw std::runtime_error(path + ": " + why);
}

// Sets the mode and checks it took (a file system may ignore it).
void ensureMode(int dir, const char* name, const std::string& path, mode_t mode) {
  struct stat st {};
  // The mode is read back with all of 07777, so a leftover special bit fails too: 02700 is not the
  // wanted 0700.
  if (fchmodat(dir, name, mode, 0) != 0 || fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      (st.st_mode & 07777) != mode) {
    // errno tells the two failures apart: still 0 means the calls passed but the mode differs, so
    // callers clear it beforehand.
    refuse(path, "cannot be made its owner's alone (mode " + std::string(mode == 0700 ? "0700" : "0600") +
                     (errno != 0 ? std::string("): ") + std::strerror(errno) : std::string(")")));
  }
}

}  // namespace

void ownFolder(const std::string& folder) {
  std::error_code error;
  // The error is not looked at: the lstat below decides, whether the folder was made now, existed
  // already or could not be made.
  std::filesystem::create_directories(folder, error);
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    refuse(folder, "not a folder to keep the service in");
  }
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) refuse(folder, std::string("not readable: ") + std::strerror(errno));
  errno = 0;
  try {
    // Through the folder opened, not its name: a name swapped meanwhile changes nothing else.
    ensureMode(dir, ".", folder, 0700);
    // closedir also closes the descriptor it was given, so the listing gets a duplicate and dir
    // stays usable for the calls by name.
    DIR* list = fdopendir(dup(dir));
    if (list == nullptr) refuse(folder, std::string("not readable: ") + std::strerror(errno));
    try {
      while (const dirent* e = readdir(list)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "/" + name;
        if (fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
          refuse(path, "not a plain file (the service's folder holds its own files only)");
        }
        errno = 0;
        ensureMode(dir, e->d_name, path, 0600);
      }
    } catch (...) {
      closedir(list);
      throw;
    }
    closedir(list);
  } catch (...) {
    close(dir);
    throw;
  }
  close(dir);
}

FolderLock::FolderLock(const std::string& folder) : m_path(folder + "/" + kLockName) {
  // The file locked is the one at the path: one removed by a stopping service is taken again.
  for (int tries = 0; tries < 8; ++tries) {
    m_fd = open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0) refuse(m_path, std::string("no lock: ") + std::strerror(errno));
    // LOCK_NB makes a held lock fail at once. The holder's file then reads, say, "4242\n" and is
    // reported as pid 4242, or as "?" while it is still empty.
    if (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
      char text[32] = {};
      const ssize_t n = pread(m_fd, text, sizeof text - 1, 0);
      close(m_fd);
      m_fd = -1;
      const std::string pid = n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string("?");
      refuse(folder, "in use by another service (pid " + pid.substr(0, pid.find('\n')) + ")");
    }
    struct stat held {}, named {};
    // Between open and flock the earlier holder may unlink the file, leaving this lock on an inode
    // the path no longer reaches. Device and inode must match the path's, or the next try opens
    // afresh.
    if (fstat(m_fd, &held) == 0 && stat(m_path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev) {
      const std::string pid = std::to_string(getpid()) + "\n";
      if (ftruncate(m_fd, 0) != 0 || pwrite(m_fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        close(m_fd);
        m_fd = -1;
        refuse(m_path, "not writable");
      }
      return;
    }
    close(m_fd);
    m_fd = -1;
  }
  refuse(m_path, "no lock (the file keeps changing)");
}

FolderLock::~FolderLock() {
  if (m_fd < 0) return;
  // Gone before the lock is let go: a service starting meanwhile locks a file of its own.
  unlink(m_path.c_str());
  close(m_fd);
}

}  // namespace services
