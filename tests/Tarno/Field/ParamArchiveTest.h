/*
 * Swaps the process-wide FileUtils root for a fresh folder during one test and puts the old root
 * back afterwards. A derived fixture supplies the folder prefix, calls writeArchive with raw bytes
 * and then loads.
 */
#pragma once

// A temporary data folder whose "Param/FieldMonsterParam.xbb.gz_kiv" the field parameter tests
// write before each load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tovix2d/platform/FileUtils.h"
#include "TempFolder.h"

class ParamArchiveTest : public ::testing::Test {
protected:
  explicit ParamArchiveTest(std::string prefix) : m_prefix(std::move(prefix)) {}

  void SetUp() override {
    // Saved before the root changes, since TearDown has nothing else to restore it from.
    m_oldRoot = tovix2d::FileUtils::getInstance()->getRootFolder();
    m_root = corvane_test::makeTempFolder(m_prefix);
    std::filesystem::create_directories(m_root / "Param");
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
  }
  void TearDown() override {
    tovix2d::FileUtils::getInstance()->setRootFolder(m_oldRoot);
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    std::filesystem::remove_all(m_root);
  }
  void writeArchive(const std::vector<unsigned char>& bytes) {
    std::ofstream out(m_root / "Param" / "FieldMonsterParam.xbb.gz_kiv", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the purge, so the buffered bytes are written out by the time the next load
    // opens the file.
    out.close();
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }

  std::string m_prefix;
  std::string m_oldRoot;
  std::filesystem::path m_root;
};
