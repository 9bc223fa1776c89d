// The layout of every sample scene as the data builder writes it, in the stand-in font: no
// shown label leaves the design area, no two shown labels of one screen overlap, each label's
// text fits the box the scene gives it, stands at least 10 px tall on the phone's screen, and no
// button lies across the frame of a window it does not stand in; no list, window or button of a
// screen leaves the design area, and the target lines' pieces end where their runs do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../../SampleData.h"
#include "romgen/SceneFileWriter.h"
#include "Tovix2dEx/creator/SceneFile_generated.h"
#include "Tovix2dEx/creator/CreatorReader.h"
#include "tovix2d/2d/FontFreeType.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/StringUtils.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/renderer/PngImage.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
namespace fb = creator::buffers;

constexpr float kDesignWidth = 750.0f;
constexpr float kDesignHeight = 1334.0f;
// Rounding of the layout tool: what a box may pass its bounds by.
constexpr float kSlack = 1.0f;
// The host's window (540 wide) shows the design area at this scale; a capital letter of the
// stand-in font is this part of its size, and stands at least kMinCapPixels tall to be read.
constexpr float kPixelsPerUnit = 540.0f / kDesignWidth;
constexpr float kCapHeight = 0.729f;
constexpr float kMinCapPixels = 10.0f;
// The frames of scene_looks.json that make a node a button and a window.
constexpr const char* kButtonFrame = "look_button.png";
constexpr const char* kWindowFrame = "look_window.png";
// The window look's edge (its inset): a button whose box crosses it lies over the frame.
constexpr float kWindowEdge = 11.0f;

struct Box {
  float left, bottom, right, top;
  bool overlaps(const Box& o) const {
    return left + kSlack < o.right && o.left + kSlack < right && bottom + kSlack < o.top && o.bottom + kSlack < top;
  }
};

struct ShownLabel {
  std::string path;
  std::string text;
  Box box;
};

struct Frame {
  float originX = 0, originY = 0;  // the node's bottom-left corner, design units
  float scaleX = 1, scaleY = 1;
  float width = 0, height = 0, anchorX = 0, anchorY = 0;
};

const fb::Node* nodeOf(const fb::NodeTree* tree) {
  switch (tree->object_type()) {
    case fb::NodeObject::Node: return tree->object_as_Node();
    case fb::NodeObject::Sprite: return tree->object_as_Sprite()->node();
    case fb::NodeObject::Label: return tree->object_as_Label()->node();
    case fb::NodeObject::Button: return tree->object_as_Button()->node();
    default: return nullptr;
  }
}

// A screen's first sized node covers the design area about its centre; any other file is a part that
// the code places inside a screen (a plate, a list row, a button set), where only its own
// labels' overlaps and fit are its own. An opaque backdrop says nothing of how the screen lays
// out its pieces, so it does not count.
bool isScreen(const fb::SceneFile* scene) {
  for (const fb::NodeTree* child : *scene->root()->children()) {
    const fb::Node* node = nodeOf(child);
    if (node == nullptr || node->position() == nullptr || node->contentSize() == nullptr) continue;
    if (node->name() != nullptr && node->name()->str() == "spr_backdrop") continue;
    return node->position()->x() == kDesignWidth / 2 && node->position()->y() == kDesignHeight / 2 &&
           node->contentSize()->width() >= kDesignWidth && node->contentSize()->height() >= kDesignHeight;
  }
  return false;
}

class Layout {
public:
  Layout(std::string file, bool screen) : m_file(std::move(file)), m_screen(screen) {}

  // Walks the tree: positions are from the parent's anchor point, as the scene reader places them.
  void walk(const fb::NodeTree* tree, const Frame* parent, const std::string& path, bool shown) {
    const fb::Node* node = nodeOf(tree);
    Frame f;
    std::string here = path;
    if (node != nullptr) {
      here += "/" + (node->name() != nullptr ? node->name()->str() : std::string("?"));
      shown = shown && (node->visible() || std::find(shownAnyway.begin(), shownAnyway.end(), here) != shownAnyway.end());
      const float px = node->position() != nullptr ? node->position()->x() : 0.0f;
      const float py = node->position() != nullptr ? node->position()->y() : 0.0f;
      f.width = node->contentSize() != nullptr ? node->contentSize()->width() : 0.0f;
      f.height = node->contentSize() != nullptr ? node->contentSize()->height() : 0.0f;
      f.anchorX = node->anchorPoint() != nullptr ? node->anchorPoint()->x() : 0.0f;
      f.anchorY = node->anchorPoint() != nullptr ? node->anchorPoint()->y() : 0.0f;
      float ax = px, ay = py, sx = 1, sy = 1;
      if (parent != nullptr) {
        ax = parent->originX + (parent->anchorX * parent->width + px) * parent->scaleX;
        ay = parent->originY + (parent->anchorY * parent->height + py) * parent->scaleY;
        sx = parent->scaleX;
        sy = parent->scaleY;
      }
      f.scaleX = sx * node->scaleX();
      f.scaleY = sy * node->scaleY();
      points.push_back({here, ax, ay, shown});
      if (tree->object_type() == fb::NodeObject::Label) label(tree->object_as_Label(), here, shown, ax, ay, f);
      f.originX = ax - f.anchorX * f.width * f.scaleX;
      f.originY = ay - f.anchorY * f.height * f.scaleY;
      if (f.width > 0.0f && f.height > 0.0f) {
        const Box box{f.originX, f.originY, f.originX + f.width * f.scaleX, f.originY + f.height * f.scaleY};
        nodes.push_back({here, std::string(), box});
        if (shown && tree->object_type() == fb::NodeObject::Sprite && tree->object_as_Sprite()->spriteFrameName() != nullptr) {
          const std::string frame = tree->object_as_Sprite()->spriteFrameName()->str();
          // A node's look is its first child named "look": the framed piece is the node.
          const std::string owner = node->name() != nullptr && node->name()->str() == "look" ? path : here;
          if (frame == kButtonFrame) buttons.push_back({owner, frame, box});
          if (frame == kWindowFrame) windows.push_back({owner, frame, box});
        }
        if (shown && node->name() != nullptr && node->name()->str().rfind("node_list_view", 0) == 0) {
          lists.push_back({here, std::string(), box});
        }
      }
    }
    for (const fb::NodeTree* child : *tree->children()) walk(child, node != nullptr ? &f : parent, here, shown);
  }

  std::vector<std::string> problems;
  std::vector<ShownLabel> labels;
  std::vector<ShownLabel> nodes;  // every sized node's box, design units
  std::vector<ShownLabel> buttons, windows;  // shown framed buttons and windows (text: the frame)
  std::vector<ShownLabel> lists;             // shown list views, which the code fills with rows
  std::vector<std::string> shownAnyway;  // paths of hidden nodes looked at as shown
  struct Point {
    std::string path;
    float x, y;  // the node's anchor point, design units
    bool shown;
  };
  std::vector<Point> points;  // every node's

private:
  // The label as the scene reader builds it, in the stand-in font; its drawn letters are
  // measured, so a box the engine does not apply shows as text outside it.
  void label(const fb::Label* l, const std::string& path, bool shown, float ax, float ay, Frame& f) {
    const std::string text = l->labelText()->str();
    // Hidden and empty labels too: the code shows them and fills them in.
    const float pixels = l->fontSize() * f.scaleY * kPixelsPerUnit * kCapHeight;
    if (l->fontSize() > 0.0f && pixels < kMinCapPixels - 0.05f) {
      char said[16];
      std::snprintf(said, sizeof said, "%.1f", pixels);
      problems.push_back(m_file + path + ": \"" + text + "\" stands " + said + " px tall on the phone's screen");
    }
    if (!shown || text.empty() || l->fontSize() <= 0.0f) return;
    std::shared_ptr<tovix2d::FontFreeType> font = tovix2d::FontFreeType::create(kFont, l->fontSize());
    ASSERT_NE(font, nullptr);
    std::u32string chars;
    ASSERT_TRUE(tovix2d::StringUtils::UTF8ToUTF32(text, chars)) << m_file << path;
    for (char32_t c : chars) {
      if (c != U'\n' && !font->hasGlyph(c)) problems.push_back(m_file + path + ": \"" + text + "\" has a letter the stand-in font lacks");
    }
    const tovix2d::RefPtr<tovix2d::Label> built = reader().createLabel(l);
    ASSERT_TRUE(built) << m_file << path;
    const tovix2d::Size size = built->getContentSize();
    float left = size.width, bottom = size.height, right = 0, top = 0;
    for (const auto& letter : built->getLetterInfos()) {
      if (!letter.visible || letter.character == U' ' || letter.character == U'\n') continue;
      left = std::min(left, letter.rect.getMinX());
      right = std::max(right, letter.rect.getMaxX());
      bottom = std::min(bottom, letter.rect.getMinY());
      top = std::max(top, letter.rect.getMaxY());
    }
    if (right < left) return;
    // From the label's own box (anchored where the scene puts it) to design units.
    const float x0 = ax - f.anchorX * size.width * f.scaleX, y0 = ay - f.anchorY * size.height * f.scaleY;
    Box ink{x0 + left * f.scaleX, y0 + bottom * f.scaleY, x0 + right * f.scaleX, y0 + top * f.scaleY};
    if (f.width > 0.0f && f.height > 0.0f) {
      const float boxLeft = ax - f.anchorX * f.width * f.scaleX, boxBottom = ay - f.anchorY * f.height * f.scaleY;
      const float boxRight = boxLeft + f.width * f.scaleX, boxTop = boxBottom + f.height * f.scaleY;
      if (ink.left < boxLeft - kSlack || ink.right > boxRight + kSlack) {
        problems.push_back(m_file + path + ": \"" + text + "\" is drawn " + std::to_string(static_cast<int>(ink.right - ink.left)) +
                           " wide from " + std::to_string(static_cast<int>(ink.left - boxLeft)) + " in a box of " +
                           std::to_string(static_cast<int>(f.width * f.scaleX)));
      }
      // A line may stand a little taller than a tight box.
      const float spill = (f.height * f.scaleY) / 4.0f + kSlack;
      if (ink.bottom < boxBottom - spill || ink.top > boxTop + spill) {
        problems.push_back(m_file + path + ": \"" + text + "\" is drawn " + std::to_string(static_cast<int>(ink.top - ink.bottom)) +
                           " high in a box of " + std::to_string(static_cast<int>(f.height * f.scaleY)));
      }
    }
    if (m_screen && (ink.left < -kSlack || ink.bottom < -kSlack || ink.right > kDesignWidth + kSlack || ink.top > kDesignHeight + kSlack)) {
      problems.push_back(m_file + path + ": \"" + text + "\" leaves the design area (" + std::to_string(static_cast<int>(ink.left)) +
                         "," + std::to_string(static_cast<int>(ink.bottom)) + " to " + std::to_string(static_cast<int>(ink.right)) +
                         "," + std::to_string(static_cast<int>(ink.top)) + ")");
    }
    labels.push_back({path, text, ink});
  }

  // A reader of no file builds labels from their tables; the game's font is the stand-in one.
  static creator::CreatorReader& reader() {
    struct Fonts {
      fs::path dir = corvane_test::makeTempFolder("layout-fonts");
      Fonts() {
        fs::create_directories(dir / "2D" / "font");
        fs::copy_file(kFont, dir / creator::CreatorReader::ttf_font_file, fs::copy_options::overwrite_existing);
        tovix2d::FileUtils::getInstance()->addSearchPath(dir.string());
      }
      ~Fonts() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
      }
    };
    static Fonts fonts;
    static creator::CreatorReader* made = new creator::CreatorReader();
    return *made;
  }

  static constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string m_file;
  bool m_screen;
};

// Button groups the code places on a window's frame whatever the file says: the message box puts
// its buttons' group on its window's lower edge (the window grows with its text), so the buttons
// hang across that edge by design; its close button sits on the window's upper right corner,
// over the end of the index line.
struct PlacedOnFrame {
  const char* group;
  const char* window;
};
constexpr PlacedOnFrame kPlacedOnFrame[] = {
    {"/kz_win_notice/node_root/node_button_set/", "/kz_win_notice/node_root/node_modal_help/spr_win_modal"},
    {"/kz_win_notice/node_root/node_button_set_02/", "/kz_win_notice/node_root/node_modal_help/spr_win_modal"},
    {"/kz_win_notice/node_root/btn_modal_close_01/", "/kz_win_notice/node_root/node_modal_help/spr_win_modal"},
    {"/kz_win_notice/node_root/btn_modal_close_01/", "/kz_win_notice/node_root/node_modal_index"},
};

bool placedOnFrame(const std::string& button, const std::string& window) {
  for (const PlacedOnFrame& p : kPlacedOnFrame) {
    if (button.compare(0, std::strlen(p.group), p.group) == 0 && window == p.window) return true;
  }
  return false;
}

// A shown button that lies across the frame of a window it does not stand in: its box meets the
// window's and is not inside the window's edge.
std::vector<std::string> buttonsOverFrames(const Layout& layout) {
  std::vector<std::string> found;
  for (const ShownLabel& b : layout.buttons) {
    for (const ShownLabel& w : layout.windows) {
      if (b.path.compare(0, w.path.size() + 1, w.path + "/") == 0 || w.path.compare(0, b.path.size() + 1, b.path + "/") == 0) continue;
      if (placedOnFrame(b.path, w.path)) continue;
      const Box inner{w.box.left + kWindowEdge, w.box.bottom + kWindowEdge, w.box.right - kWindowEdge, w.box.top - kWindowEdge};
      const bool inside = b.box.left + kSlack >= inner.left && b.box.right - kSlack <= inner.right && b.box.bottom + kSlack >= inner.bottom &&
                          b.box.top - kSlack <= inner.top;
      if (b.box.overlaps(w.box) && !inside) found.push_back("the button " + b.path + " lies over the frame of " + w.path);
    }
  }
  return found;
}

// A screen's shown window, button or list view that leaves the design area: a list's rows would
// stand off the screen's edge, cut, and a window's frame with them.
std::vector<std::string> piecesPastTheEdge(const Layout& layout, bool screen) {
  std::vector<std::string> found;
  if (!screen) return found;
  for (const auto* group : {&layout.windows, &layout.buttons, &layout.lists}) {
    for (const ShownLabel& p : *group) {
      if (p.box.left >= -kSlack && p.box.bottom >= -kSlack && p.box.right <= kDesignWidth + kSlack && p.box.top <= kDesignHeight + kSlack) {
        continue;
      }
      found.push_back(p.path + " leaves the design area (" + std::to_string(static_cast<int>(p.box.left)) + "," +
                      std::to_string(static_cast<int>(p.box.bottom)) + " to " + std::to_string(static_cast<int>(p.box.right)) + "," +
                      std::to_string(static_cast<int>(p.box.top)) + ")");
    }
  }
  return found;
}

TEST(SceneLayoutTest, EverySampleSceneKeepsItsLabelsInsideApartAndInTheirBoxes) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-scene-layout-", {"scenes"}, &out));
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(out / "2D" / "scene")) {
    if (e.is_regular_file() && e.path().extension() == ".ccreator") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  EXPECT_GT(files.size(), 200u);
  std::vector<std::string> problems;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    flatbuffers::Verifier verifier(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(fb::VerifySceneFileBuffer(verifier)) << file;
    const fb::SceneFile* scene = fb::GetSceneFile(bytes.data());
    Layout layout(fs::relative(file, out).string(), isScreen(scene));
    layout.walk(scene->root(), nullptr, "", true);
    problems.insert(problems.end(), layout.problems.begin(), layout.problems.end());
    for (std::size_t i = 0; i < layout.labels.size(); ++i) {
      for (std::size_t j = i + 1; j < layout.labels.size(); ++j) {
        if (!layout.labels[i].box.overlaps(layout.labels[j].box)) continue;
        problems.push_back(fs::relative(file, out).string() + ": \"" + layout.labels[i].text + "\" (" + layout.labels[i].path +
                           ") overlaps \"" + layout.labels[j].text + "\" (" + layout.labels[j].path + ")");
      }
    }
    for (const std::string& p : buttonsOverFrames(layout)) problems.push_back(fs::relative(file, out).string() + ": " + p);
    for (const std::string& p : piecesPastTheEdge(layout, isScreen(scene))) problems.push_back(fs::relative(file, out).string() + ": " + p);
  }
  std::ostringstream all;
  for (const std::string& p : problems) all << "\n  " << p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " layout problems:" << all.str();
  fs::remove_all(out);
}

// The check measures what the engine draws: a long text wraps or shrinks into its box and
// passes (a clamped one shows only the letters inside); in a box it neither wraps nor shrinks
// into, it runs out and is reported.
TEST(SceneLayoutTest, TheCheckMeasuresTheDrawnTextOfABoxedLabel) {
  const std::string text = "Four legs and a tail: quick on its feet and hard to pin down.";
  struct Case {
    const char* fields;
    bool fits;
  };
  for (const Case& c : {Case{"enableWrap: true", true}, Case{"overflow: 2", true}, Case{"overflow: 2, enableWrap: true", true},
                        Case{"overflow: 1", true}, Case{"", false}}) {
    const std::string json =
        "{ version: \"test-1\", root: { object_type: \"Node\", object: { name: \"root\" }, children: [ { object_type: "
        "\"Label\", object: { node: { name: \"lab\", position: { x: 375, y: 600 }, contentSize: { width: 300, height: "
        "120 }, anchorPoint: { x: 0.5, y: 0.5 } }, labelText: \"" +
        text + "\", fontSize: 24, fontType: 2, horizontalAlignment: 1, verticalAlignment: 1" +
        (*c.fields != '\0' ? std::string(", ") + c.fields : std::string()) + " }, children: [] } ] } }";
    const std::vector<unsigned char> bytes = romgen::SceneFileWriter::fromJson(json, "test");
    const fb::SceneFile* scene = fb::GetSceneFile(bytes.data());
    Layout layout("test", true);
    layout.walk(scene->root(), nullptr, "", true);
    EXPECT_EQ(layout.problems.empty(), c.fits) << c.fields << ": " << (layout.problems.empty() ? "" : layout.problems[0]);
  }
}

// The two rules every scene is held to, on small scenes: a label stands at least 10 px tall on the
// phone's screen, its node's scale counted; a button lies inside or outside a window it does not
// stand in, never across its frame.
TEST(SceneLayoutTest, TheCheckFindsSmallTextAndButtonsAcrossAFrame) {
  // A window as the data builder dresses it: its look is its first child, filling it.
  const std::string window =
      "{ object_type: \"Node\", object: { name: \"node_win\", position: { x: 375, y: 600 }, contentSize: { width: 400, height: "
      "300 }, anchorPoint: { x: 0.5, y: 0.5 } }, children: [ { object_type: \"Sprite\", object: { node: { name: \"look\", "
      "contentSize: { width: 400, height: 300 }, anchorPoint: { x: 0.5, y: 0.5 } }, spriteFrameName: \"look_window.png\" }, "
      "children: [] }, ";
  auto button = [](int x, int y) {
    return "{ object_type: \"Sprite\", object: { node: { name: \"spr_btn\", position: { x: " + std::to_string(x) + ", y: " +
           std::to_string(y) + " }, contentSize: { width: 100, height: 60 }, anchorPoint: { x: 0.5, y: 0.5 } }, spriteFrameName: "
           "\"look_button.png\" }, children: [] }";
  };
  auto label = [](int size, float scale) {
    return "{ object_type: \"Node\", object: { name: \"holder\", position: { x: 375, y: 1000 }, scaleX: " + std::to_string(scale) +
           ", scaleY: " + std::to_string(scale) + " }, children: [ { object_type: \"Label\", object: { node: { name: \"lab\", "
           "anchorPoint: { x: 0.5, y: 0.5 } }, labelText: \"Gold\", fontSize: " + std::to_string(size) +
           ", fontType: 2 }, children: [] } ] }";
  };
  struct Case {
    const char* what;
    std::string children;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"a label of size 20", label(20, 1.0f), true},
      {"a label of size 18", label(18, 1.0f), false},
      {"a label of size 36 at half scale", label(36, 0.5f), false},
      {"a label of size 10 at double scale", label(10, 2.0f), true},
      {"a button inside a window", window + "] }, " + button(375, 600), true},
      {"a button away from a window", window + "] }, " + button(375, 900), true},
      {"a button across a window's edge", window + "] }, " + button(375, 750), false},
      {"a button across a window's corner", window + "] }, " + button(575, 750), false},
      {"a button on the edge of its own window", window + button(0, 150) + "] }", true},
  };
  for (const Case& c : cases) {
    const std::string json = "{ version: \"test-1\", root: { object_type: \"Node\", object: { name: \"root\" }, children: [ " +
                             c.children + " ] } }";
    const std::vector<unsigned char> bytes = romgen::SceneFileWriter::fromJson(json, "test");
    Layout layout("test", true);
    layout.walk(fb::GetSceneFile(bytes.data())->root(), nullptr, "", true);
    std::vector<std::string> problems = layout.problems;
    for (const std::string& p : buttonsOverFrames(layout)) problems.push_back(p);
    EXPECT_EQ(problems.empty(), c.fits) << c.what << ": " << (problems.empty() ? "" : problems[0]);
  }
}

// A screen's list view, window or button stands inside the design area: positions are from the
// parent's anchor point, so a list placed as from its window's corner runs off the right edge.
TEST(SceneLayoutTest, TheCheckFindsListsAndWindowsPastTheScreensEdge) {
  auto holder = [](const std::string& inside) {
    return "{ object_type: \"Node\", object: { name: \"node_win\", position: { x: 375, y: 700 }, contentSize: { width: 700, height: "
           "500 }, anchorPoint: { x: 0.5, y: 0.5 } }, children: [ " + inside + " ] }";
  };
  auto list = [](int x, int y) {
    return "{ object_type: \"Node\", object: { name: \"node_list_view\", position: { x: " + std::to_string(x) + ", y: " +
           std::to_string(y) + " }, contentSize: { width: 680, height: 480 } }, children: [] }";
  };
  auto framed = [](const char* frame, int x, int w) {
    return std::string("{ object_type: \"Sprite\", object: { node: { name: \"spr_piece\", position: { x: ") + std::to_string(x) +
           ", y: 300 }, contentSize: { width: " + std::to_string(w) + ", height: 80 }, anchorPoint: { x: 0.5, y: 0.5 } }, "
           "spriteFrameName: \"" + frame + "\" }, children: [] }";
  };
  struct Case {
    const char* what;
    std::string children;
    bool screen;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"a list from its window's centre", holder(list(-340, -240)), true, true},
      {"a list placed as from its window's corner", holder(list(10, 10)), true, false},
      {"a list below the screen", holder(list(-340, -740)), true, false},
      {"a list hidden", "{ object_type: \"Node\", object: { name: \"node_win\", position: { x: 375, y: 700 }, contentSize: { width: 700, "
                         "height: 500 }, anchorPoint: { x: 0.5, y: 0.5 }, visible: false }, children: [ " + list(10, 10) + " ] }",
       true, true},
      {"a part's list, placed by the code", holder(list(10, 10)), false, true},
      {"a window inside", framed(kWindowFrame, 375, 700), true, true},
      {"a window across the right edge", framed(kWindowFrame, 600, 400), true, false},
      {"a button across the left edge", framed(kButtonFrame, 40, 160), true, false},
  };
  for (const Case& c : cases) {
    const std::string json = "{ version: \"test-1\", root: { object_type: \"Node\", object: { name: \"root\" }, children: [ " +
                             c.children + " ] } }";
    const std::vector<unsigned char> bytes = romgen::SceneFileWriter::fromJson(json, "test");
    Layout layout("test", c.screen);
    layout.walk(fb::GetSceneFile(bytes.data())->root(), nullptr, "", true);
    const std::vector<std::string> found = piecesPastTheEdge(layout, c.screen);
    EXPECT_EQ(found.empty(), c.fits) << c.what << ": " << (found.empty() ? "" : found[0]);
  }
}

// The battle menus' target lines: a straight piece of a run of up to 32 units is its picture
// stretched by the run over 13.5 units, so a picture of another length along its run draws the
// piece past its run's end, over the panel's border and the 3D view beside it, or leaves gaps.
constexpr float kLineStretchUnit = 13.5f;
constexpr float kLongestPiece = 32.0f;

// How far the longest piece is drawn past (or short of) its run, for a picture that long.
float pieceOvershoot(int pictureLength) { return kLongestPiece * static_cast<float>(pictureLength) / kLineStretchUnit - kLongestPiece; }
bool pieceEndsWithItsRun(int pictureLength) { return std::abs(pieceOvershoot(pictureLength)) <= 2.5f; }

TEST(SceneLayoutTest, TheTargetLinePiecesEndWhereTheirRunDoes) {
  struct Case {
    int length;
    bool fits;
  };
  for (const Case& c : {Case{14, true}, Case{13, true}, Case{32, false}, Case{8, false}, Case{20, false}}) {
    EXPECT_EQ(pieceEndsWithItsRun(c.length), c.fits) << "a picture " << c.length << " long draws " << pieceOvershoot(c.length) << " past";
  }
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-line-pieces-", {"textures"}, &out));
  struct Piece {
    const char* file;
    bool vertical;  // stretched along its height, else its width
  };
  for (const Piece& p : {Piece{"icon_bt_arrow_i01.png", true}, Piece{"icon_bt_arrow_i02.png", false}}) {
    tovix2d::Image image;
    std::string error;
    ASSERT_TRUE(tovix2d::PngImage::readFile((out / "2D" / "textures" / p.file).string(), false, image, &error)) << p.file << ": " << error;
    const int length = p.vertical ? image.height : image.width;
    EXPECT_TRUE(pieceEndsWithItsRun(length)) << p.file << " is " << length << " long: its longest piece is drawn "
                                             << pieceOvershoot(length) << " units past its run";
  }
  fs::remove_all(out);
}

// The menus' header centres its title in a band of this width (a longer one shrinks into it);
// the field display's clock and battery, which show through the menus, keep right of it.
constexpr float kHeaderTitleWidth = 300.0f;
constexpr float kTitleGap = 10.0f;

const fb::NodeTree* childNamed(const fb::NodeTree* tree, const char* name) {
  for (const fb::NodeTree* child : *tree->children()) {
    const fb::Node* node = nodeOf(child);
    if (node != nullptr && node->name() != nullptr && node->name()->str() == name) return child;
  }
  return nullptr;
}

TEST(SceneLayoutTest, TheFieldClockAndBatteryKeepClearOfTheMenuTitles) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-status-layout-", {"scenes"}, &out));
  std::ifstream in(out / "2D" / "scene" / "field_top" / "kz_menu_top.ccreator", std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  const fb::SceneFile* scene = fb::GetSceneFile(bytes.data());
  const fb::NodeTree* root = childNamed(scene->root(), "node_root");
  ASSERT_NE(root, nullptr);
  const fb::Node* area = nodeOf(root);
  // The root covers the design area about its centre: its children stand about that centre.
  ASSERT_FLOAT_EQ(area->position()->x(), kDesignWidth / 2);
  for (const char* name : {"node_clock", "node_battery"}) {
    const fb::NodeTree* tree = childNamed(root, name);
    ASSERT_NE(tree, nullptr) << name;
    const fb::Node* node = nodeOf(tree);
    const float left = kDesignWidth / 2 + node->position()->x() - node->anchorPoint()->x() * node->contentSize()->width();
    const float right = left + node->contentSize()->width();
    EXPECT_GE(left, (kDesignWidth + kHeaderTitleWidth) / 2 + kTitleGap) << name << " reaches into the titles' band";
    EXPECT_LE(right, kDesignWidth) << name << " leaves the screen";
  }
  fs::remove_all(out);
}

const fb::NodeTree* findNamed(const fb::NodeTree* tree, const std::string& name) {
  const fb::Node* node = nodeOf(tree);
  if (node != nullptr && node->name() != nullptr && node->name()->str() == name) return tree;
  for (const fb::NodeTree* child : *tree->children()) {
    if (const fb::NodeTree* found = findNamed(child, name)) return found;
  }
  return nullptr;
}

std::vector<char> readScene(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The root menu's party window puts four monster panels side by side at its containers'
// spacing: each panel fits its share, and its numbers have captions. The menu's first drawn
// piece is an opaque backdrop over the whole design area, so that the field display's
// buttons and toggles beneath do not show through.
TEST(SceneLayoutTest, TheRootMenuShowsItsPanelsApartCaptionedAndOverAnOpaqueBackdrop) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-root-menu-layout-", {"scenes"}, &out));
  const std::vector<char> menuBytes = readScene(out / "2D" / "scene" / "field_menu" / "kz_menu_field.ccreator");
  const std::vector<char> panelBytes = readScene(out / "2D" / "scene" / "field_menu" / "kz_window_monster_status.ccreator");
  ASSERT_FALSE(menuBytes.empty());
  ASSERT_FALSE(panelBytes.empty());
  const fb::SceneFile* menu = fb::GetSceneFile(menuBytes.data());
  const fb::SceneFile* panel = fb::GetSceneFile(panelBytes.data());

  const fb::NodeTree* first = findNamed(menu->root(), "node_monster_status01");
  const fb::NodeTree* second = findNamed(menu->root(), "node_monster_status02");
  const fb::NodeTree* window = findNamed(menu->root(), "node_window");
  const fb::NodeTree* back = findNamed(panel->root(), "spr_back_plate");
  ASSERT_TRUE(first != nullptr && second != nullptr && window != nullptr && back != nullptr);
  const float spacing = nodeOf(second)->position()->x() - nodeOf(first)->position()->x();
  EXPECT_LE(nodeOf(back)->contentSize()->width(), spacing) << "neighbouring panels overlap";
  EXPECT_LE(nodeOf(back)->contentSize()->height(), nodeOf(window)->contentSize()->height()) << "a panel leaves the window";
  for (const char* caption : {"lab_level", "lab_hp", "lab_mp", "lab_next_level"}) {
    const fb::NodeTree* tree = findNamed(panel->root(), caption);
    ASSERT_NE(tree, nullptr) << caption;
    ASSERT_EQ(tree->object_type(), fb::NodeObject::Label) << caption;
    EXPECT_FALSE(tree->object_as_Label()->labelText()->str().empty()) << caption << " has no text";
    EXPECT_TRUE(nodeOf(tree)->visible()) << caption;
  }

  // In a key world the information slot shows the key's detail page at the height the menu
  // gives it; the page fills it, and the button that switches it with the party, captioned
  // both ways, stays below it.
  {
    constexpr float kInformationHeight = 450.0f;
    const std::vector<char> pageBytes = readScene(out / "2D" / "scene" / "door" / "kz_win_details_01.ccreator");
    ASSERT_FALSE(pageBytes.empty());
    const fb::Node* page = nodeOf(findNamed(fb::GetSceneFile(pageBytes.data())->root(), "node_win_detail"));
    const fb::NodeTree* slotTree = findNamed(menu->root(), "node_win_information");
    const fb::NodeTree* setTree = findNamed(menu->root(), "node_button_set");
    ASSERT_TRUE(page != nullptr && slotTree != nullptr && setTree != nullptr);
    const fb::Node* slot = nodeOf(slotTree);
    const fb::Node* set = nodeOf(setTree);
    EXPECT_EQ(slot->contentSize()->width(), page->contentSize()->width()) << "the key page does not fill its slot";
    const float slotBottom = slot->position()->y() - slot->anchorPoint()->y() * kInformationHeight;
    const float setTop = set->position()->y() + (1 - set->anchorPoint()->y()) * set->contentSize()->height();
    EXPECT_LE(setTop, slotBottom) << "the switch button lies on the key information";
    for (const char* face : {"spr_txt_member", "spr_txt_information"}) {
      const fb::NodeTree* tree = findNamed(setTree, face);
      ASSERT_NE(tree, nullptr) << face;
      const fb::NodeTree* caption = findNamed(tree, "lab_txt");
      ASSERT_NE(caption, nullptr) << face << " has no caption";
      EXPECT_FALSE(caption->object_as_Label()->labelText()->str().empty()) << face;
    }
  }

  const fb::NodeTree* root = childNamed(menu->root(), "node_root");
  ASSERT_NE(root, nullptr);
  ASSERT_GT(root->children()->size(), 0u);
  const fb::NodeTree* backdrop = root->children()->Get(0);
  ASSERT_EQ(backdrop->object_type(), fb::NodeObject::Sprite) << "the root menu's first piece is no backdrop";
  const fb::Sprite* sprite = backdrop->object_as_Sprite();
  ASSERT_NE(sprite->spriteFrameName(), nullptr);
  const fb::Node* node = sprite->node();
  EXPECT_TRUE(node->visible());
  EXPECT_EQ(node->opacity(), 255);
  // The root stands at the design area's centre, and its children about that centre.
  const float x = node->position() != nullptr ? node->position()->x() : 0.0f;
  const float y = node->position() != nullptr ? node->position()->y() : 0.0f;
  const float ax = node->anchorPoint() != nullptr ? node->anchorPoint()->x() : 0.0f;
  const float ay = node->anchorPoint() != nullptr ? node->anchorPoint()->y() : 0.0f;
  const float w = node->contentSize()->width(), h = node->contentSize()->height();
  EXPECT_LE(x - ax * w, -kDesignWidth / 2);
  EXPECT_GE(x + (1 - ax) * w, kDesignWidth / 2);
  EXPECT_LE(y - ay * h, -kDesignHeight / 2);
  EXPECT_GE(y + (1 - ay) * h, kDesignHeight / 2);
  fs::remove_all(out);
}

// Every screen the root menu opens (and the monster status it shows from its party, and the
// encyclopedia's monster grid and pages) hides the root menu, and the breeder's, the altar's, the
// key door's and the masters' screens stand in place of the field, but the field display stays
// beneath them: the screen's first drawn piece is an opaque backdrop over the whole design area,
// so that the display's buttons, toggles and stick do not show through. A holder named
// "node_root" is placed at the design area's centre; a screen without one (or with its holder
// at the corner) lays its pieces out from the area's lower left corner. The slot that takes the
// screen's title bar stands at the area's lower left corner, since the title bar's scene places
// itself on the screen; anywhere else the title lands off the screen.
TEST(SceneLayoutTest, TheRootMenusScreensDrawOverAnOpaqueBackdropUnderTheirTitles) {
  struct Screen {
    const char* file;
    bool centred;        // the backdrop's holder is the screen's "node_root"
    const char* header;  // the title bar's slot, or null
  };
  const Screen screens[] = {
      {"common/kz_menu_item_command.ccreator", false, "node_header"},                // items
      {"field_monster_select/kz_menu_monster_select.ccreator", true, "node_header"},  // whose techniques, skills, equipment
      {"monster_skill/kz_menu_monster_skill.ccreator", false, nullptr},               // techniques
      {"field_strategy/kz_menu_strategy_top.ccreator", false, "node_header"},         // tactics
      {"configuration/kz_menu_configuration.ccreator", true, "prefab_header"},        // settings
      {"library/kz_library_win_common.ccreator", true, "prefab_header"},              // library
      {"save/kz_menu_save.ccreator", true, "node_header"},                            // save
      {"battle_menu/kz_window_status.ccreator", true, "node_header"},                 // the party's monster status
      {"player_skill/kz_menu_player_skill.ccreator", true, nullptr},                  // player skills
      {"network/kz_menu_communication_02.ccreator", true, "header"},                  // communication
      {"mix/kz_menu_breed.ccreator", true, nullptr},                                  // the breeding's parents' choice
      {"mix/kz_menu_skill_receive.ccreator", false, nullptr},                         // the breeding's skill inheritance
      {"mix/kz_menu_mix_check.ccreator", true, "node_common_header"},                 // the breeding's last check
      {"mix/kz_menu_mix.ccreator", false, "node_header"},                             // the breeder's choices
      {"network/kz_menu_egg_set.ccreator", true, "prefab_header"},                    // the altar's egg choice
      {"door/kz_menu_top_key.ccreator", true, "node_header"},                         // the key door
      {"door/kz_menu_select_play.ccreator", true, nullptr},                           // the key's play choice
      {"network/kz_menu_top_master.ccreator", true, "prefab_header"},                 // the masters' hub
      {"network/kz_menu_visit.ccreator", true, "prefab_header"},                      // the masters met
      {"network/kz_menu_profile_master.ccreator", true, "prefab_header"},             // another master's profile
      {"network/kz_menu_myprofile_setting.ccreator", false, "prefab_header"},         // the own master's profile
      {"network/kz_menu_looks_setting.ccreator", true, "prefab_header"},              // the own master's looks
      {"network/kz_menu_key_setting.ccreator", true, nullptr},                        // the own master's key
      {"network/kz_menu_invite_master.ccreator", false, "prefab_header"},             // a master invited by player ID
      {"library/kz_menu_monster.ccreator", true, "prefab_header"},                    // the encyclopedia's monster grid
      {"library/kz_menu_pager.ccreator", true, nullptr},                              // a monster's page, skills, traits
      {"common/kz_menu_top.ccreator", true, "prefab_header"},                         // the travel tips' genres
      {"field_skill/kz_menu_skill.ccreator", false, "node_header"},                   // skill points, also after a battle
      {"traveling_knowledge/kz_menu_traveling_knowledge.ccreator", true, "prefab_header"},  // a genre's tips
  };
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-screen-backdrops-", {"scenes"}, &out));
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.file);
    const std::vector<char> bytes = readScene(out / "2D" / "scene" / screen.file);
    ASSERT_FALSE(bytes.empty());
    const fb::SceneFile* scene = fb::GetSceneFile(bytes.data());
    const fb::NodeTree* holder = screen.centred ? childNamed(scene->root(), "node_root") : scene->root();
    ASSERT_NE(holder, nullptr) << "no node_root";
    ASSERT_GT(holder->children()->size(), 0u);
    const fb::NodeTree* backdrop = holder->children()->Get(0);
    ASSERT_EQ(backdrop->object_type(), fb::NodeObject::Sprite) << "the screen's first piece is no backdrop";
    const fb::Sprite* sprite = backdrop->object_as_Sprite();
    ASSERT_NE(sprite->spriteFrameName(), nullptr);
    const fb::Node* node = sprite->node();
    EXPECT_TRUE(node->visible());
    EXPECT_EQ(node->opacity(), 255);
    const float cx = screen.centred ? 0.0f : kDesignWidth / 2, cy = screen.centred ? 0.0f : kDesignHeight / 2;
    const float x = node->position() != nullptr ? node->position()->x() : 0.0f;
    const float y = node->position() != nullptr ? node->position()->y() : 0.0f;
    const float ax = node->anchorPoint() != nullptr ? node->anchorPoint()->x() : 0.0f;
    const float ay = node->anchorPoint() != nullptr ? node->anchorPoint()->y() : 0.0f;
    ASSERT_NE(node->contentSize(), nullptr);
    const float w = node->contentSize()->width(), h = node->contentSize()->height();
    EXPECT_LE(x - ax * w, cx - kDesignWidth / 2);
    EXPECT_GE(x + (1 - ax) * w, cx + kDesignWidth / 2);
    EXPECT_LE(y - ay * h, cy - kDesignHeight / 2);
    EXPECT_GE(y + (1 - ay) * h, cy + kDesignHeight / 2);

    if (screen.header == nullptr) continue;
    // The slot may stand in the holder's own "node_root", whose corner is then the slot's origin.
    float ox = 0.0f, oy = 0.0f;
    const fb::NodeTree* slot = childNamed(holder, screen.header);
    const fb::NodeTree* inner = slot == nullptr ? childNamed(holder, "node_root") : nullptr;
    if (inner != nullptr) {
      const fb::Node* n = nodeOf(inner);
      ASSERT_NE(n->contentSize(), nullptr);
      ox = (n->position() != nullptr ? n->position()->x() : 0.0f) -
           (n->anchorPoint() != nullptr ? n->anchorPoint()->x() : 0.0f) * n->contentSize()->width();
      oy = (n->position() != nullptr ? n->position()->y() : 0.0f) -
           (n->anchorPoint() != nullptr ? n->anchorPoint()->y() : 0.0f) * n->contentSize()->height();
      slot = childNamed(inner, screen.header);
    }
    ASSERT_NE(slot, nullptr) << "no " << screen.header;
    const fb::Node* header = nodeOf(slot);
    const float hx = ox + (header->position() != nullptr ? header->position()->x() : 0.0f);
    const float hy = oy + (header->position() != nullptr ? header->position()->y() : 0.0f);
    const float hw = header->contentSize() != nullptr ? header->contentSize()->width() : 0.0f;
    const float hh = header->contentSize() != nullptr ? header->contentSize()->height() : 0.0f;
    const float hax = header->anchorPoint() != nullptr ? header->anchorPoint()->x() : 0.0f;
    const float hay = header->anchorPoint() != nullptr ? header->anchorPoint()->y() : 0.0f;
    // The slot's own lower left corner is where the title bar's scene is put.
    EXPECT_EQ(hx - hax * hw, cx - kDesignWidth / 2) << screen.header << " is not at the corner";
    EXPECT_EQ(hy - hay * hh, cy - kDesignHeight / 2) << screen.header << " is not at the corner";
  }
  fs::remove_all(out);
}

// The key door and its play choice: the sort button, the key list, the detail frame and the use
// button stand apart one above the other; the frame is as wide as the detail pages that fill
// it, so a page's window is the frame itself; a key row's selection plate lies beneath its
// texts; the pager's buttons say which way they turn; the explanation has the page's width to
// wrap in and keeps clear of the pager.
TEST(SceneLayoutTest, TheKeyDoorsPiecesStandApartAndItsDetailPagesFillTheirFrame) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-key-door-layout-", {"scenes"}, &out));
  auto boxes = [&out](const char* file) {
    const std::vector<char> bytes = readScene(out / "2D" / "scene" / file);
    EXPECT_FALSE(bytes.empty()) << file;
    Layout layout(file, true);
    if (!bytes.empty()) layout.walk(fb::GetSceneFile(bytes.data())->root(), nullptr, "", true);
    return layout.nodes;
  };
  auto find = [](const std::vector<ShownLabel>& nodes, const std::string& tail) -> const Box* {
    for (const ShownLabel& n : nodes) {
      if (n.path.size() >= tail.size() && n.path.compare(n.path.size() - tail.size(), std::string::npos, tail) == 0) return &n.box;
    }
    return nullptr;
  };
  const std::vector<ShownLabel> page = boxes("door/kz_win_details_01.ccreator");
  const Box* pageWindow = find(page, "/kz_win_details_01/node_win_detail");
  ASSERT_NE(pageWindow, nullptr);

  const std::vector<ShownLabel> door = boxes("door/kz_menu_top_key.ccreator");
  const char* column[] = {"/node_root/node_btn_sort", "/node_root/node_list_view", "/node_root/node_win_detail", "/node_root/node_btn_used"};
  const Box* above = nullptr;
  for (const char* piece : column) {
    SCOPED_TRACE(piece);
    const Box* box = find(door, piece);
    ASSERT_NE(box, nullptr);
    if (above != nullptr) {
      EXPECT_LE(box->top, above->bottom + kSlack) << "reaches into the piece above";
    }
    above = box;
  }
  for (const auto& [file, frame] : {std::pair<const char*, const char*>{"door/kz_menu_top_key.ccreator", "/node_root/node_win_detail"},
                                    {"door/kz_menu_select_play.ccreator", "/node_root/node_win_detail"}}) {
    SCOPED_TRACE(file);
    const std::vector<ShownLabel> shown = boxes(file);
    const Box* box = find(shown, frame);
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->right - box->left, pageWindow->right - pageWindow->left) << "the pages do not fill the frame";
    EXPECT_FLOAT_EQ((box->left + box->right) / 2, kDesignWidth / 2) << "the frame is off the screen's middle";
  }

  const std::vector<char> rowBytes = readScene(out / "2D" / "scene" / "common" / "kz_list_1tap.ccreator");
  ASSERT_FALSE(rowBytes.empty());
  const fb::NodeTree* key = findNamed(fb::GetSceneFile(rowBytes.data())->root(), "node_key");
  ASSERT_NE(key, nullptr);
  ASSERT_GT(key->children()->size(), 0u);
  const fb::Node* first = nodeOf(key->children()->Get(0));
  ASSERT_NE(first->name(), nullptr);
  EXPECT_EQ(first->name()->str(), "spr_list_select") << "the selection plate covers the key row's texts";

  const std::vector<char> pagerBytes = readScene(out / "2D" / "scene" / "door" / "kz_win_details_03.ccreator");
  ASSERT_FALSE(pagerBytes.empty());
  const fb::NodeTree* pagerRoot = fb::GetSceneFile(pagerBytes.data())->root();
  for (const char* button : {"node_btn_pager_l", "node_btn_pager_r"}) {
    const fb::NodeTree* tree = findNamed(pagerRoot, button);
    ASSERT_NE(tree, nullptr) << button;
    const fb::NodeTree* caption = findNamed(tree, "lab_arrow");
    ASSERT_NE(caption, nullptr) << button << " has no caption";
    EXPECT_FALSE(caption->object_as_Label()->labelText()->str().empty()) << button;
  }

  const std::vector<char> pageBytes = readScene(out / "2D" / "scene" / "door" / "kz_win_details_01.ccreator");
  const fb::NodeTree* text = findNamed(fb::GetSceneFile(pageBytes.data())->root(), "lab_txt");
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->object_type(), fb::NodeObject::Label);
  const fb::Label* label = text->object_as_Label();
  EXPECT_TRUE(label->enableWrap());
  EXPECT_NE(label->overflow(), 0) << "without an overflow the reader gives the label no width";
  const fb::Node* node = label->node();
  ASSERT_NE(node->contentSize(), nullptr);
  const float left = pageWindow->left + (pageWindow->right - pageWindow->left) / 2 + node->position()->x();
  EXPECT_GT(node->contentSize()->width(), 0.0f);
  EXPECT_LE(left + node->contentSize()->width(), pageWindow->right - (left - pageWindow->left) + kSlack)
      << "the explanation's right margin is narrower than its left";
  const Box* pager = find(page, "/node_win_detail/node_pager");
  ASSERT_NE(pager, nullptr);
  // Two lines of the explanation stay above the pager.
  const float lineHeight = label->fontSize() * 1.2f;
  const float y = pageWindow->bottom + (pageWindow->top - pageWindow->bottom) / 2 + node->position()->y();
  EXPECT_GE(y - lineHeight * 1.5f, pager->top - kSlack) << "a second line of the explanation runs into the pager";
  fs::remove_all(out);
}

bool endsWith(const std::string& path, const std::string& tail) {
  return path.size() > tail.size() && path.compare(path.size() - tail.size() - 1, std::string::npos, "/" + tail) == 0;
}

// A number or a row of pictures that the code fills in says nothing by itself: each has a shown
// caption in its own file, on its row to its left, or over the box it stands in. A button the code
// names (the sort order) or that only moves a page carries its text inside its box.
TEST(SceneLayoutTest, FilledInValuesStandBesideTheirCaptions) {
  enum Where { Beside, Over, Inside };
  struct Case {
    const char* file;
    const char* value;    // the filled-in node (path tail)
    const char* caption;  // the caption's label (path tail)
    Where where;
  };
  const Case cases[] = {
      {"library/kz_win_monster_details01.ccreator", "lab_rank", "lab_rank_title", Beside},
      {"library/kz_win_monster_details01.ccreator", "lab_hp05", "lab_hp_title", Beside},
      {"library/kz_win_monster_details01.ccreator", "lab_mp05", "lab_mp_title", Beside},
      {"library/kz_win_monster_details01.ccreator", "lab_number_offense02", "lab_offense_title", Beside},
      {"library/kz_win_monster_details01.ccreator", "lab_number_defense02", "lab_defense_title", Beside},
      {"library/kz_win_monster_details01.ccreator", "lab_number_agility02", "lab_agility_title", Beside},
      {"library/kz_win_monster_details01.ccreator", "lab_number_intelligence02", "lab_intelligence_title", Beside},
      {"library/kz_win_monster_details01.ccreator", "node_weapon/spr_icon_weapon01", "node_weapon/lab_weapon_title", Beside},
      {"library/kz_win_monster_details01.ccreator", "node_skill/lab_number", "node_skill/lab_skill_title", Beside},
      {"library/kz_win_monster_details01.ccreator", "node_characteristic/node_list_characteristic_icon01", "lab_characteristic_title", Over},
      {"library/kz_win_monster_details02.ccreator", "node_seisokuti/lab_number", "node_seisokuti/lab_title", Beside},
      {"library/kz_win_monster_details02.ccreator", "node_item/lab_number", "node_item/lab_title", Beside},
      {"library/kz_win_monster_details02.ccreator", "node_item_rare/lab_number", "node_item_rare/lab_title", Beside},
      {"library/kz_win_monster_details02.ccreator", "node_parent", "node_parent/lab_title", Inside},
      {"common/kz_window_main_status.ccreator", "node_list_skill01", "lab_skill_title", Over},
      {"common/kz_window_main_status.ccreator", "node_list_skill01", "lab_skill_point_title", Over},
      {"common/kz_window_status.ccreator", "node_lab_level/lab_status03", "node_lab_level/lab_status01", Beside},
      {"common/kz_window_status.ccreator", "node_lab_hp/lab_status03", "node_lab_hp/lab_status01", Beside},
      {"common/kz_window_status.ccreator", "node_lab_mp/lab_status03", "node_lab_mp/lab_status01", Beside},
      {"common/kz_window_status.ccreator", "node_lab_offense/lab_status03", "node_lab_offense/lab_status01", Beside},
      {"common/kz_window_status.ccreator", "node_lab_defense/lab_status03", "node_lab_defense/lab_status01", Beside},
      {"common/kz_window_status.ccreator", "node_lab_agility/lab_status03", "node_lab_agility/lab_status01", Beside},
      {"common/kz_window_status.ccreator", "node_lab_intelligence/lab_status03", "node_lab_intelligence/lab_status01", Beside},
      {"common/kz_window_parameter.ccreator", "node_lab_skill/lab_status03", "node_lab_skill/lab_status01", Beside},
      {"common/kz_window_parameter.ccreator", "node_lab_next_level/lab_status03", "node_lab_next_level/lab_status01", Beside},
      {"common/kz_window_monster_status_mini.ccreator", "node_btn_pager_l", "node_btn_pager_l/lab_pager", Inside},
      {"common/kz_window_monster_status_mini.ccreator", "node_btn_pager_r", "node_btn_pager_r/lab_pager", Inside},
      {"library/kz_menu_pager.ccreator", "node_win_monster/spr_btn_pager_l", "node_win_monster/spr_btn_pager_l/node_btn_arrow/lab_arrow", Inside},
      {"library/kz_menu_pager.ccreator", "node_win_monster/spr_btn_pager_r", "node_win_monster/spr_btn_pager_r/node_btn_arrow/lab_arrow", Inside},
      {"save/kz_win_monster_status.ccreator", "lab_value_level", "lab_level_title", Beside},
      {"common/kz_win_numerical_input.ccreator", "node_lab_set01/lab_skill_point_before", "node_lab_set01/lab_before_title", Over},
      {"common/kz_win_numerical_input.ccreator", "node_lab_set01/lab_skill_point_after", "node_lab_set01/lab_after_title", Over},
      {"common/kz_win_numerical_input.ccreator", "node_numerical/lab_skill_point", "lab_skill_point/lab_amount_title", Over},
      {"common/kz_menu_item_command.ccreator", "node_btn_sort", "lab_sort_category", Inside},
      {"common/kz_win_2list_pnl.ccreator", "node_btn_sort", "lab_sort_category", Inside},
  };
  constexpr float kRow = 4.0f;     // how far a caption's middle may stand from its value's row
  constexpr float kReach = 60.0f;  // how far over its box a heading may stand
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-caption-layout-", {"scenes"}, &out));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.value);
    const std::vector<char> bytes = readScene(out / "2D" / "scene" / c.file);
    ASSERT_FALSE(bytes.empty());
    Layout layout(c.file, false);
    layout.walk(fb::GetSceneFile(bytes.data())->root(), nullptr, "", true);
    const Layout::Point* value = nullptr;
    const Layout::Point* at = nullptr;
    for (const Layout::Point& p : layout.points) {
      if (endsWith(p.path, c.value)) value = &p;
      if (endsWith(p.path, c.caption)) at = &p;
    }
    ASSERT_NE(value, nullptr) << "no value node";
    ASSERT_NE(at, nullptr) << "no caption " << c.caption;
    EXPECT_TRUE(value->shown && at->shown);
    if (c.where == Inside) {
      const ShownLabel* box = nullptr;
      for (const ShownLabel& n : layout.nodes) {
        if (n.path == value->path) box = &n;
      }
      ASSERT_NE(box, nullptr) << "the value has no box";
      EXPECT_TRUE(at->x >= box->box.left && at->x <= box->box.right && at->y >= box->box.bottom && at->y <= box->box.top)
          << c.caption << " stands outside its button";
      continue;
    }
    const ShownLabel* caption = nullptr;
    for (const ShownLabel& l : layout.labels) {
      if (l.path == at->path) caption = &l;
    }
    ASSERT_NE(caption, nullptr) << c.caption << " shows no text";
    if (c.where == Beside) {
      EXPECT_NEAR((caption->box.bottom + caption->box.top) / 2, value->y, kRow) << c.caption << " is off its value's row";
      EXPECT_LT(caption->box.right, value->x) << c.caption << " does not stand left of its value";
    } else {
      // A value without a box of its own (a text-sized number) is looked at from its middle.
      Box box{value->x, value->y, value->x, value->y};
      for (const ShownLabel& n : layout.nodes) {
        if (n.path == value->path) box = n.box;
      }
      EXPECT_TRUE(at->x >= box.left - kRow && at->x <= box.right + kRow) << c.caption << " is not over its value";
      EXPECT_GE(caption->box.bottom, box.top - kSlack) << c.caption << " reaches into its value";
      EXPECT_LE(caption->box.bottom, box.top + kReach) << c.caption << " stands far over its value";
    }
  }
  fs::remove_all(out);
}

// The save panel's card adds the monster's plate at its slot's corner, and the plate stands about
// its own middle: the slot has no size, so that its corner is the card's middle over the name, and
// the plate keeps clear of the name and level beneath.
TEST(SceneLayoutTest, TheSaveCardsPlateStandsOverTheName) {
  constexpr float kHalfPlate = 40.0f;
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-save-card-layout-", {"scenes"}, &out));
  const std::vector<char> bytes = readScene(out / "2D" / "scene" / "save" / "kz_win_monster_status.ccreator");
  ASSERT_FALSE(bytes.empty());
  const fb::NodeTree* root = fb::GetSceneFile(bytes.data())->root();
  const fb::NodeTree* slot = findNamed(root, "node_monster_plate");
  const fb::NodeTree* name = findNamed(root, "lab_name");
  ASSERT_TRUE(slot != nullptr && name != nullptr);
  const fb::Node* s = nodeOf(slot);
  const fb::Node* n = nodeOf(name);
  ASSERT_TRUE(s->position() != nullptr && n->position() != nullptr);
  EXPECT_TRUE(s->contentSize() == nullptr || (s->contentSize()->width() == 0 && s->contentSize()->height() == 0))
      << "the plate would stand at the slot's lower left corner";
  EXPECT_FLOAT_EQ(s->position()->x(), n->position()->x()) << "the plate is not over the name";
  EXPECT_GE(s->position()->y() - kHalfPlate, n->position()->y() + name->object_as_Label()->fontSize() / 2) << "the plate reaches the name";
  fs::remove_all(out);
}

// The background save's icon and text stand over whatever screen is up, in the lower right
// corner: they keep left of the field's camera button and of the menus' close button there.
TEST(SceneLayoutTest, TheSaveIconKeepsClearOfTheCornerButtons) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-save-icon-layout-", {"scenes"}, &out));
  auto layoutOf = [&out](const char* file) {
    Layout layout(file, true);
    const std::vector<char> bytes = readScene(out / "2D" / "scene" / file);
    EXPECT_FALSE(bytes.empty()) << file;
    if (!bytes.empty()) layout.walk(fb::GetSceneFile(bytes.data())->root(), nullptr, "", true);
    return layout;
  };
  const Layout icon = layoutOf("save/kz_icon_auto_save.ccreator");
  const Layout field = layoutOf("field_top/kz_menu_top.ccreator");
  const Layout items = layoutOf("common/kz_menu_item_command.ccreator");
  std::vector<Box> corners;
  for (const ShownLabel& n : field.nodes) {
    if (endsWith(n.path, "node_camera01")) corners.push_back(n.box);
  }
  for (const ShownLabel& n : items.nodes) {
    if (endsWith(n.path, "node_common_close")) corners.push_back(n.box);
  }
  ASSERT_EQ(corners.size(), 2u);
  int pieces = 0;
  for (const ShownLabel& n : icon.nodes) {
    if (n.path.find("/spr_icon") == std::string::npos && n.path.find("/save_animation_") == std::string::npos) continue;
    ++pieces;
    for (const Box& c : corners) EXPECT_FALSE(n.box.overlaps(c)) << n.path << " lies under a corner button";
  }
  EXPECT_EQ(pieces, 9);
  // The text ends at its anchor, whatever its length.
  for (const Layout::Point& p : icon.points) {
    if (!endsWith(p.path, "lab_save")) continue;
    ++pieces;
    for (const Box& c : corners) EXPECT_LT(p.x, c.left) << "the save text runs under a corner button";
  }
  EXPECT_EQ(pieces, 10);
  fs::remove_all(out);
}

// The command panel's two groups of three lie one behind the other, the one behind peeking out
// above or below the front one; tapping it brings it forward. Whichever group is in front,
// the labels of the one behind stay readable: no group's label lies under the other group.
TEST(SceneLayoutTest, TheCommandGroupBehindShowsItsLabels) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-command-layout-", {"scenes"}, &out));
  const std::vector<char> bytes = readScene(out / "2D" / "scene" / "battle_menu" / "kz_menu_command.ccreator");
  ASSERT_FALSE(bytes.empty());
  const fb::SceneFile* scene = fb::GetSceneFile(bytes.data());
  Layout layout("battle_menu/kz_menu_command.ccreator", true);
  // The three layouts are shown one at a time: each is looked at as if it were the one shown.
  for (const char* command : {"node_command_01", "node_command_02", "node_command_03"}) {
    layout.shownAnyway.push_back(std::string("/kz_menu_command/node_root/") + command);
  }
  layout.walk(scene->root(), nullptr, "", true);
  for (const char* command : {"node_command_01", "node_command_02", "node_command_03"}) {
    const std::string groups[2] = {std::string("/") + command + "/node_button_set01", std::string("/") + command + "/node_button_set02"};
    const ShownLabel* box[2] = {nullptr, nullptr};
    for (const ShownLabel& n : layout.nodes) {
      for (int g = 0; g < 2; ++g) {
        if (n.path.size() >= groups[g].size() && n.path.compare(n.path.size() - groups[g].size(), std::string::npos, groups[g]) == 0) box[g] = &n;
      }
    }
    ASSERT_TRUE(box[0] != nullptr && box[1] != nullptr) << command;
    for (int g = 0; g < 2; ++g) {
      int shown = 0;
      for (const ShownLabel& l : layout.labels) {
        if (l.path.find(groups[g] + "/") == std::string::npos) continue;
        ++shown;
        EXPECT_FALSE(l.box.overlaps(box[1 - g]->box)) << command << ": \"" << l.text << "\" hides under the other group";
      }
      EXPECT_EQ(shown, 3) << command << ": a button of " << groups[g] << " has no label";
    }
  }
  fs::remove_all(out);
}

// The enemies' names stand in a row of their own under the enemy plates, and the plates keep
// clear of the round and the speed button in the screen's top corners, whatever the number of
// enemies (three places or four).
TEST(SceneLayoutTest, TheEnemyPlatesKeepClearOfTheNamesRoundAndSpeed) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-enemy-layout-", {"scenes"}, &out));
  const std::vector<char> bytes = readScene(out / "2D" / "scene" / "battle_menu" / "kz_menu_command.ccreator");
  ASSERT_FALSE(bytes.empty());
  Layout layout("battle_menu/kz_menu_command.ccreator", true);
  layout.walk(fb::GetSceneFile(bytes.data())->root(), nullptr, "", true);
  auto boxOf = [&layout](const std::string& name) -> const Box* {
    for (const ShownLabel& n : layout.nodes) {
      if (n.path.size() > name.size() && n.path.compare(n.path.size() - name.size() - 1, std::string::npos, "/" + name) == 0) return &n.box;
    }
    return nullptr;
  };
  int plates = 0;
  for (const char* plate : {"node_ms_e_a01", "node_ms_e_a02", "node_ms_e_a03", "node_ms_e_a04", "node_ms_e_b01", "node_ms_e_b02", "node_ms_e_b03"}) {
    const Box* p = boxOf(plate);
    ASSERT_NE(p, nullptr) << plate;
    ++plates;
    for (const char* other : {"node_ms_name", "node_battle_speed"}) {
      const Box* o = boxOf(other);
      ASSERT_NE(o, nullptr) << other;
      EXPECT_FALSE(p->overlaps(*o)) << plate << " overlaps " << other;
    }
    // The round label is text-sized: it stands at the left corner, about its centre.
    const Box* round = boxOf("node_farm_round");
    ASSERT_NE(round, nullptr);
    EXPECT_FALSE(p->overlaps(*round)) << plate << " overlaps the round";
  }
  EXPECT_EQ(plates, 7);
  fs::remove_all(out);
}

// The duel's overlay: the team HP gauges, judge points, command time and turns left each stand
// clear of one another, of the names and of both parties' plates, and the two bare numbers
// (turns left, time) carry a caption beside them.
TEST(SceneLayoutTest, TheDuelsGaugesPointsAndCountsStandApartAndCaptioned) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-duel-layout-", {"scenes"}, &out));
  const std::vector<char> bytes = readScene(out / "2D" / "scene" / "battle_menu" / "kz_menu_command.ccreator");
  ASSERT_FALSE(bytes.empty());
  Layout layout("battle_menu/kz_menu_command.ccreator", true);
  layout.walk(fb::GetSceneFile(bytes.data())->root(), nullptr, "", true);
  auto boxOf = [&layout](const std::string& name) -> const Box* {
    for (const ShownLabel& n : layout.nodes) {
      if (n.path.size() > name.size() && n.path.compare(n.path.size() - name.size() - 1, std::string::npos, "/" + name) == 0) return &n.box;
    }
    return nullptr;
  };
  const std::vector<std::string> overlay = {"node_hp_bar_blue", "node_hp_bar_red", "node_judge_point_blue_01",
                                            "node_judge_point_red_01", "node_farm_time", "node_farm_round"};
  std::vector<std::string> others = overlay;
  others.push_back("node_ms_name");
  for (const char* plate : {"node_ms_a01", "node_ms_a04", "node_ms_b01", "node_ms_b03", "node_ms_e_a01", "node_ms_e_a04",
                            "node_ms_e_b01", "node_ms_e_b03"}) {
    others.push_back(plate);
  }
  for (const std::string& a : overlay) {
    const Box* box = boxOf(a);
    ASSERT_NE(box, nullptr) << a;
    for (const std::string& b : others) {
      if (a == b) continue;
      const Box* o = boxOf(b);
      ASSERT_NE(o, nullptr) << b;
      EXPECT_FALSE(box->overlaps(*o)) << a << " overlaps " << b;
    }
  }
  for (const char* counter : {"node_farm_round", "node_farm_time"}) {
    bool captioned = false;
    for (const ShownLabel& l : layout.labels) {
      if (l.path.find(std::string("/") + counter + "/lab_caption") != std::string::npos && !l.text.empty()) captioned = true;
    }
    EXPECT_TRUE(captioned) << counter << " shows a bare number";
  }
  fs::remove_all(out);
}

// The one sheet of the built data that holds FRAME, read into SHEET, and the frame's rectangle there.
void readSheetFrame(const fs::path& out, const std::string& frame, tovix2d::Image& sheet, int& x, int& y, int& w, int& h) {
  std::vector<std::pair<fs::path, std::string>> holders;
  for (const auto& e : fs::directory_iterator(out / "2D" / "texture_pack")) {
    if (e.path().extension() != ".plist") continue;
    std::ifstream in(e.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find("<key>" + frame + "</key>");
    if (at == std::string::npos) continue;
    const std::size_t open = text.find("<string>{{", at);
    ASSERT_NE(open, std::string::npos) << e.path();
    holders.push_back({e.path(), text.substr(open + 10, text.find("}}", open) - open - 10)});
  }
  ASSERT_EQ(holders.size(), 1u) << frame << " is in " << holders.size() << " sheets";
  ASSERT_EQ(std::sscanf(holders[0].second.c_str(), "%d,%d},{%d,%d", &x, &y, &w, &h), 4) << holders[0].second;
  fs::path png = holders[0].first;
  png.replace_extension(".png");
  std::string error;
  ASSERT_TRUE(tovix2d::PngImage::readFile(png.string(), false, sheet, &error)) << error;
  ASSERT_LE(x + w, sheet.width);
  ASSERT_LE(y + h, sheet.height);
}

// The field display's dark filter covers the whole screen while a script talks: its frame is one
// plain shade that lets the field show through, defined by one sheet only (a picture stretched
// over the screen was a large blocky drawing over the field).
TEST(SceneLayoutTest, TheFieldsDarkFilterIsAPlainShade) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-filter-layout-", {"scenes", "sheets"}, &out));
  const std::vector<char> bytes = readScene(out / "2D" / "scene" / "field_top" / "kz_menu_top.ccreator");
  ASSERT_FALSE(bytes.empty());
  const fb::NodeTree* root = childNamed(fb::GetSceneFile(bytes.data())->root(), "node_root");
  ASSERT_NE(root, nullptr);
  const fb::NodeTree* filter = childNamed(root, "node_top_filter");
  ASSERT_NE(filter, nullptr);
  ASSERT_EQ(filter->object_type(), fb::NodeObject::Sprite);
  ASSERT_NE(filter->object_as_Sprite()->spriteFrameName(), nullptr);
  const std::string frame = filter->object_as_Sprite()->spriteFrameName()->str();

  tovix2d::Image sheet;
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_NO_FATAL_FAILURE(readSheetFrame(out, frame, sheet, x, y, w, h));
  const std::uint8_t* first = sheet.at(x, y);
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      const std::uint8_t* p = sheet.at(i, j);
      ASSERT_TRUE(std::equal(p, p + 4, first)) << frame << " is no plain shade at " << i << "," << j;
    }
  }
  EXPECT_LT(std::max({first[0], first[1], first[2]}), 40) << "the filter darkens";
  EXPECT_GE(first[3], 64) << "the filter darkens";
  EXPECT_LE(first[3], 224) << "the field shows through the filter";
  fs::remove_all(out);
}

}  // namespace

namespace {

// A walked scene, its nodes' boxes about the centre its holder stands at.
struct Walked {
  std::vector<char> bytes;
  Layout layout{"", false};
  const Box* box(const std::string& name) const {
    for (const ShownLabel& n : layout.nodes) {
      if (n.path.size() > name.size() && n.path.compare(n.path.size() - name.size() - 1, std::string::npos, "/" + name) == 0) return &n.box;
    }
    return nullptr;
  }
};

void walkScene(const fs::path& file, Walked& out) {
  out.bytes = readScene(file);
  ASSERT_FALSE(out.bytes.empty()) << file;
  out.layout = Layout(file.filename().string(), false);
  out.layout.walk(fb::GetSceneFile(out.bytes.data())->root(), nullptr, "", true);
}

Box moved(const Box& b, float x, float y, float scale = 1.0f) {
  return Box{x + b.left * scale, y + b.bottom * scale, x + b.right * scale, y + b.top * scale};
}

}  // namespace

// The parents' screen shows a candidate child over a dimming layer that the black board holds
// about its own origin: that origin is the screen's centre, so the layer covers the screen (not
// its lower left quarter). The candidate's plate and its buttons keep clear of the kept
// monsters' list, which is drawn over the dimming and would hide them.
TEST(SceneLayoutTest, TheBreedingCandidateStandsOverItsDimmingClearOfTheKeptMonstersList) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-breeding-candidate-layout-", {"scenes"}, &out));
  const fs::path dir = out / "2D" / "scene";
  Walked screen, plate, list;
  ASSERT_NO_FATAL_FAILURE(walkScene(dir / "mix" / "kz_menu_breed.ccreator", screen));
  ASSERT_NO_FATAL_FAILURE(walkScene(dir / "mix" / "kz_plt_child_detail.ccreator", plate));
  ASSERT_NO_FATAL_FAILURE(walkScene(dir / "common" / "kz_win_farm_list.ccreator", list));
  const fb::SceneFile* scene = fb::GetSceneFile(screen.bytes.data());

  const fb::NodeTree* board = findNamed(scene->root(), "node_black_board");
  ASSERT_NE(board, nullptr);
  const fb::Node* b = nodeOf(board);
  const float w = b->contentSize() != nullptr ? b->contentSize()->width() : 0.0f;
  const float h = b->contentSize() != nullptr ? b->contentSize()->height() : 0.0f;
  EXPECT_FLOAT_EQ(b->position()->x() - b->anchorPoint()->x() * w, 0.0f) << "the dimming is not centred on the screen";
  EXPECT_FLOAT_EQ(b->position()->y() - b->anchorPoint()->y() * h, 0.0f) << "the dimming is not centred on the screen";

  const fb::Node* holder = nodeOf(findNamed(scene->root(), "node_plt_child_detail"));
  const fb::Node* listHolder = nodeOf(findNamed(scene->root(), "node_win_farm_list"));
  ASSERT_TRUE(holder != nullptr && listHolder != nullptr);
  const Box* frame = list.box("spr_win_flame");
  ASSERT_NE(frame, nullptr);
  const Box listBox = moved(*frame, listHolder->position()->x(), listHolder->position()->y(), listHolder->scaleX());
  for (const char* piece : {"node_plt_detail", "node_btn_close", "node_btn_decision"}) {
    const Box* p = plate.box(piece);
    ASSERT_NE(p, nullptr) << piece;
    EXPECT_FALSE(moved(*p, holder->position()->x(), holder->position()->y()).overlaps(listBox)) << piece << " lies under the kept monsters' list";
  }
  fs::remove_all(out);
}

// A choice row shows Cancel in OK's place once OK has chosen (right of the titles, never over
// them), and its "new" badges, as large as the badge's own scene, keep inside the row.
TEST(SceneLayoutTest, TheChoiceRowShowsCancelInOKsPlaceAndKeepsItsBadgesInside) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-choice-row-layout-", {"scenes"}, &out));
  const fs::path dir = out / "2D" / "scene" / "common";
  Walked row, badge;
  ASSERT_NO_FATAL_FAILURE(walkScene(dir / "kz_list_2tap.ccreator", row));
  ASSERT_NO_FATAL_FAILURE(walkScene(dir / "kz_icon_new.ccreator", badge));
  const Box* ok = row.box("node_btn_decision");
  const Box* cancel = row.box("node_btn_cancel");
  ASSERT_TRUE(ok != nullptr && cancel != nullptr);
  EXPECT_FLOAT_EQ(cancel->left, ok->left);
  EXPECT_FLOAT_EQ(cancel->bottom, ok->bottom);
  const Box* back = row.box("spr_list_bg");
  const Box* icon = badge.box("node_root");
  ASSERT_TRUE(back != nullptr && icon != nullptr);
  for (const char* place : {"node_icon_new", "node_new"}) {
    const Box* at = row.box(place);
    ASSERT_NE(at, nullptr) << place;
    const Box shown = moved(*icon, (at->left + at->right) / 2, (at->bottom + at->top) / 2);
    EXPECT_GE(shown.left, back->left) << place;
    EXPECT_LE(shown.right, back->right) << place << " leaves the row";
    EXPECT_GE(shown.bottom, back->bottom) << place;
    EXPECT_LE(shown.top, back->top) << place << " leaves the row";
  }
  fs::remove_all(out);
}

// The breeding's figures carry captions named as the game names them: the child header over the
// skill inheritance, the skill sets and their contents, the child's plate (the candidate's and
// the final check's) with its maximum stats, and the final check's button says what it does.
TEST(SceneLayoutTest, TheBreedingScreensCaptionTheirFigures) {
  struct Case {
    const char* file;
    const char* label;
    const char* text;
  };
  const Case cases[] = {
      {"mix/kz_plt_statsus_child.ccreator", "lab_caption_type", "Type"},
      {"mix/kz_plt_statsus_child.ccreator", "lab_caption_sex", "Sex"},
      {"mix/kz_plt_statsus_child.ccreator", "lab_caption_rank", "Rank"},
      {"mix/kz_menu_skill_receive.ccreator", "lab_caption_number", "No."},
      {"mix/kz_menu_skill_receive.ccreator", "lab_caption_learns", "Learns"},
      {"mix/kz_menu_skill_receive.ccreator", "lab_caption_sets", "Skill sets"},
      {"mix/kz_menu_skill_receive.ccreator", "lab_caption_left", "Left to take"},
      {"mix/kz_menu_mix_check.ccreator", "lab_caption_skills", "Inherited skills"},
      {"mix/kz_menu_mix_check.ccreator", "btn_txt_mix", "Breed"},
  };
  const char* plates[] = {"mix/kz_menu_mix_check.ccreator", "mix/kz_plt_child_detail.ccreator"};
  const Case plateCaptions[] = {
      {nullptr, "lab_caption_type", "Type"},     {nullptr, "lab_caption_rank", "Rank"},  {nullptr, "lab_caption_sex", "Sex"},
      {nullptr, "lab_caption_max", "Max stats"}, {nullptr, "lab_caption_hp", "HP"},      {nullptr, "lab_caption_mp", "MP"},
      {nullptr, "lab_caption_attack", "Atk"},    {nullptr, "lab_caption_defense", "Def"}, {nullptr, "lab_caption_agility", "Agi"},
      {nullptr, "lab_caption_intelligence", "Wis"}, {nullptr, "lab_caption_skill", "Skill"}, {nullptr, "lab_caption_traits", "Traits"},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const char* file : plates) {
    for (Case c : plateCaptions) {
      c.file = file;
      all.push_back(c);
    }
  }
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-breeding-captions-", {"scenes"}, &out));
  for (const Case& c : all) {
    SCOPED_TRACE(std::string(c.file) + " " + c.label);
    const std::vector<char> bytes = readScene(out / "2D" / "scene" / c.file);
    ASSERT_FALSE(bytes.empty());
    const fb::NodeTree* tree = findNamed(fb::GetSceneFile(bytes.data())->root(), c.label);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->object_type(), fb::NodeObject::Label);
    EXPECT_EQ(tree->object_as_Label()->labelText()->str(), c.text);
    EXPECT_TRUE(nodeOf(tree)->visible());
  }
  fs::remove_all(out);
}

namespace {

// How light a frame looks: the mean brightness (0-255) of its middle pixel's colour.
float frameLightness(const fs::path& out, const std::string& frame) {
  tovix2d::Image sheet;
  int x = 0, y = 0, w = 0, h = 0;
  readSheetFrame(out, frame, sheet, x, y, w, h);
  if (::testing::Test::HasFatalFailure()) return 0.0f;
  const std::uint8_t* p = sheet.at(x + w / 2, y + h / 2);
  return (static_cast<float>(p[0]) + static_cast<float>(p[1]) + static_cast<float>(p[2])) / 3.0f;
}

std::string spriteFrame(const fb::NodeTree* tree) {
  if (tree == nullptr || tree->object_type() != fb::NodeObject::Sprite) return std::string();
  const flatbuffers::String* name = tree->object_as_Sprite()->spriteFrameName();
  return name != nullptr ? name->str() : std::string();
}

// The anchor point of the node whose path ends in /NAME, design units.
const Layout::Point* pointOf(const Layout& layout, const std::string& name) {
  for (const Layout::Point& p : layout.points) {
    if (p.path.size() > name.size() && p.path.compare(p.path.size() - name.size() - 1, std::string::npos, "/" + name) == 0) return &p;
  }
  return nullptr;
}

}  // namespace

// A list row's selection cover lies over the row's own back when the row is chosen (a hero, an
// item to buy, an action): it is lit, clearly lighter than the back, so the chosen row reads as
// chosen and not as one greyed out of reach.
TEST(SceneLayoutTest, AChosenListRowIsLighterThanTheRowsBack) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-select-look-", {"scenes", "sheets"}, &out));
  for (const char* file : {"common/kz_list_item.ccreator", "battle_order/kz_list_order.ccreator"}) {
    SCOPED_TRACE(file);
    const std::vector<char> bytes = readScene(out / "2D" / "scene" / file);
    ASSERT_FALSE(bytes.empty());
    const fb::NodeTree* root = fb::GetSceneFile(bytes.data())->root();
    const std::string select = spriteFrame(findNamed(root, "spr_list_select"));
    const std::string back = spriteFrame(findNamed(root, "spr_list_back"));
    ASSERT_FALSE(select.empty());
    ASSERT_FALSE(back.empty());
    const float lit = frameLightness(out, select);
    const float plain = frameLightness(out, back);
    EXPECT_GT(lit, plain + 30.0f) << select << " is no lighter than " << back;
  }
  fs::remove_all(out);
}

// The order lines start at the acting ally's plate and run to their lanes, along them and to the
// targets: their start level, the lanes and the enemies' end level all lie above the ally plates
// and below the enemies' names, so no line (32 units thick, an arrowhead as tall) runs over a
// plate's name or its HP and MP.
TEST(SceneLayoutTest, TheOrderLinesKeepClearOfThePlates) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-order-lines-", {"scenes"}, &out));
  Walked command;
  ASSERT_NO_FATAL_FAILURE(walkScene(out / "2D" / "scene" / "battle_menu" / "kz_menu_command.ccreator", command));
  std::vector<std::string> levels = {"node_start", "node_end"};
  for (int i = 1; i <= 4; ++i) {
    levels.push_back("node_arrow_party0" + std::to_string(i));
    levels.push_back("node_arrow_enemy0" + std::to_string(i));
  }
  constexpr float kHalfLine = 16.0f;
  float low = kDesignHeight, high = 0.0f;
  for (const std::string& level : levels) {
    const Layout::Point* p = pointOf(command.layout, level);
    ASSERT_NE(p, nullptr) << level;
    low = std::min(low, p->y - kHalfLine);
    high = std::max(high, p->y + kHalfLine);
  }
  const Box band{0.0f, low, kDesignWidth, high};
  std::vector<std::string> kept = {"node_ms_name"};
  for (const char* plate : {"node_ms_a01", "node_ms_a02", "node_ms_a03", "node_ms_a04", "node_ms_b01", "node_ms_b02", "node_ms_b03"}) {
    kept.push_back(plate);
  }
  for (const std::string& name : kept) {
    const Box* b = command.box(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_FALSE(band.overlaps(*b)) << "the order lines (" << low << " to " << high << ") run over " << name << " ("
                                    << b->bottom << " to " << b->top << ")";
  }
  fs::remove_all(out);
}

// The battle's help line stands over the action list's two toggles: every help text it shows,
// in the help window's own font size, keeps clear of both toggles and of the enemies' names.
TEST(SceneLayoutTest, TheBattleHelpLineKeepsClearOfTheActionListsToggles) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-battle-help-", {"scenes"}, &out));
  const fs::path dir = out / "2D" / "scene";
  Walked command, order, help;
  ASSERT_NO_FATAL_FAILURE(walkScene(dir / "battle_menu" / "kz_menu_command.ccreator", command));
  ASSERT_NO_FATAL_FAILURE(walkScene(dir / "battle_order" / "kz_menu_order.ccreator", order));
  ASSERT_NO_FATAL_FAILURE(walkScene(dir / "common" / "kz_window_help.ccreator", help));
  // The help window stands at its place's anchor; the order list about the screen's centre.
  const Layout::Point* place = pointOf(command.layout, "node_window_help");
  ASSERT_NE(place, nullptr);
  const float cx = place->x - kDesignWidth / 2, cy = place->y - kDesignHeight / 2;
  const fb::NodeTree* label = findNamed(fb::GetSceneFile(help.bytes.data())->root(), "lab_player");
  ASSERT_NE(label, nullptr);
  ASSERT_EQ(label->object_type(), fb::NodeObject::Label);
  const Layout::Point* at = pointOf(help.layout, "lab_player");
  ASSERT_NE(at, nullptr);
  std::shared_ptr<tovix2d::FontFreeType> font =
      tovix2d::FontFreeType::create("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", label->object_as_Label()->fontSize());
  ASSERT_NE(font, nullptr);

  std::vector<Box> kept;
  for (const char* toggle : {"node_btn_description", "node_btn_sort"}) {
    const Box* b = order.box(toggle);
    ASSERT_NE(b, nullptr) << toggle;
    kept.push_back(*b);
  }
  const Box* names = command.box("node_ms_name");
  ASSERT_NE(names, nullptr);
  kept.push_back(moved(*names, -kDesignWidth / 2, -kDesignHeight / 2));

  // The battle's help texts (group 1, section 1) without a filled-in value.
  std::ifstream in(fs::path(testpaths::sourceDir()) / "data" / "sample" / "message" / "msg_battle.txt");
  ASSERT_TRUE(in.good());
  std::string line;
  bool inSection = false;
  int texts = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[') inSection = line == "[1]";
    const std::size_t colon = line.find(": ");
    if (!inSection || colon == std::string::npos || line[0] == '#' || line.find('{') != std::string::npos) continue;
    const std::string text = line.substr(colon + 2);
    std::u32string chars;
    ASSERT_TRUE(tovix2d::StringUtils::UTF8ToUTF32(text, chars));
    float width = 0;
    for (char32_t c : chars) width += font->getGlyph(c).advance;
    const float x = cx + at->x, y = cy + at->y, half = font->getLineHeight() / 2;
    const Box ink{x - width / 2, y - half, x + width / 2, y + half};
    for (const Box& k : kept) EXPECT_FALSE(ink.overlaps(k)) << "\"" << text << "\" lies under a toggle or the names";
    ++texts;
  }
  EXPECT_GT(texts, 3);
  fs::remove_all(out);
}

// A list row's label without a box of its own is as wide as its text, so where it stands is its
// anchor: a label the row aligns left starts its text at its position (anchor 0), one aligned
// right ends it there (anchor 1). Anchored about its middle instead, the rows' texts of different
// lengths start (or end) at different places one under another, as the encyclopedia's did.
TEST(SceneLayoutTest, AListRowsBoxlessLabelStandsWhereItsAlignmentSays) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-label-anchor-", {"scenes"}, &out));
  std::vector<std::string> problems;
  int rows = 0;
  std::function<void(const fb::NodeTree*, const std::string&, const std::string&)> walk =
      [&](const fb::NodeTree* tree, const std::string& file, const std::string& path) {
        const fb::Node* node = nodeOf(tree);
        const std::string here = path + "/" + (node != nullptr && node->name() != nullptr ? node->name()->str() : "?");
        if (tree->object_type() == fb::NodeObject::Label && node != nullptr) {
          const fb::Label* l = tree->object_as_Label();
          const bool boxed = node->contentSize() != nullptr && node->contentSize()->width() > 0.0f;
          const float anchor = node->anchorPoint() != nullptr ? node->anchorPoint()->x() : 0.0f;
          const int align = l->horizontalAlignment();
          if (!boxed && ((align == 0 && anchor != 0.0f) || (align == 2 && anchor != 1.0f))) {
            problems.push_back(file + here + ": aligned " + (align == 0 ? "left" : "right") + " but anchored at " +
                               std::to_string(anchor));
          }
        }
        for (const fb::NodeTree* child : *tree->children()) walk(child, file, here);
      };
  for (const auto& e : fs::recursive_directory_iterator(out / "2D" / "scene")) {
    if (!e.is_regular_file() || e.path().extension() != ".ccreator") continue;
    if (e.path().filename().string().rfind("kz_list_", 0) != 0) continue;
    ++rows;
    const std::vector<char> bytes = readScene(e.path());
    ASSERT_FALSE(bytes.empty()) << e.path();
    walk(fb::GetSceneFile(bytes.data())->root(), fs::relative(e.path(), out).string(), "");
  }
  EXPECT_GT(rows, 5);
  std::sort(problems.begin(), problems.end());
  std::ostringstream all;
  for (const std::string& p : problems) all << "\n  " << p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " labels:" << all.str();
  fs::remove_all(out);
}
