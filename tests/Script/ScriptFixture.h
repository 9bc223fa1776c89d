#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Battle/BtlGameDataHooks.h"
#include "Script/EventMine.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"
#include "romgen/EventScriptCompiler.h"

// A script compiled by the data builder's compiler, held by a reader, and one processor on
// one of its blocks. The shared stores start cleared; the game state reaches the battle's
// rules of joining monsters as it does once the main object has started.
class ScriptFixture {
public:
  ScriptFixture() {
    clearStores();
    Btl_FillGameDataHooks();
  }

  static void clearStores() {
    ScriptProcessor::Process::ClearStores();
    ScriptCommands::m_cmp_flg = 0;
  }

  void load(const std::string& source) {
    romgen::EventScriptWriter w;
    romgen::compileEventScript(source, "test.evs", w);
    loadImage(w.image());
  }
  void loadImage(const std::vector<unsigned char>& image) {
    void* copy = std::malloc(image.size());
    std::memcpy(copy, image.data(), image.size());
    reader.SetScriptImage(copy, static_cast<uint32_t>(image.size()));
  }
  // Starts a processor on the block; false when the reader has no such block.
  bool start(int block = 0) {
    processor = std::make_unique<ScriptProcessor>(mines);
    if (!reader.ExistEventBlock(block)) return false;
    processor->SetScriptData(reader.GetScriptPtr(), reader.GetScriptSize(), reader.GetStartScriptCounter(block));
    return true;
  }
  // Runs frames until the block finishes (at most n); the number of frames run.
  int run(int n = 1) {
    for (int f = 1; f <= n; ++f) {
      if (processor->Update()) return f;
    }
    return n;
  }
  static float& var(int i) { return ScriptProcessor::Process::m_var[i]; }
  static float& reg(int i) { return ScriptProcessor::Process::m_reg[i]; }

  ScriptReader reader;
  EventMine mines[ScriptProcessor::kMineNum];
  std::unique_ptr<ScriptProcessor> processor;
};
