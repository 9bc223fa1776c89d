#include "Expansion/ResourceDownload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Expansion/ObbFileUtils.h"
#include "platform/android/JavaVmFixture.h"
#include "Tovix2dEx/File.h"
#include "android/JniGlue.h"
#include "android/LogSink.h"
#include "android/log.h"
#include "romgen/XbbWriter.h"
#include "tovix2d/platform/FileUtils.h"
#include "TempFolder.h"

namespace {

using tovix2d::JniGlue;

constexpr const char* kActivity = "org/tovix2dx/cpp/AppActivity";
constexpr const char* kRecorder = "standin/Recorder";

class ResourceDownloadTest : public ::testing::Test {
protected:
  void SetUp() override {
    // JniGlue calls into Java, so the VM is brought up before the first call.
    JavaVmFixture::vm();
    JniGlue::callStaticVoidMethod(kActivity, "reset");
    JniGlue::callStaticVoidMethod(kRecorder, "clear");
    // A test that sets up again starts over in a new folder: the old one goes first.
    corvane_test::removeTempFolder(m_root);
    m_root = corvane_test::makeTempFolder("download");
    std::filesystem::create_directories(m_root / "res");
    tovix2d::FileUtils::getInstance()->setRootFolder((m_root / "res").string());
    std::ofstream(m_root / "res" / "loose.txt") << "loose";

    romgen::XbbWriter w;
    const std::string text = "from the expansion file";
    w.add("3D/inside.txt", std::vector<unsigned char>(text.begin(), text.end()));
    const auto bytes = w.bytes();
    m_main = (m_root / "main.obb").string();
    m_sub = (m_root / "patch.obb").string();
    std::ofstream(m_main, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
    std::ofstream(m_sub) << "sub";
  }
  void TearDown() override {
    // The shared reader outlives the fixture object. Left in place, it would make a later test
    // start with a mounted archive, and WithoutAnExpansionFileTheSearchPathsAloneAnswer expects
    // none.
    obb::releaseObbFile();
    tovix2d::FileUtils::destroyInstance();
    std::filesystem::remove_all(m_root);
  }
  static std::string recorded() { return JniGlue::callStaticStringMethod(kRecorder, "calls"); }
  static std::string read(const char* name) {
    auto file = Tovix2dEx::fileReadSync(name, 0);
    if (file->buf() == nullptr) return "<none>";
    return std::string(static_cast<const char*>(file->buf()), static_cast<std::size_t>(file->fileSize()));
  }
  // Sets both halves of a finished download: the delivered flag and the two paths. readResorce()
  // works from the paths alone; the flag decides whether unmount() deletes the files.
  void deliver() {
    JniGlue::callStaticVoidMethod(kActivity, "setExpansionFilesDelivered", true);
    JniGlue::callStaticVoidMethod(kActivity, "setDownloadFilePaths", m_main, m_sub);
  }

  // Still empty when SetUp runs for the first time, so removeTempFolder must accept an empty path.
  std::filesystem::path m_root;
  std::string m_main;
  std::string m_sub;
};

TEST_F(ResourceDownloadTest, ReadResorceMountsAndServesResourcesFromTheExpansionFile) {
  deliver();
  EXPECT_TRUE(ResourceDownload::readResorce());
  EXPECT_NE(recorded().find("AppActivity.mountSubObb()"), std::string::npos);
  EXPECT_TRUE(Tovix2dEx::isFileExist("3D/inside.txt"));
  EXPECT_EQ(read("3D/inside.txt"), "from the expansion file");
  EXPECT_EQ(read("loose.txt"), "loose");  // the search paths still answer the rest
  // With the reader gone the same name is no longer found, which shows that the search paths never
  // held it.
  obb::releaseObbFile();
  EXPECT_FALSE(Tovix2dEx::isFileExist("3D/inside.txt"));
}

TEST_F(ResourceDownloadTest, WithoutAnExpansionFileTheSearchPathsAloneAnswer) {
  EXPECT_TRUE(ResourceDownload::readResorce());  // no path: nothing to set up
  EXPECT_EQ(recorded().find("mountSubObb"), std::string::npos);
  EXPECT_FALSE(obb::sharedObbFile().isObbSetting());
  EXPECT_EQ(read("loose.txt"), "loose");

  // Keeps the path but replaces the archive with 11 bytes of text, so the file opens and fails
  // only when its header is read.
  std::ofstream(m_main, std::ios::binary | std::ios::trunc) << "XBB damaged";
  deliver();
  std::vector<std::string> lines;
  // The handler keeps warnings only and captures lines by reference, so it must be removed before
  // lines goes out of scope.
  tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
    if (priority == ANDROID_LOG_WARN) lines.push_back(text);
  });
  EXPECT_FALSE(ResourceDownload::readResorce());
  tovix2d::setAndroidLogHandler(nullptr);
  // Comparing the whole vector also requires that the damage is reported exactly once.
  EXPECT_EQ(lines, std::vector<std::string>{m_main + ": is no expansion file (its header is cut short or damaged)"});
  EXPECT_FALSE(Tovix2dEx::isFileExist("3D/inside.txt"));
  EXPECT_EQ(read("loose.txt"), "loose");
}

TEST_F(ResourceDownloadTest, UnmountDeletesTheDownloadedFiles) {
  deliver();
  ASSERT_TRUE(ResourceDownload::readResorce());
  ResourceDownload::unmount();
  EXPECT_FALSE(std::filesystem::exists(m_main));
  EXPECT_FALSE(std::filesystem::exists(m_sub));  // the sub file was not mounted
  EXPECT_FALSE(Tovix2dEx::isFileExist("3D/inside.txt"));

  // Runs the setup again within the test because the first half deleted both files. This also
  // resets the activity's mount flags and delivered state.
  SetUp();
  deliver();
  // The first flag says the sub file is mounted, the second that mounting failed. A mounted sub
  // file must survive unmount(), while the main file is still deleted, here without readResorce()
  // having run.
  JniGlue::callStaticVoidMethod(kActivity, "setMount", true, false);
  ResourceDownload::unmount();
  EXPECT_FALSE(std::filesystem::exists(m_main));
  EXPECT_TRUE(std::filesystem::exists(m_sub));
}

TEST_F(ResourceDownloadTest, UnmountOfUndeliveredFilesOnlyDropsTheReader) {
  // Gives the paths without the delivered flag, unlike deliver(). The archive still mounts, but
  // unmount() must leave both files on disk.
  JniGlue::callStaticVoidMethod(kActivity, "setDownloadFilePaths", m_main, m_sub);
  ASSERT_TRUE(ResourceDownload::readResorce());
  ASSERT_TRUE(Tovix2dEx::isFileExist("3D/inside.txt"));
  ResourceDownload::unmount();
  EXPECT_FALSE(Tovix2dEx::isFileExist("3D/inside.txt"));
  EXPECT_TRUE(std::filesystem::exists(m_main));
  EXPECT_TRUE(std::filesystem::exists(m_sub));
}

TEST_F(ResourceDownloadTest, DownloadStateAndErrorsPassThrough) {
  struct Case {
    int state;
    // Expected answer of isPaused() for this state: true for 6, 10 and 14, false for the
    // neighbours 5 and 15 and for 0.
    bool paused;
  } cases[] = {{5, false}, {6, true}, {10, true}, {14, true}, {15, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    JniGlue::callStaticVoidMethod(kActivity, "setDownload", 42.5f, true, true, 103, c.state);
    EXPECT_EQ(ResourceDownload::getStateAndroid(), c.state);
    EXPECT_EQ(ResourceDownload::isPaused(), c.paused);
  }
  // 42.5 has an exact float representation, so plain equality is enough. These checks use the
  // values left by the last pass of the loop.
  EXPECT_EQ(ResourceDownload::getPercent(), 42.5f);
  EXPECT_TRUE(ResourceDownload::isEnd());
  EXPECT_TRUE(ResourceDownload::isError());
  EXPECT_EQ(ResourceDownload::getErrorCode(), 103);
  EXPECT_EQ(ResourceDownload::getResorceByteSize(), 1205862400);

  // Codes 100, 103 and 105 give the code minus 87, for example 103 - 87 = 16. The codes just
  // outside, 99 and 106, and the negative one fall back to 12.
  struct Detail {
    int code, message;
  } details[] = {{100, 13}, {103, 16}, {105, 18}, {99, 12}, {106, 12}, {-1, 12}};
  for (const Detail& d : details) EXPECT_EQ(ResourceDownload::errorDetailMessage(d.code), d.message) << d.code;

  // The shown text is message 1 of group 4, file 70, with the detail of the activity's code.
  ResourceDownload::setMessageHook([](int group, int file, int number, int detail) {
    return std::to_string(group) + "/" + std::to_string(file) + "/" + std::to_string(number) + ":" +
           std::to_string(detail);
  });
  // The activity still holds error code 103 from the loop above, hence detail 16 at the end.
  EXPECT_EQ(ResourceDownload::getDownloadErrorMessage(), "4/70/1:16");
  ResourceDownload::setMessageHook(nullptr);
}

TEST_F(ResourceDownloadTest, PermissionMountAndSettingsCallsReachTheActivity) {
  JniGlue::callStaticVoidMethod(kActivity, "setPermission", false, 0);
  JniGlue::callStaticVoidMethod(kActivity, "setMount", false, true);
  EXPECT_FALSE(ResourceDownload::checkPermission());
  EXPECT_EQ(ResourceDownload::getRequestPermissionState(), 0);
  EXPECT_TRUE(ResourceDownload::isErrorMount());
  // Drops what the setters and queries above may have recorded, so the full text can be compared
  // below.
  JniGlue::callStaticVoidMethod(kRecorder, "clear");
  ResourceDownload::start();
  ResourceDownload::update();
  ResourceDownload::requestPermission();
  ResourceDownload::deleteObbFile();
  ResourceDownload::openConfig();
  EXPECT_FALSE(ResourceDownload::isMount());
  // The comparison covers the whole record, so an extra call or a changed order fails. update()
  // adds no entry, and isMount() appears as isMountSubObb().
  EXPECT_EQ(recorded(),
            "AppActivity.startDownload()\n"
            "AppActivity.requestPermission()\n"
            "AppActivity.deleteObbFile()\n"
            "AppActivity.openConfig()\n"
            "AppActivity.isMountSubObb()\n");
}

}  // namespace
