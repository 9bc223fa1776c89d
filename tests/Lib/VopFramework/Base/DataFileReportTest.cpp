/*
 * Checks that a fault in a data file is reported once per file through the log, and that the
 * checks on file content give the right reason. The single test builds a temporary data folder,
 * makes it the FileUtils root and puts in a log handler that collects warnings, so the expected
 * list at the end shows both what was said and what was held back. Handler and root are shared
 * state, so both are reset before the folder is deleted.
 */
#include "Base/DataFileReport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "android/LogSink.h"
#include "android/log.h"
#include "tovix2d/platform/FileUtils.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A file read again every frame, or by two readers, is said once, named as the data folder
// names it; an empty file and a missing one say which.
TEST(DataFileReport, SaysEachFileOnceNamedAsTheDataFolderNamesIt) {
  const fs::path root = corvane_test::makeTempFolder("data-file-report");
  fs::create_directories(root / "Param");
  std::ofstream(root / "Param" / "empty.bin").close();
  tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
  std::vector<std::string> lines;
  tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
    if (priority == ANDROID_LOG_WARN) lines.push_back(text);
  });
  // The form with rom:/data/ in front and the plain relative path name the same file, so the
  // second call adds no line.
  Vop::ReportDataFile("rom:/data/Field/HitData/A_HIT.xbb", "is no archive");
  Vop::ReportDataFile("Field/HitData/A_HIT.xbb", "is no archive");
  // An absolute path below the root is cut down to 3D/m.c3b. The call after it gives another
  // reason for that name and still adds nothing.
  Vop::ReportDataFile((fs::path(tovix2d::FileUtils::getInstance()->getRootFolder()) / "3D/m.c3b").string(),
                      "is no model");
  Vop::ReportDataFile("3D/m.c3b", "is no model (again)");
  // WhyUnread hands its reason back and logs no warning: neither Param file is in the expected
  // lines.
  EXPECT_EQ(Vop::WhyUnread("rom:/data/Param/empty.bin"), "is empty");
  EXPECT_EQ(Vop::WhyUnread("Param/none.bin"), "not found");
  EXPECT_FALSE(Vop::CheckTextParts("Shaders/s.glsl", "#ifdef VERTEX\n", {"VERTEX", "FRAGMENT"}, "shader"));
  EXPECT_TRUE(Vop::CheckTextParts("Shaders/t.glsl", "VERTEX FRAGMENT", {"VERTEX", "FRAGMENT"}, "shader"));
  const std::string table = "// The table\nA <- [1];\n";
  EXPECT_TRUE(Vop::CheckScriptDefines("Field/Table/a.nut", table.data(), table.size()));
  // Ten bytes end at "// The tab", before any definition is reached.
  EXPECT_FALSE(Vop::CheckScriptDefines("Field/Table/b.nut", table.data(), 10)) << "cut within its comment";
  // The handler holds a reference to lines, so it is taken out while that vector still exists.
  tovix2d::setAndroidLogHandler(nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"Field/HitData/A_HIT.xbb: is no archive", "3D/m.c3b: is no model",
                                             "Shaders/s.glsl: is no shader (no FRAGMENT; cut short or damaged)",
                                             "Field/Table/b.nut: is no script table (it defines nothing; cut short or "
                                             "damaged)"}));
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  fs::remove_all(root);
}

}  // namespace
