/*
 * Tests the registry that reads a list script, then the files it names, and compiles them into
 * tables. The fixture replaces the registry's file reader with one that serves texts from a map
 * and can leave a read running, so a test decides when each read ends. UpdateInit is then stepped
 * by hand and the number of steps is checked, since a failed read or a bad script must still let
 * the start-up end. The unqualified ConstRes is the registry; Vop::ConstRes is a single table. The
 * reader and the singleton are static, so the fixture removes both afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "Script/ConstResRegistry.h"

namespace {

using Vop::Mobile::FileR;

// Builds a handle whose read has already ended. The text is copied into a buffer that the handle
// takes over, so the string may go away afterwards.
std::unique_ptr<FileR> finishedRead(const std::string& text) {
  auto r = std::make_unique<FileR>();
  auto bytes = std::make_unique<unsigned char[]>(text.size());
  std::copy(text.begin(), text.end(), bytes.get());
  r->finishOwned(std::move(bytes), static_cast<uint32_t>(text.size()));
  return r;
}

std::unique_ptr<FileR> failedRead() {
  auto r = std::make_unique<FileR>();
  r->fail();
  return r;
}

// Holds the fake files, the handles of reads left running, and the paths in the order they were
// asked for.
class ConstResRegistryTest : public ::testing::Test {
protected:
  struct FakeFile {
    std::string text;
    bool pending = false;
  };

  // The reader has three outcomes: an unknown path gives a failed read, a ready file a finished
  // one, and a pending file an open handle that arrive() or a direct fail() ends later.
  ConstResRegistryTest() {
    ConstRes::SetFileReader([this](const std::wstring& path) -> std::unique_ptr<FileR> {
      requests.push_back(path);
      auto it = files.find(path);
      if (it == files.end()) return failedRead();
      if (!it->second.pending) return finishedRead(it->second.text);
      auto r = std::make_unique<FileR>();
      // A raw pointer, because ownership goes to the registry with the return. It may be used only
      // while the registry still holds the handle.
      running[path] = r.get();
      return r;
    });
  }
  // The reader captures this fixture, so it must not stay installed after the fixture is gone.
  ~ConstResRegistryTest() override {
    ConstRes::Delete();
    ConstRes::SetFileReader(nullptr);
  }

  void file(const std::wstring& name, std::string text, bool pending = false) {
    files[L"rom:/data/ConstRes/" + name] = FakeFile{std::move(text), pending};
  }
  // Ends a read that was left running; the registry still owns the handle.
  void arrive(const std::wstring& name) {
    const std::wstring path = L"rom:/data/ConstRes/" + name;
    const std::string& text = files[path].text;
    auto bytes = std::make_unique<unsigned char[]>(text.size());
    std::copy(text.begin(), text.end(), bytes.get());
    // The lookup throws if the registry has not asked for this file yet, so a test must step far
    // enough before it calls arrive().
    running.at(path)->finishOwned(std::move(bytes), static_cast<uint32_t>(text.size()));
  }

  // Steps until the end; the number of steps taken, or -1 after 100.
  static int finish(ConstRes& r) {
    for (int i = 1; i <= 100; ++i) {
      r.UpdateInit();
      if (r.IsInitEnd()) return i;
    }
    return -1;
  }

  std::map<std::wstring, FakeFile> files;
  std::map<std::wstring, FileR*> running;
  std::vector<std::wstring> requests;
};

}  // namespace

// Holds back first the list and then one listed file, to show that no table compiles before the
// last read has ended, even when another file, here npc, is ready.
TEST_F(ConstResRegistryTest, TablesCompileOnceEveryListedReadHasEnded) {
  file(L"List.nut", "List <- [\"camera\", \"npc\"]", true);
  file(L"camera.nut", "Field <- { fov = 45.5, height = 180, name = \"field\" }", true);
  file(L"npc.nut", "Npc <- { speed = 2 }");
  ConstRes* r = ConstRes::ReCreate();
  ASSERT_EQ(r, ConstRes::Get());
  r->Init();
  // With the list still running, stepping makes no progress and creates no entries.
  for (int i = 0; i < 3; ++i) r->UpdateInit();
  EXPECT_EQ(r->GetRes("camera"), nullptr);
  arrive(L"List.nut");
  r->UpdateInit();  // the list is read
  r->UpdateInit();  // the listed files are asked for
  // The entry exists as soon as its file is asked for, but it is not loaded until the tables
  // compile.
  ASSERT_NE(r->GetRes("camera"), nullptr);
  for (int i = 0; i < 3; ++i) r->UpdateInit();
  EXPECT_FALSE(r->IsInitEnd());
  EXPECT_FALSE(r->GetRes("camera")->IsLoaded());
  arrive(L"camera.nut");
  // Once the last read is in, two more steps finish the start-up.
  EXPECT_EQ(finish(*r), 2);
  EXPECT_TRUE(r->GetRes("camera")->IsLoaded());
  EXPECT_TRUE(r->GetRes("npc")->IsLoaded());
  // The list script itself does not become an entry.
  EXPECT_EQ(r->GetRes("List"), nullptr);

  EXPECT_EQ(ConstRes::GetIntFromTable("camera", "Field", "height"), 180);
  EXPECT_FLOAT_EQ(ConstRes::GetFloatFromTable("camera", "Field", "fov"), 45.5f);
  EXPECT_STREQ(ConstRes::GetStrFromTable("camera", "Field", "name"), "field");
  EXPECT_EQ(ConstRes::GetIntFromTable("npc", "Npc", "speed"), 2);
  // An unknown file gives the same default as an unknown slot, without an error.
  EXPECT_EQ(ConstRes::GetIntFromTable("other", "Npc", "speed"), 0);
  EXPECT_STREQ(ConstRes::GetStrFromTable("camera", "Field", "missing"), "");

  // The list comes first, then its files in list order, each asked for once however often the
  // registry was stepped.
  const std::vector<std::wstring> asked = {L"rom:/data/ConstRes/List.nut", L"rom:/data/ConstRes/camera.nut",
                                           L"rom:/data/ConstRes/npc.nut"};
  EXPECT_EQ(requests, asked);
}

TEST_F(ConstResRegistryTest, EmptyListEndsWithNoEntries) {
  file(L"List.nut", "List <- []");
  ConstRes r;
  r.Init();
  // An empty list takes the same four steps as a list whose files are all ready at once.
  EXPECT_EQ(finish(r), 4);
  EXPECT_EQ(r.GetRes(""), nullptr);
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(ConstResRegistryTest, NameListedTwiceHoldsOneEntry) {
  file(L"List.nut", "List <- [\"a\", \"b\", \"a\"]");
  file(L"a.nut", "v <- 1");
  file(L"b.nut", "v <- 2");
  ConstRes r;
  r.Init();
  ASSERT_GT(finish(r), 0);
  // Both values are checked because the repeated name must not disturb the entry listed between
  // its two uses.
  Vop::ConstRes* a = r.GetRes("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Int("v"), 1);
  EXPECT_EQ(r.GetRes("b")->Int("v"), 2);
}

TEST_F(ConstResRegistryTest, FileThatCanNeverBeReadCountsAsDoneWithAnEmptyTable) {
  // The list names a file that is not there; the registry must not wait for it for ever.
  file(L"List.nut", "List <- [\"there\", \"gone\"]");
  file(L"there.nut", "v <- 3");
  ConstRes r;
  r.Init();
  EXPECT_EQ(finish(r), 4);
  ASSERT_NE(r.GetRes("gone"), nullptr);
  // The entry for a missing file exists but is not loaded, so callers get defaults and not a null
  // table.
  EXPECT_FALSE(r.GetRes("gone")->IsLoaded());
  EXPECT_EQ(r.GetRes("gone")->Int("v"), 0);
  EXPECT_EQ(r.GetRes("there")->Int("v"), 3);

  // Nor for a list that is not there.
  ConstRes noList;
  // With no files left, the read of the list itself fails.
  files.clear();
  noList.Init();
  EXPECT_EQ(finish(noList), 4);

  // Nor for a read that fails after running for a while.
  file(L"List.nut", "List <- [\"late\"]");
  file(L"late.nut", "v <- 1", true);
  ConstRes late;
  late.Init();
  // Enough steps to reach the pending read and wait on it; the start-up must not end before that
  // read does.
  for (int i = 0; i < 5; ++i) late.UpdateInit();
  EXPECT_FALSE(late.IsInitEnd());
  running.at(L"rom:/data/ConstRes/late.nut")->fail();
  EXPECT_EQ(finish(late), 2);
  EXPECT_FALSE(late.GetRes("late")->IsLoaded());
}

TEST_F(ConstResRegistryTest, TablesThatDoNotCompileStayEmpty) {
  file(L"List.nut", "List <- [\"broken\", \"fine\"]");
  // The array is never closed, so this script cannot compile. The table beside it must load all
  // the same.
  file(L"broken.nut", "v <- [1, 2");
  file(L"fine.nut", "v <- 9");
  ConstRes r;
  r.Init();
  EXPECT_EQ(finish(r), 4);
  EXPECT_FALSE(r.GetRes("broken")->IsLoaded());
  EXPECT_EQ(r.GetRes("broken")->Int("v"), 0);
  EXPECT_EQ(r.GetRes("fine")->Int("v"), 9);

  ConstRes badList;
  file(L"List.nut", "List <- [\"fine\"");
  badList.Init();
  EXPECT_EQ(finish(badList), 4);
  // A list that does not compile names nothing, so even a file that exists gets no entry.
  EXPECT_EQ(badList.GetRes("fine"), nullptr);
}

TEST_F(ConstResRegistryTest, NamesBecomeWidePaths) {
  // The bytes c3 a9 are the UTF-8 form of one character, U+00E9, so the wide path holds a single
  // character there. The byte ff cannot occur in UTF-8.
  file(L"List.nut", "List <- [\"caf\xc3\xa9\", \"bad\xff\"]");
  file(L"caf\u00e9.nut", "v <- 1");
  ConstRes r;
  r.Init();
  ASSERT_GT(finish(r), 0);
  EXPECT_EQ(r.GetRes("caf\xc3\xa9")->Int("v"), 1);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1], L"rom:/data/ConstRes/caf\u00e9.nut");
  // Text that is not UTF-8 gives an empty name, as the framework's conversion does.
  EXPECT_EQ(requests[2], L"rom:/data/ConstRes/.nut");
}

TEST_F(ConstResRegistryTest, WithoutFileAccessOrSingletonEverythingIsDefault) {
  EXPECT_EQ(ConstRes::Get(), nullptr);
  EXPECT_EQ(ConstRes::GetIntFromTable("a", "b", "c"), 0);
  EXPECT_FLOAT_EQ(ConstRes::GetFloatFromTable("a", "b", "c"), 0.0f);
  EXPECT_STREQ(ConstRes::GetStrFromTable("a", "b", "c"), "");
  // With no reader installed the start-up must still end, in the usual four steps.
  ConstRes::SetFileReader(nullptr);
  ConstRes* first = ConstRes::ReCreate();
  first->Init();
  EXPECT_EQ(finish(*first), 4);
  ConstRes* second = ConstRes::ReCreate();
  EXPECT_EQ(ConstRes::Get(), second);
  // The new singleton starts from the beginning; the progress of the first one does not carry
  // over.
  EXPECT_FALSE(second->IsInitEnd());
  ConstRes::Delete();
  EXPECT_EQ(ConstRes::Get(), nullptr);

  // Stepping before Init waits for Init.
  ConstRes waiting;
  for (int i = 0; i < 5; ++i) waiting.UpdateInit();
  EXPECT_FALSE(waiting.IsInitEnd());
}

TEST_F(ConstResRegistryTest, SampleTablesLoad) {
  const char* root = testpaths::sourceDir();
  ASSERT_NE(root, nullptr);
  const std::string folder = std::string(root) + "/data/sample/files/";
  // The folder is captured by value because the installed reader is called after this statement
  // has ended.
  ConstRes::SetFileReader([folder](const std::wstring& path) -> std::unique_ptr<FileR> {
    const std::wstring prefix = L"rom:/data/";
    // Checked before the prefix is cut off, since a shorter path would put the start iterator past
    // the end.
    if (path.compare(0, prefix.size(), prefix) != 0) return failedRead();
    // Each wide character is narrowed to one char, which is right only for ASCII file names.
    std::ifstream in(folder + std::string(path.begin() + static_cast<std::ptrdiff_t>(prefix.size()), path.end()),
                     std::ios::binary);
    if (!in) return failedRead();
    return finishedRead(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  });
  ConstRes* r = ConstRes::ReCreate();
  r->Init();
  ASSERT_GT(finish(*r), 0);
  for (const char* name : {"camera_param", "npc_setting", "window_layout"}) {
    ASSERT_NE(r->GetRes(name), nullptr) << name;
    EXPECT_TRUE(r->GetRes(name)->IsLoaded()) << name;
  }
  // These numbers come from the sample files on disk, so a change to that data has to be matched
  // here.
  EXPECT_EQ(ConstRes::GetIntFromTable("camera_param", "Field", "height"), 180);
  EXPECT_EQ(r->GetRes("camera_param")->SizeOfArray("Offset"), 12);
  EXPECT_FLOAT_EQ(ConstRes::GetFloatFromTable("npc_setting", "Npc", "run_speed"), 3.25f);
  EXPECT_EQ(r->GetRes("npc_setting")->SizeOfArray("Speed"), 8);
  EXPECT_EQ(ConstRes::GetIntFromTable("window_layout", "Main", "height"), 632);
  EXPECT_STREQ(ConstRes::GetStrFromTable("window_layout", "Window", "title"), "Menu \"Main\"");
}
