/*
 * Measures three costs of a menu-like 2D screen: building a tree of mixed widgets, running frames
 * over it, and laying out label text. Each benchmark first makes an Engine, which writes the
 * images, sets up the process-wide singletons and runs one frame, and whose destructor takes all
 * of it down again. Nodes and labels must therefore be let go before the Engine they were made
 * under.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "romgen/PngWriter.h"
#include "tovix2d/2d/FontFreeType.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/TextureCache.h"
#include "tovix2d/tovix2d.h"
#include "tovix2d/ui/Button.h"
#include "tovix2d/ui/CheckBox.h"
#include "tovix2d/ui/ImageView.h"
#include "tovix2d/ui/ListView.h"
#include "tovix2d/ui/LoadingBar.h"
#include "BenchTempFolder.h"

namespace {

using namespace tovix2d;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Gives 400 of each of the five kinds in buildTree().
constexpr int kWidgets = 2000;

// A running engine over a folder with the images the widgets show.
class Engine {
public:
  Engine() {
    root = BenchTemp::makeFolder("widgets");
    for (const char* name : {"button.png", "pressed.png", "box.png", "mark.png", "bar.png", "icon.png"}) {
      const auto png = romgen::writePng(64, 32);
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before a widget can load it.
      std::ofstream(root / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                         static_cast<std::streamsize>(png.size()));
    }
    FileUtils::getInstance()->setRootFolder(root.string());
    Director* d = Director::getInstance();
    d->setAnimationInterval(1.0f / 30.0f);
    d->setFixedStep(true);
    d->setOpenGLView(GLView::createWithRect("bench", Rect(0, 0, 750, 1334)));
    scene = Scene::create();
    d->runWithScene(scene);
    d->mainLoop();
  }
  ~Engine() {
    TextureCache::destroyInstance();
    FontFreeType::releaseAllFonts();
    Director::destroyInstance();
    AsyncTaskPool::destroyInstance();
    FileUtils::destroyInstance();
    // Comes last, once the singletons that read from the folder are gone.
    std::filesystem::remove_all(root);
  }

  std::filesystem::path root;
  Scene* scene = nullptr;
};

// Five widgets in turn, every fifth a list row with a label: the mix of a menu screen.
Node* buildTree(int count) {
  Node* root = Node::create();
  ui::ListView* list = ui::ListView::create();
  list->setContentSize(Size(700, 1200));
  root->addChild(list);
  for (int i = 0; i < count; ++i) {
    // Ten columns by twenty rows, after which places repeat: widget 437 is a check box at x = 7 *
    // 70 = 490, y = (43 % 20) * 60 = 180, and 2000 widgets lie ten deep.
    const float x = static_cast<float>(i % 10) * 70.0f;
    const float y = static_cast<float>(i / 10 % 20) * 60.0f;
    switch (i % 5) {
      case 0: {
        ui::Button* b = ui::Button::create("button.png", "pressed.png");
        b->setTitleText("OK");
        b->setPosition(Vec2(x, y));
        root->addChild(b);
        break;
      }
      case 1: {
        Sprite* s = Sprite::create("icon.png");
        s->setPosition(Vec2(x, y));
        root->addChild(s);
        break;
      }
      case 2: {
        ui::CheckBox* c = ui::CheckBox::create("box.png", "mark.png");
        c->setPosition(Vec2(x, y));
        root->addChild(c);
        break;
      }
      case 3: {
        // Only i with i % 5 == 3 come here, so the bars run through 3, 8, 13 up to 98 percent and
        // are never empty or full.
        ui::LoadingBar* bar = ui::LoadingBar::create("bar.png", static_cast<float>(i % 100));
        bar->setPosition(Vec2(x, y));
        root->addChild(bar);
        break;
      }
      // Rows get no position from the grid; they go into the list rather than under root.
      default: {
        ui::ImageView* row = ui::ImageView::create("icon.png");
        Label* label = Label::createWithTTF("Item " + std::to_string(i), kFont, 20);
        row->addChild(label);
        list->pushBackCustomItem(row);
        break;
      }
    }
  }
  return root;
}

void BM_BuildWidgetTree(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    RefPtr<Node> tree(buildTree(count));
    benchmark::DoNotOptimize(tree.get());
    // Teardown is left out of the figure. No main loop runs between builds, so the pool is cleared
    // by hand; otherwise the references it holds would keep the trees of earlier iterations alive.
    state.PauseTiming();
    tree = nullptr;
    AutoreleasePool::current().clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BuildWidgetTree)->Arg(kWidgets)->Unit(benchmark::kMillisecond);

void BM_VisitWidgetTree(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  engine.scene->addChild(buildTree(count));
  Director* d = Director::getInstance();
  // An untimed frame takes the work done only once after the tree is added.
  d->mainLoop();
  for (auto _ : state) {
    d->mainLoop();
    benchmark::DoNotOptimize(d->getRenderer()->visitedNodes());
  }
  state.counters["nodes"] = static_cast<double>(d->getRenderer()->visitedNodes());
  // Items are the widgets asked for, while the nodes counter is what the renderer visited in the
  // last frame.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_VisitWidgetTree)->Arg(kWidgets)->Unit(benchmark::kMillisecond);

std::vector<std::string> strings(int count) {
  std::vector<std::string> out;
  const char* words[] = {"slime", "dragon", "potion", "gold", "key", "farm", "battle", "rank", "egg", "skill"};
  for (int i = 0; i < count; ++i) {
    std::string s;
    // String i has i % 12 + 1 words, starting at word i * 7 % 10, with a line break after every
    // fourth. For i = 4 that is five words from index 8: "egg skill slime dragon", a break, then
    // "potion 4". The closing number makes every string different.
    for (int w = 0; w <= i % 12; ++w) s += std::string(words[(i * 7 + w) % 10]) + (w % 4 == 3 ? "\n" : " ");
    out.push_back(s + std::to_string(i));
  }
  return out;
}

// Layout of 1,000 strings of 1 to 12 words in a wrapping, centred label with real metrics.
void BM_LabelLayout(benchmark::State& state) {
  Engine engine;
  const std::vector<std::string> texts = strings(static_cast<int>(state.range(0)));
  // Declared after the engine, so the label is released before the engine's destructor releases
  // the fonts.
  RefPtr<Label> label(Label::createWithTTF("", kFont, 24, Size(300, 0), TextHAlignment::CENTER));
  for (auto _ : state) {
    for (const auto& t : texts) {
      label->setString(t);
      // Reading the size after each change brings any layout put off until then into the timing.
      benchmark::DoNotOptimize(label->getContentSize());
    }
    // With a single text, the next pass would otherwise set the string the label already holds.
    label->setString("");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_LabelLayout)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
