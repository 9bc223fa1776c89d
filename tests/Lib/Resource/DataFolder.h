/*
 * Gives file-based tests a temporary root behind the engine's FileUtils singleton. The singleton
 * is shared by the whole process, so SetUp points it at the folder and TearDown destroys it before
 * the folder goes.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tovix2d/platform/FileUtils.h"
#include "TempFolder.h"

namespace Resource::test {

// The engine's file utilities over a folder of the test's own, removed with the test.
class DataFolderTest : public ::testing::Test {
protected:
  // An overriding fixture must call this before writeFile, which needs m_root.
  void SetUp() override {
    m_root = corvane_test::makeTempFolder("resource");
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
  }
  void TearDown() override {
    tovix2d::FileUtils::destroyInstance();
    std::filesystem::remove_all(m_root);
  }
  // Parent folders are created as needed. The purge makes FileUtils forget earlier look-ups, which
  // could otherwise hide a file that has just appeared.
  void writeFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path = m_root / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  void removeFile(const std::string& name) {
    std::filesystem::remove(m_root / name);
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }

  std::filesystem::path m_root;
};

}  // namespace Resource::test
