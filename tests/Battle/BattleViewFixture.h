#pragma once

// A battle view over the fixture's fight, with camera files of the named sets in the data folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "../BattleView/RecordingFade.h"
#include "BattleFixture.h"
#include "Battle/BtlCam.h"
#include "BattleView/BattleAnimCamera.h"
#include "BattleView/BattleCameraResManager.h"
#include "BattleView/BattleMain.h"
#include "tovix2d/platform/FileUtils.h"

class BattleViewTest : public BattleTest {
protected:
  using CameraFile = std::string (*)(const std::string& name);

  // Files "<set>_00.json" on, each a camera move named after its file.
  void SetUpView(std::initializer_list<const char*> sets, int filesPerSet, CameraFile cameraFile) {
    const std::string root = tovix2d::FileUtils::getInstance()->getRootFolder();
    for (const char* set : sets) {
      const std::filesystem::path dir = std::filesystem::path(root) / "Battle" / "Camera" / set;
      std::filesystem::create_directories(dir);
      for (int n = 0; n < filesPerSet; ++n) {
        char file[64];
        std::snprintf(file, sizeof file, "%s_%02d", set, n);
        std::ofstream(dir / (std::string(file) + ".json")) << cameraFile(file);
      }
    }
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    m_view = std::make_unique<BattleMain>();
    BattleMain::Services s;
    s.fadeMain = &m_main;
    s.fadeSub = &m_sub;
    s.fadeMain3D = &m_main3D;
    m_view->SetServices(s);
  }
  void TearDownView() {
    m_view->ExitScene();
    m_view.reset();
  }

  // The view set up over one ally and these enemies, the fight's slots copied to the monsters.
  void startFight(int ally, std::initializer_list<int> enemies) {
    for (int slot = 0; slot < 4; ++slot) {
      std::memset(static_cast<void*>(&BtlDlvr_GetPartyEnmyInfo(slot)->info), 0, sizeof(BTLMNSINFO));
    }
    put(0, 0, ally, 10, 10);
    int slot = 0;
    for (int k : enemies) put(1, slot++, k, 10, 10);
    ASSERT_EQ(m_view->InitScene(), 1);
    m_view->GetCameraResMan()->Init(0);
    BtlMns_CopyDlvrToMns();
  }

  // The name of the camera move loaded in this slot; empty when none.
  static std::string cameraName(int slot) {
    const CAMANM* a = BtlCam_GetCanAnim(slot);
    return a != nullptr && a->camera != nullptr ? a->camera->GetName() : "";
  }

  RecordingFade m_main, m_sub, m_main3D;
  std::unique_ptr<BattleMain> m_view;
};
