/*
 * Gives save tests a private folder on disk, a file system that never runs out of space, and ways
 * to put recognisable content into the global save image. SaveFolder redirects the writable path
 * of the FileUtils singleton for as long as it lives, so one should be alive at a time and it has
 * to exist before code that asks for that path. markImage wipes the whole image, so monsters
 * placed with keepMonster have to come after it.
 */
#pragma once

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameData/SaveData.h"
#include "GameData/SaveFileSystem.h"
#include "tovix2d/platform/FileUtils.h"

// A save-data path of its own for one test, removed afterwards.
class SaveFolder {
public:
  SaveFolder() {
    // A writable array and not a pointer to a literal, because mkdtemp replaces the X characters
    // in place with the name it chose.
    char pattern[] = "/tmp/corvane-save-XXXXXX";
    const char* made = mkdtemp(pattern);
    // The destructor does not run when a constructor throws, but at this point no folder exists
    // and the writable path is unchanged, so nothing has to be undone.
    if (made == nullptr) throw std::runtime_error("no temporary folder");
    m_dir = made;
    tovix2d::FileUtils::getInstance()->setWritablePath(m_dir.string());
  }
  ~SaveFolder() {
    // With an error code, remove_all does not throw on a file system error. An exception leaving a
    // destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
    tovix2d::FileUtils::getInstance()->setWritablePath("");
  }
  // A copy would delete the folder while the other object still used it.
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  std::string path(const char* name) const { return (m_dir / name).string(); }
  bool exists(const char* name) const { return std::filesystem::exists(m_dir / name); }

  // A file that is missing or cannot be opened gives an empty vector, the same as an empty file;
  // use exists() to tell them apart.
  std::vector<unsigned char> read(const char* name) const {
    std::ifstream in(m_dir / name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void write(const char* name, const std::vector<unsigned char>& bytes) const {
    // trunc drops the old content, so writing fewer bytes than before leaves no old tail.
    std::ofstream out(m_dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

private:
  std::filesystem::path m_dir;
};

// The device's files with as much free space as a test wants.
class RoomyDevice : public SaveFileSystem {
public:
  bool CreateDirectory(const std::string& dir) override { return device().CreateDirectory(dir); }
  bool HasFreeSpace(const std::string&, uint32_t) override { return true; }
  bool Exists(const std::string& path) override { return device().Exists(path); }
  ReadResult Read(const std::string& path, void* buffer, std::size_t capacity) override {
    return device().Read(path, buffer, capacity);
  }
  std::unique_ptr<Writer> Create(const std::string& path) override { return device().Create(path); }
  bool Rename(const std::string& from, const std::string& to) override { return device().Rename(from, to); }
  bool SyncDirectory(const std::string& dir) override { return device().SyncDirectory(dir); }
  bool Remove(const std::string& path) override { return device().Remove(path); }

private:
  static SaveFileSystem& device() { return SaveFileSystem::Device(); }
};

// Marks the save image so that two states can be told apart byte for byte.
inline void markImage(unsigned char seed) {
  SAVEDATA* image = SynGame_GetSaveData();
  std::memset(static_cast<void*>(image), 0, sizeof(SAVEDATA));
  auto* bytes = reinterpret_cast<unsigned char*>(image);
  // One byte in every 4093 is marked, with its position added to the seed and cut to eight bits.
  // For seed 5, byte 0 holds 5 and byte 4093 holds 2, as 5 + 4093 is 4098, or 16 * 256 + 2.
  // Different seeds give different marks at each of these places.
  for (std::size_t i = 0; i < sizeof(SAVEDATA); i += 4093) bytes[i] = static_cast<unsigned char>(seed + i);
  // Set after the marks so that none of them can change it. Seed 5 gives a play time of 5000,
  // which a test can check without comparing the whole image.
  image->game_data.system.play_time = 1000u * seed;
}

// Returns a copy, so a state taken before an operation can be compared with the one after it.
inline std::vector<unsigned char> imageBytes() {
  const auto* bytes = reinterpret_cast<const unsigned char*>(SynGame_GetSaveData());
  return std::vector<unsigned char>(bytes, bytes + sizeof(SAVEDATA));
}

// A kept monster written in place: used records must come first, in ascending uid.
struct KeptMonster {
  uint32_t uid;
  int16_t hp;
  int16_t hpmax;
  int16_t mp;
  int16_t mpmax;
};

// The index is not checked and must lie within the monster array; keeping the order of uids is up
// to the caller. The slot is reset first, so fields not set below do not keep old marks. The
// reference points into the image itself, so further fields can be set through it.
inline MONSTER_INFO& keepMonster(int index, const KeptMonster& k) {
  MONSTER_INFO& m = SynGame_GetSaveData()->monster[index];
  m = MONSTER_INFO{};
  m.uid = k.uid;
  m.kind = 1;
  m.prm.level = 1;
  m.prm.hp = k.hp;
  m.prm.hpmax = k.hpmax;
  m.prm.mp = k.mp;
  m.prm.mpmax = k.mpmax;
  return m;
}
