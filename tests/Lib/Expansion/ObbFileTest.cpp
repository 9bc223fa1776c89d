/*
 * Checks reading members out of one archive file, found either on disk or among the app's assets.
 * setting loads and validates the header; open then selects a member by full path, readBuffer
 * returns its bytes in a block the caller frees, and close ends the selection. readFile does all
 * this in one call, which also suits several threads. Lookup goes by hash first and by stored name
 * second. Many tests take the small archive from sample() and alter single fields to see what is
 * refused.
 */
#include "Expansion/ObbFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Data/Xbb.h"
#include "android/AssetFolder.h"
#include "romgen/XbbWriter.h"
#include "TempFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Writes the low byte first whatever the host's byte order: 0x40000000 is stored as 00 00 00 40.
// The caller must leave four bytes after the position.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// The header entry field of member i.
std::size_t entryField(std::size_t i, std::size_t field) { return 32 + 16 * i + field; }

class ObbFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_root = corvane_test::makeTempFolder("obb");
    std::filesystem::create_directories(m_root / "apk");
  }
  void TearDown() override {
    // Only the asset test creates a manager, so it is usually null. It is destroyed before the
    // folder that it reads from is deleted.
    if (m_assets != nullptr) tovix2d::destroyAssetManager(m_assets);
    std::filesystem::remove_all(m_root);
  }

  // Three members whose entries follow the order of the add calls: index 1 is the icon and 2 the
  // empty file. The icon is also the last one with data, which the cut-file test relies on.
  static Bytes sample() {
    romgen::XbbWriter w;
    w.add("3D/chara/m_box/m_box.json", bytesOf("{\"ModelID\": \"m_box\"}"));
    w.add("2D/textures/icon.png", bytesOf("PNG-bytes"));
    w.add("empty.bin", {});
    return w.bytes();
  }
  std::string write(const std::string& name, const Bytes& bytes) {
    const std::filesystem::path path = m_root / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }
  // Goes through the full cycle of open, read, close and free. The two marker strings keep a
  // failure apart from an empty member, which returns "".
  static std::string member(obb::ObbFile& obb, const char* name) {
    if (!obb.open(name)) return "<not opened>";
    void* buf = obb.readBuffer();
    const std::uint32_t size = obb.getSize();
    EXPECT_TRUE(obb.close());
    if (buf == nullptr) return "<no buffer>";
    std::string s(static_cast<const char*>(buf), size);
    // The buffer belongs to the caller and stays valid after close, so it is released here and not
    // by the archive.
    std::free(buf);
    return s;
  }

  std::filesystem::path m_root;
  AAssetManager* m_assets = nullptr;
};

TEST_F(ObbFileTest, MembersAreFoundAndReadByTheirFullPath) {
  obb::ObbFile obb;
  EXPECT_FALSE(obb.isObbSetting());
  ASSERT_TRUE(obb.setting(write("main.obb", sample())));
  EXPECT_TRUE(obb.isObbSetting());
  EXPECT_TRUE(obb.isFileExist("3D/chara/m_box/m_box.json"));
  // Neither the bare file name nor a path one character short may match; members are known by the
  // complete path.
  EXPECT_FALSE(obb.isFileExist("m_box.json"));
  EXPECT_FALSE(obb.isFileExist("3D/chara/m_box/m_box.jso"));
  EXPECT_EQ(member(obb, "3D/chara/m_box/m_box.json"), "{\"ModelID\": \"m_box\"}");
  EXPECT_EQ(member(obb, "2D/textures/icon.png"), "PNG-bytes");
  EXPECT_EQ(member(obb, "empty.bin"), "");
  EXPECT_FALSE(obb.open("missing.bin"));

  std::vector<unsigned char> out;
  ASSERT_TRUE(obb.readFile("2D/textures/icon.png", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "PNG-bytes");
  EXPECT_FALSE(obb.readFile("missing.bin", out));

  obb.reset();
  EXPECT_FALSE(obb.isObbSetting());
  EXPECT_FALSE(obb.isFileExist("2D/textures/icon.png"));

  // A loaded header without a path is no expansion file set up.
  ASSERT_TRUE(obb.setting(write("main.obb", sample())));
  // The header stays in memory, but without a path there is no file to read members from, so
  // lookups must fail.
  obb.setObbFilePath("");
  EXPECT_FALSE(obb.isFileExist("2D/textures/icon.png"));
}

TEST_F(ObbFileTest, WithoutAnOpenMemberNothingIsReadOrClosed) {
  // The constructor only records the path. isObbSetting is already true, while isFileExist needs a
  // loaded header and finds nothing yet.
  obb::ObbFile obb(write("main.obb", sample()));
  EXPECT_TRUE(obb.isObbSetting());
  EXPECT_FALSE(obb.isFileExist("empty.bin"));  // no header read yet
  EXPECT_EQ(obb.readBuffer(), nullptr);
  EXPECT_FALSE(obb.close());
  ASSERT_TRUE(obb.open("empty.bin"));  // open reads the header itself
  EXPECT_TRUE(obb.close());
  // A second close fails, since the first one already ended the selection.
  EXPECT_FALSE(obb.close());
  EXPECT_EQ(obb.readBuffer(), nullptr);
}

// The hash only narrows the search: the stored name decides, also between members sharing a hash.
TEST_F(ObbFileTest, TheStoredNameMustMatchNotJustItsHash) {
  const unsigned int hash = Vop::Xbb::Hash("wanted.txt", 0);
  romgen::XbbWriter w;
  w.addWithHash("other.txt", hash, bytesOf("other"));
  w.addWithHash("second.txt", hash, bytesOf("second"));
  w.addWithHash("wanted.txt.bak", hash, bytesOf("longer"));  // begins with the name asked for
  // Stored without a name: its hash matches, but there is nothing to compare, so the lookup must
  // fail.
  w.addWithHash("nameless.txt", Vop::Xbb::Hash("nameless.txt", 0), bytesOf("x"), false);
  obb::ObbFile obb;
  ASSERT_TRUE(obb.setting(write("main.obb", w.bytes())));
  EXPECT_FALSE(obb.isFileExist("wanted.txt"));
  EXPECT_FALSE(obb.open("wanted.txt"));
  EXPECT_FALSE(obb.Check("nameless.txt"));

  w.add("wanted.txt", bytesOf("wanted"));  // the fourth member under that hash
  // Calling setting again on the same object replaces the loaded archive. The search must now walk
  // past three members with an equal hash.
  ASSERT_TRUE(obb.setting(write("collide.obb", w.bytes())));
  EXPECT_EQ(member(obb, "wanted.txt"), "wanted");
}

TEST_F(ObbFileTest, DamagedArchivesAreRefused) {
  // The layout behind the offsets is a 32-byte header, 16 bytes per member (offset, size and name
  // offset at 0, 4 and 8), then 8 bytes per member of hash and index, then the names. The hash
  // table of three members thus starts at 32 + 16 * 3 = 80.
  const Bytes good = sample();
  const std::uint32_t count = 3;
  struct Case {
    const char* what;
    // The wrapping case adds 0xFFFFFFF0 and 0x20, which in 32 bits gives 0x10 and would look like
    // a position inside the file. A bounds check must not be fooled by that sum.
    void (*damage)(Bytes&);
  } cases[] = {
      {"wrong magic", [](Bytes& b) { b[0] ^= 0xFF; }},
      {"shorter than the fixed header", [](Bytes& b) { b.resize(20); }},
      {"member count beyond the file", [](Bytes& b) { put32(b, 4, 0x40000000u); }},
      {"count just past the file", [](Bytes& b) { put32(b, 4, static_cast<std::uint32_t>((b.size() - 32) / 24 + 1)); }},
      {"member data past the end", [](Bytes& b) { put32(b, entryField(1, 4), static_cast<std::uint32_t>(b.size())); }},
      {"member offset wrapping", [](Bytes& b) { put32(b, entryField(2, 0), 0xFFFFFFF0u); put32(b, entryField(2, 4), 0x20u); }},
      {"first member's data beyond the file", [](Bytes& b) { put32(b, entryField(0, 0), static_cast<std::uint32_t>(b.size() + 8)); }},
      {"hash index out of the table", [](Bytes& b) { put32(b, 32 + 16 * 3 + 8 * 1 + 4, 3); }},
      {"hash table out of order", [](Bytes& b) {
         // The first hash becomes the largest possible and the second 0, which breaks the
         // ascending order of the table.
         put32(b, 32 + 16 * 3, 0xFFFFFFFFu);
         put32(b, 32 + 16 * 3 + 8, 0);
       }},
      {"file cut inside the names", [](Bytes& b) { b.resize(32 + 24 * 3 + 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Works on a copy, so the damage of one case does not add to the next.
    Bytes damaged = good;
    c.damage(damaged);
    obb::ObbFile obb;
    EXPECT_FALSE(obb.setting(write("damaged.obb", damaged)));
    // After a refusal the object must behave as if no archive were loaded, with no half-read
    // header in use.
    EXPECT_FALSE(obb.isFileExist("empty.bin"));
    EXPECT_FALSE(obb.open("empty.bin"));
    EXPECT_EQ(obb.readBuffer(), nullptr);
  }
  EXPECT_EQ(count, 3u);
  obb::ObbFile none;
  EXPECT_FALSE(none.setting((m_root / "none.obb").string()));
}

// A name offset into the member data lies past the loaded header: never read, never found.
TEST_F(ObbFileTest, NamesOutsideTheLoadedHeaderAreNotRead) {
  Bytes b = sample();
  // Reads just the two low bytes of the offset, enough for an archive as small as this one.
  const std::uint32_t dataOffset = b[entryField(1, 0)] | b[entryField(1, 0) + 1] << 8;
  put32(b, entryField(1, 8), dataOffset);
  obb::ObbFile obb;
  ASSERT_TRUE(obb.setting(write("main.obb", b)));
  EXPECT_FALSE(obb.isFileExist("2D/textures/icon.png"));
  // The altered name offset points at this very text in the member data, so it would be found if
  // names were read from there.
  EXPECT_FALSE(obb.isFileExist("PNG-bytes"));
  EXPECT_TRUE(obb.isFileExist("empty.bin"));
}

TEST_F(ObbFileTest, AFileCutAfterItsHeaderWasReadGivesNoBuffer) {
  const std::string path = write("main.obb", sample());
  obb::ObbFile obb;
  ASSERT_TRUE(obb.setting(path));
  // The header in memory still describes the old length, so the shortage shows only when the
  // member's data is read.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 4);
  ASSERT_TRUE(obb.open("empty.bin"));
  void* empty = obb.readBuffer();  // nothing to read: still a block of its own
  EXPECT_NE(empty, nullptr);
  std::free(empty);
  obb.close();
  std::vector<unsigned char> out{1, 2, 3};
  EXPECT_FALSE(obb.readFile("2D/textures/icon.png", out));  // the last member lost its tail
  // A failed read leaves the caller's vector as it was, with its three bytes.
  EXPECT_EQ(out.size(), 3u);
}

TEST_F(ObbFileTest, AnUnopenablePathIsLookedUpAmongTheAssets) {
  write("apk/main.obb", sample());
  write("apk/x/assets/sub.obb", sample());
  obb::ObbFile obb;
  EXPECT_FALSE(obb.setting("assets/main.obb"));  // no asset manager yet
  // The asset root is the apk folder. A leading "assets/" is dropped, so "assets/main.obb" is
  // looked up as apk/main.obb.
  m_assets = tovix2d::createAssetManager((m_root / "apk").string());
  obb.setAAssetManager(m_assets);
  obb.setAAssetManager(nullptr);  // ignored: the manager stays
  ASSERT_TRUE(obb.setting("assets/main.obb"));
  EXPECT_EQ(member(obb, "3D/chara/m_box/m_box.json"), "{\"ModelID\": \"m_box\"}");
  EXPECT_EQ(member(obb, "2D/textures/icon.png"), "PNG-bytes");
  EXPECT_TRUE(obb.setting("x/assets/sub.obb"));  // "assets/" elsewhere: the whole path
  EXPECT_EQ(member(obb, "empty.bin"), "");
  // Without its prefix this is "x/sub.obb", which was never written.
  EXPECT_FALSE(obb.setting("assets/x/sub.obb"));

  Bytes cut = sample();
  // 40 bytes hold the fixed header but only half of the first entry, so the length check must work
  // for assets as it does for files.
  cut.resize(40);
  write("apk/cut.obb", cut);
  EXPECT_FALSE(obb.setting("assets/cut.obb"));
}

TEST_F(ObbFileTest, ReadsFromSeveralThreadsGetTheirOwnMembers) {
  obb::ObbFile obb;
  ASSERT_TRUE(obb.setting(write("main.obb", sample())));
  std::atomic<int> wrong{0};
  // Uses readFile because open, readBuffer and close share one selected member per object, which
  // two threads would change under each other. Members of different length and content make a
  // mix-up visible.
  auto reader = [&](const char* name, const std::string& expected) {
    std::vector<unsigned char> out;
    for (int i = 0; i < 300; ++i) {
      if (!obb.readFile(name, out) || std::string(out.begin(), out.end()) != expected) ++wrong;
    }
  };
  std::thread a(reader, "3D/chara/m_box/m_box.json", "{\"ModelID\": \"m_box\"}");
  std::thread b(reader, "2D/textures/icon.png", "PNG-bytes");
  // Both threads must end before the counter is read and before the archive they use goes out of
  // scope.
  a.join();
  b.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
