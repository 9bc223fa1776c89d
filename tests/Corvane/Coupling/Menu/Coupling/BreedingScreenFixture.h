#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../../Menu/MenuWidgetFixture.h"
#include "App/StaticInstance.h"
#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"
#include "Corvane/Coupling/Menu/Main.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

// The breeding screens over the whole sample data, with the sample pair of kinds 1 and 11
// as parents of a fresh flow record and its first candidate as the child.
class BreedingScreenTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-breeding-screens-",
                                            {"scenes", "fonts", "textures", "param", "messages", "coupling"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    ConnectMessageHooks();
    m_pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }
  void TearDown() override {
    if (m_ownsField) StaticInstance::mFieldMain.reset();
    m_data.reset();
    EnmyKind_ReleaseEnmyKindTbl();
    m_pack.reset();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }

  // Father and mother skill ids, six slots each; the child is candidate 0 with its skill list.
  Corvane::Coupling::Menu::Coupling::CouplingData& pair(std::initializer_list<int> fatherSkills,
                                                        std::initializer_list<int> motherSkills) {
    m_data = std::make_unique<Corvane::Coupling::Menu::Coupling::CouplingData>();
    m_father = parent(1, 0, fatherSkills);
    m_mother = parent(11, 1, motherSkills);
    m_data->SetFatherInfo(&m_father, 1);
    m_data->SetMotherInfo(&m_mother, 2);
    m_data->UpdateShopCplChildCand();
    m_data->CreateChildParam(0);
    m_data->CreateSkillList(0);
    m_data->ClearSelectSkillIndex();
    return *m_data;
  }
  // The index in the child's skill list of that skill id, -1 when absent.
  int listIndexOf(int id) {
    MONSTER_SKILL** list = m_data->GetSkillList();
    for (int i = 0; i < MenuCouplingBornChildList::kSkillListNum; ++i) {
      if (list[i] != nullptr && list[i]->id == id) return i;
    }
    return -1;
  }

  // A menu manager where the game keeps its menus: on the HUD layer, under the front layer in
  // which message boxes open, so a box takes the touches before the screen beneath it.
  static tovix2d::RefPtr<Corvane::Menu::Manager> hudManager() {
    tovix2d::RefPtr<Corvane::Menu::Manager> manager = Corvane::Menu::Manager::create();
    StaticInstance::mSceneRenderTree->getHudLayer()->addChild(manager.get());
    return manager;
  }

  // The frame that the menus' sprite change gives for that path.
  static bool shows(tovix2d::Node& node, const std::string& path) {
    auto* sprite = dynamic_cast<tovix2d::Sprite*>(&node);
    tovix2d::Sprite* expected = tovix2d::Sprite::create();
    Corvane::Ui::Utils::changeSprite(*expected, path);
    return sprite != nullptr && expected->getSpriteFrame() != nullptr &&
           sprite->getSpriteFrame() == expected->getSpriteFrame();
  }
  // The message boxes open now, oldest first.
  std::vector<Corvane::Menu::Window::NoticeWindow*> notices() {
    std::vector<Corvane::Menu::Window::NoticeWindow*> out;
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&](Corvane::Menu::Window::NoticeWindow& w) {
      if (w.isVisible()) out.push_back(&w);
      return false;
    });
    return out;
  }

  // The field's top display with the breeding top menu over it, on that manager, as the field
  // shop leaves them when a demo starts; the field goes again when the test ends.
  struct FieldDisplay {
    tovix2d::RefPtr<Corvane::Field::Menu::Top::Main> top;
    tovix2d::RefPtr<Corvane::Coupling::Menu::Main> breedingTop;
    bool shown() const { return top->isVisible() && breedingTop->isVisible(); }
    bool hidden() const { return !top->isVisible() && !breedingTop->isVisible(); }
  };
  FieldDisplay fieldDisplay(Corvane::Menu::Manager& manager) {
    FieldDisplay d{Corvane::Field::Menu::Top::Main::createWithoutScene(), Corvane::Coupling::Menu::Main::create()};
    manager.push(d.top);
    d.breedingTop->m_keepLowerVisible = true;
    manager.push(d.breedingTop);
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    StaticInstance::mFieldMain->setFieldTop(d.top);
    m_ownsField = true;
    return d;
  }

  std::unique_ptr<Corvane::Coupling::Menu::Coupling::CouplingData> m_data;
  bool m_ownsField = false;
  MONSTER_INFO m_father{};
  MONSTER_INFO m_mother{};

private:
  static MONSTER_INFO parent(int kind, int sex, std::initializer_list<int> skills) {
    MONSTER_INFO m{};
    m.uid = static_cast<uint32_t>(kind);
    m.kind = static_cast<decltype(m.kind)>(kind);
    m.step = 1;
    m.sex = static_cast<uint8_t>(sex);
    m.prm.level = 20;
    int slot = 0;
    for (int id : skills) {
      m.skill[slot].id = static_cast<uint16_t>(id);
      m.skill[slot].value = 10;
      ++slot;
    }
    return m;
  }
  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> m_pack;
};
