/*
 * Gives a test a private folder as data root and resets the process-wide game state around it.
 * SetUp points the file utilities at the new folder, clears the save data and registers a zeroed
 * item table. The test then changes item rows in memory, or builds kind and message files with the
 * romgen writers, which are written below the root and read back through the game's own loaders.
 * TearDown releases the loaded tables before it moves the root back to "." and removes the folder.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "GameData/SaveData.h"
#include "Script/MsgHooks.h"
#include "Script/MsgIcon.h"
#include "Script/SynMsg.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/MessageCompiler.h"
#include "romgen/MessageFileWriter.h"
#include "tovix2d/platform/FileUtils.h"

// A data root of its own with a zero save image, the item rows, kinds and message groups that
// a test gives.
class MenuDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X letters in place, so the pattern has to be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/corvane-oldmenu-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) throw std::runtime_error("no temporary folder");
    m_root = made;
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    m_items.assign(kItemIdNum, ITEMTBL_STRC{});
    Item_SetItemTbl(m_items.data(), static_cast<int>(m_items.size()));
  }
  void TearDown() override {
    SynMsg_ReleaseResident();
    Item_ReleaseItemTbl();
    EnmyKind_ReleaseEnmyKindTbl();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
    // With an error code, remove_all reports a failure without throwing, so a folder that cannot
    // be removed does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }

  void writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::filesystem::path path = m_root / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Forget cached lookups, so that a name asked for before this write is looked up again.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }

  // Sections of readable message lines for a group; every group given so far is loaded.
  void messages(int group, const std::vector<std::vector<std::string>>& sections) {
    romgen::MessageFileWriter w;
    for (const auto& lines : sections) {
      std::vector<romgen::MessageFileWriter::Message> compiled;
      for (const std::string& line : lines) compiled.push_back(romgen::compileMessage(line));
      w.addSection(std::move(compiled));
    }
    // The loaded groups are released before their file changes and then loaded again. Files of
    // earlier calls stay in the folder, so groups add up, while a second call for the same group
    // replaces its file.
    SynMsg_ReleaseResident();
    writeFile(std::string("Message/") + SynMsg_GroupBaseName(group) + ".binJ", w.bytes());
    SynMsg_SetResident();
    ConnectMessageHooks();
  }

  void kinds(const std::map<int, romgen::EnmyKindRow>& rows) {
    romgen::EnmyKindTblWriter w;
    for (const auto& [k, row] : rows) w.set(k, row);
    writeFile("Param/EnmyKindTbl.bin", w.bytes());
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }
  static romgen::EnmyKindRow kindOfFamily(unsigned family) {
    romgen::EnmyKindRow r;
    r.rank = 1;
    r.family = family;
    return r;
  }

  // The index is not checked: valid ids run from 0 to kItemIdNum - 1.
  ITEMTBL_STRC& item(int id) { return m_items[static_cast<std::size_t>(id)]; }
  // Stack limit 99, so that the item stock takes counts.
  void stackable(int id) {
    unsigned char* row = reinterpret_cast<unsigned char*>(&item(id));
    row[40] = 99;
    row[41] = 0;
  }

  static std::u16string text(const char16_t* units) { return std::u16string(units); }
  static char16_t icon(int n) { return GetIconUtf16(static_cast<unsigned short>(n)); }

  std::filesystem::path m_root;
  std::vector<ITEMTBL_STRC> m_items;
};
