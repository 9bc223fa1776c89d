/*
 * Builds scene files from the sample JSON sources, writes them where the engine fixture can find
 * them, and loads them back through the reader or a window class. One test walks the whole sample
 * directory, another looks up named nodes and an animation clip in a single window. The last needs
 * no engine and checks that malformed scene text is refused with the source's name in the error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "TestPaths.h"
#include "../EngineFixture.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "Tovix2dEx/creator/CreatorReader.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/ui/Button.h"

namespace {

namespace fs = std::filesystem;

// Without a source directory the path is taken relative to the current directory.
fs::path sampleScenes() {
  const char* source = testpaths::sourceDir();
  return fs::path(source != nullptr ? source : ".") / "data" / "sample" / "scene";
}

// A file that can't be opened gives an empty string here, not an error.
std::string textOf(const fs::path& p) {
  std::ifstream f(p);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

class SampleScenesTest : public Tovix2dEx::test::EngineTest {};

class Window : public Tovix2dEx::CreatorHelper {
public:
  // This name must equal the one the window test writes to, since the window loads its nodes from
  // it.
  InitializationParameter initializationParameter() override {
    return InitializationParameter("2D/scene/common/kz_win_numerical_input.ccreator");
  }
};

// Each source becomes 2D/scene/<area>/kz_<name>.ccreator, as the data builder lays it out.
TEST_F(SampleScenesTest, EverySampleSceneLoads) {
  int count = 0;
  for (const auto& e : fs::recursive_directory_iterator(sampleScenes())) {
    if (e.path().extension() != ".json") continue;
    // For example common/win_numerical_input.json is written as
    // 2D/scene/common/kz_win_numerical_input.ccreator.
    const std::string name = "2D/scene/" + fs::relative(e.path().parent_path(), sampleScenes()).string() + "/kz_" +
                             e.path().stem().string() + ".ccreator";
    SCOPED_TRACE(name);
    writeFile(name, romgen::SceneFileWriter::fromJson(textOf(e.path()), e.path().string()));
    creator::CreatorReader* reader = creator::CreatorReader::createWithFilename(name);
    // A null reader ends the whole test, as the next line dereferences it; later scenes are then
    // not tried.
    ASSERT_NE(reader, nullptr);
    EXPECT_NE(reader->createTree(), nullptr);
    ++count;
  }
  // An empty directory would otherwise pass without a single scene being loaded.
  EXPECT_GT(count, 0);
}

TEST_F(SampleScenesTest, NumberWindowHasItsNamedNodes) {
  const fs::path source = sampleScenes() / "common" / "win_numerical_input.json";
  writeFile("2D/scene/common/kz_win_numerical_input.ccreator", romgen::SceneFileWriter::fromJson(textOf(source)));
  tovix2d::RefPtr<Window> window = Tovix2dEx::createNode<Window>();
  // A name that is not in the scene gives null, so the non-null results below do mean the node was
  // found.
  EXPECT_EQ(window->findChild("memo"), nullptr);
  // The names form a path, first node_window and then btn_ok inside it.
  auto& ok = Tovix2dEx::child<tovix2d::ui::Button>(window.get(), "node_window", "btn_ok");
  ASSERT_NE(ok.getTitleLabel(), nullptr);
  EXPECT_EQ(ok.getTitleLabel()->getString(), "OK");
  EXPECT_NE(window->findChild<tovix2d::Label>("lab_number"), nullptr);
  EXPECT_TRUE(window->animationManager()->hasAnimationClip(window->findChild("node_window"), "open"));
}

TEST(SceneFileWriterTest, TextsThatAreNotScenesAreRefusedNamingTheSource) {
  // Keys without quotes are accepted, so each text fails for the one defect noted beside it.
  const char* texts[] = {
      "{ version: \"1\" }",                                                       // no root
      "{ version: \"1\", root: { children: [], bogus: 1 } }",                     // unknown field
      "{ version: \"1\", root: { children: [], object_type: \"Nothing\" } }",     // unknown kind
      "{ version: \"1\", root: { children: [] }",                                 // unclosed
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    try {
      romgen::SceneFileWriter::fromJson(text, "scene/common/broken.json");
      // FAIL returns from the test and throws nothing, so the handler below sees only what
      // fromJson raised.
      FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr("scene/common/broken.json"));
    }
  }
}

}  // namespace
