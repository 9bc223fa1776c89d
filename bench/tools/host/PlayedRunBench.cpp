// What one frame of the field and one of a battle cost with drawing off, in the played run (a
// new game, its grass battle through the command menu, the root menu and a save) beside the
// earlier sample's battle run (the sample save save/battle walked into the grass, a battle of
// three), both played from their kept replays' input with their seeds and clock, each run in a
// process of its own. Each frame is timed alone and counted as a field or a battle frame by the
// scene the game last entered; the other frames (title, player setting) are left out. Beside them, the field frames of the sample save
// on the sands (save/giant) with the navigation map open and closed, and the drawing alone of
// five of the played run's screens.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/StaticInstance.h"
#include "BenchTempFolder.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "HostLikeRun.h"
#include "HostOptions.h"
#include "HostService.h"
#include "InputScript.h"
#include "Replay.h"
#include "ReplayFile.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Trace.h"
#include "android/JavaVm.h"
#include "android/LogSink.h"
#include "tovix2d/renderer/SoftwareRenderer.h"
#include "tovix2d/tovix2d.h"
#include "tovix2d/ui/EditBox.h"

namespace {

namespace fs = std::filesystem;
using benchhost::apply;
using benchhost::Figures;
using benchhost::inChild;
using benchhost::lastScene;

const std::string& workFolder() {
  static const std::string s_root = [] {
    const std::string root = BenchTemp::makeFolder("played");
    const std::string command = std::string("\"") + CORVANE_ROMGEN + "\" --source \"" + CORVANE_SOURCE_DIR +
                                "/data/sample\" --out \"" + root + "/rom\" >/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the sample data could not be built");
    return root;
  }();
  return s_root;
}

struct FrameCost {
  double field = 0;
  double battle = 0;
  int fieldFrames = 0;
  int battleFrames = 0;
};

// Plays a kept replay (on a copy of the sample save `sampleSave`, or an empty folder), timing
// each frame; `beforeEach` runs untimed before every frame. With `drawn`, the engine records what
// it draws and `drawn` sees each frame after it ran.
FrameCost playReplay(const std::string& replayFile, const std::string& sampleSave,
                     const std::function<void()>& beforeEach = {}, const std::function<void(int)>& drawn = nullptr) {
  FrameCost cost;
  benchhost::PlayOptions play;
  play.beforeEach = beforeEach;
  play.recordDrawing = static_cast<bool>(drawn);
  play.afterEach = [&](int frame, double spent) {
    if (drawn) drawn(frame);
    const std::string& scene = lastScene();
    if (scene == "SceneField") {
      cost.field += spent;
      ++cost.fieldFrames;
    } else if (scene == "SceneBattle") {
      cost.battle += spent;
      ++cost.battleFrames;
    }
  };
  benchhost::playReplay(workFolder() + "/rom", workFolder() + "/save", replayFile, sampleSave, play);
  return cost;
}

void report(benchmark::State& state, const std::string& replayFile, const std::string& sampleSave,
            const std::function<void()>& beforeEach = {}) {
  workFolder();
  FrameCost total;
  for (auto _ : state) {
    std::string error;
    const std::optional<Figures> f = inChild(
        [&] {
          const FrameCost c = playReplay(replayFile, sampleSave, beforeEach);
          return Figures{{"field", c.field}, {"battle", c.battle}, {"fieldFrames", c.fieldFrames}, {"battleFrames", c.battleFrames}};
        },
        &error);
    if (!f) {
      state.SkipWithError(error.c_str());
      return;
    }
    FrameCost c;
    c.field = f->at("field");
    c.battle = f->at("battle");
    c.fieldFrames = static_cast<int>(f->at("fieldFrames"));
    c.battleFrames = static_cast<int>(f->at("battleFrames"));
    total.field += c.field;
    total.battle += c.battle;
    total.fieldFrames += c.fieldFrames;
    total.battleFrames += c.battleFrames;
    state.SetIterationTime(c.field + c.battle);
  }
  const auto perFrame = [](double seconds, int frames) { return frames > 0 ? seconds / frames * 1e6 : 0.0; };
  state.counters["field_us_per_frame"] = perFrame(total.field, total.fieldFrames);
  state.counters["battle_us_per_frame"] = perFrame(total.battle, total.battleFrames);
  state.counters["field_frames"] = total.fieldFrames / static_cast<double>(state.iterations());
  state.counters["battle_frames"] = total.battleFrames / static_cast<double>(state.iterations());
}

void BM_PlayedRunFrames(benchmark::State& state) {
  report(state, std::string(CORVANE_SOURCE_DIR) + "/tests/tools/host/played.replay", "");
}

void BM_EarlierSampleBattleRunFrames(benchmark::State& state) {
  report(state, std::string(CORVANE_SOURCE_DIR) + "/tests/tools/host/battle.replay", "battle");
}

// Arg 1: the navigation map shown, as the field top opens it; 0: its scene hidden each frame.
void BM_GiantFieldFramesNaviMap(benchmark::State& state) {
  const bool open = state.range(0) != 0;
  report(state, std::string(CORVANE_SOURCE_DIR) + "/tests/tools/host/giant.replay", "giant", [open] {
    FieldMain* field = StaticInstance::mFieldMain.get();
    auto* navi = field != nullptr ? dynamic_cast<FieldNaviMap*>(field->GetNaviMap()) : nullptr;
    if (navi != nullptr) navi->SetVisible(open);
  });
}

// A plain source-over blend of one colour into every pixel of a frame of `pixels`, once: the
// peer a screen's cost a pixel is measured against, timed in the same process.
double middleOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One pass of a plain per-pixel blend over as many pixels as a frame, the screens' peer: timed
// beside each of their frames, so the two meet the same load.
double plainBlendSeconds(std::vector<std::uint8_t>& bytes) {
  const unsigned src[4] = {200, 100, 50, 180};
  // Locals: a byte store may alias the vector itself, which would keep the loop from being vectorised.
  std::uint8_t* const p = bytes.data();
  const std::size_t n = bytes.size();
  const auto t0 = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < n; i += 4) {
    for (std::size_t k = 0; k < 4; ++k) {
      p[i + k] = static_cast<std::uint8_t>((src[k] * src[3] + p[i + k] * (255 - src[3]) + 127) / 255);
    }
  }
  benchmark::DoNotOptimize(p);
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Drawing only: the played run's title, field (its 3D view through the frame buffers), root
// menu (over the field's view), the battle's command menu and an action of it, each recorded
// frame drawn 15 times by the software renderer with its direct paths and kept targets (fast),
// the same by one drawing thread (fast1), with every target drawn afresh (redrawn) and by the
// general per-pixel path (general); frames per second of the fastest and the median draw. A
// frame drawn again keeps every target, as a still screen does; the next 15 frames of the run,
// each drawn once as the host draws them (run, and run1 by one thread), show what a moving one
// costs. A moving screen's median is also given in nanoseconds a pixel (ns_px) and as a multiple
// of a plain per-pixel blend loop over as many pixels, timed after each of its frames (x_blend),
// and of the same loop run fifteen times in a row, its bytes in the caches (x_warm_blend). Each
// renderer's count of drawing threads, as its default chose it, is given too (threads). The
// frames follow played.replay (a run that leaves it fails): each is checked to be in its scene.
void BM_PlayedScreensDrawing(benchmark::State& state) {
  workFolder();
  struct Screen {
    int frame;
    std::string name;
    std::string scene;
  };
  const std::vector<Screen> screens = {{204, "title", "SceneTitle"},
                                       {1000, "field", "SceneField"},
                                       {1147, "battle_menu", "SceneBattle"},
                                       {1647, "battle_action", "SceneBattle"},
                                       {4637, "root_menu", "SceneField"}};
  constexpr int kRunFrames = 15;
  // The host's renderer has drawn every frame before a screen's, and its count of drawing
  // threads has settled by then; the two moving-screen renderers draw this many frames before
  // each screen's, untimed, so that their figures start from where the host's would.
  constexpr int kLeadFrames = 60;
  for (auto _ : state) {
    std::string error;
    const std::optional<Figures> f = inChild(
        [&] {
          Figures out;
          tovix2d::SoftwareRenderer fast;
          tovix2d::SoftwareRenderer fast1;
          fast1.setDrawThreads(1);
          tovix2d::SoftwareRenderer redrawn;
          redrawn.setReuseTargets(false);
          tovix2d::SoftwareRenderer general;
          general.setFastSpans(false);
          general.setReuseTargets(false);
          tovix2d::SoftwareRenderer running;
          tovix2d::SoftwareRenderer running1;
          running1.setDrawThreads(1);
          std::map<std::string, std::vector<double>> runs;
          std::vector<std::uint8_t> blendBytes;
          std::vector<double> blends;
          double warmBlend = 0;
          const auto fps = [&](std::vector<double> spent, const std::string& name) {
            std::sort(spent.begin(), spent.end());
            out[name + "_fps_best"] = 1.0 / spent.front();
            out[name + "_fps_median"] = 1.0 / spent[spent.size() / 2];
            return spent[spent.size() / 2];
          };
          playReplay(std::string(CORVANE_SOURCE_DIR) + "/tests/tools/host/played.replay", "", {}, [&](int frame) {
            tovix2d::Director* director = tovix2d::Director::getInstance();
            const auto timed = [&](tovix2d::SoftwareRenderer& drawing) {
              const auto t0 = std::chrono::steady_clock::now();
              drawing.render(*director->getRenderer(), *director->getOpenGLView());
              return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            };
            for (const Screen& screen : screens) {
              if (frame >= screen.frame - kLeadFrames && frame < screen.frame) {
                running.render(*director->getRenderer(), *director->getOpenGLView());
                running1.render(*director->getRenderer(), *director->getOpenGLView());
              }
              if (frame > screen.frame && frame <= screen.frame + kRunFrames) {
                // The two take turns at going first, so neither always finds the caches warm.
                const bool oneFirst = frame % 2 == 0;
                if (oneFirst) runs[screen.name + "_run1"].push_back(timed(running1));
                runs[screen.name + "_run"].push_back(timed(running));
                if (!oneFirst) runs[screen.name + "_run1"].push_back(timed(running1));
                const tovix2d::Image& picture = running.frame();
                const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
                blendBytes.resize(pixels * 4, 40);
                runs[screen.name + "_blend"].push_back(plainBlendSeconds(blendBytes));
                blends.push_back(runs[screen.name + "_blend"].back());
                if (frame == screen.frame + kRunFrames) {
                  const double blend = middleOf(runs[screen.name + "_blend"]);
                  out[screen.name + "_blend_ns_px"] = blend / static_cast<double>(pixels) * 1e9;
                  out["blend_ns_px"] = middleOf(blends) / static_cast<double>(pixels) * 1e9;
                  // The loop run on its own, fifteen times in a row with its bytes in the caches,
                  // as it was timed before: its figure and the screen's multiple of it.
                  if (warmBlend == 0) {
                    std::vector<double> warm;
                    for (int k = 0; k < 15; ++k) warm.push_back(plainBlendSeconds(blendBytes));
                    warmBlend = middleOf(warm);
                    out["blend_warm_ns_px"] = warmBlend / static_cast<double>(pixels) * 1e9;
                  }
                  out[screen.name + "_run_threads"] = running.drawThreads();
                  for (const char* run : {"_run", "_run1"}) {
                    const double median = fps(runs[screen.name + run], screen.name + run);
                    out[screen.name + run + "_ns_px"] = median / static_cast<double>(pixels) * 1e9;
                    out[screen.name + run + "_x_blend"] = median / blend;
                    out[screen.name + run + "_x_warm_blend"] = median / warmBlend;
                  }
                }
              }
              if (screen.frame != frame) continue;
              if (lastScene() != screen.scene) {
                throw std::runtime_error("frame " + std::to_string(frame) + " of the played run is in " + lastScene() +
                                         ", not the " + screen.name + "'s " + screen.scene);
              }
              running.render(*director->getRenderer(), *director->getOpenGLView());
              running1.render(*director->getRenderer(), *director->getOpenGLView());
              for (auto* drawing : {&fast, &fast1, &redrawn, &general}) {
                std::vector<double> spent;
                drawing->render(*director->getRenderer(), *director->getOpenGLView());
                for (int i = 0; i < 15; ++i) spent.push_back(timed(*drawing));
                const std::string path = drawing == &fast    ? "fast"
                                         : drawing == &fast1 ? "fast1"
                                         : drawing == &redrawn ? "redrawn"
                                                               : "general";
                fps(spent, screen.name + "_" + path);
                out[screen.name + "_" + path + "_threads"] = drawing->drawThreads();
              }
            }
          });
          return out;
        },
        &error);
    if (!f) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (const auto& [name, value] : *f) state.counters[name] = value;
  }
}

}  // namespace

BENCHMARK(BM_PlayedScreensDrawing)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlayedRunFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EarlierSampleBattleRunFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GiantFieldFramesNaviMap)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
