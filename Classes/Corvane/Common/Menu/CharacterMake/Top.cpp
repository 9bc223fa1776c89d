/*
 * Shows the first window of character making: a titled scene with an explanation text and a
 * two-row choice list. Choosing a row disables the window and pushes the next window onto the menu
 * manager; returnSetup undoes that when control comes back. The create type passed to create
 * selects the explanation text and decides whether setup adds a back button. A Back result from
 * the base update is also stored in the player setting.
 */
#include "Corvane/Common/Menu/CharacterMake/Top.h"

#include <memory>
#include <string>

#include "Corvane/Common/Menu/CharacterMake/Create/FromType.h"
#include "Corvane/Common/Menu/CharacterMake/Create/ImageSelect.h"
#include "Corvane/Common/Menu/CharacterMake/CustomImageTop.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "OldMenu/PlayerSetting.h"
#include "Script/GameFontDirect.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace {

constexpr const char* kSceneFile = "2D/scene/chara_make/kz_chara_make_top.ccreator";
// decide runs fadeIn as the next window is pushed, and returnSetup runs fadeOut on the way back.
constexpr float kFadeIn = 0.15f;
constexpr float kFadeOut = 0.2f;

class TopImpl final : public Top {
public:
  TopImpl(Main* main, Main::eCreateType createType) : Top(main), m_createType(createType) {}

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    if (CustomImageTop* stage = m_main->getCustomImageTop()) stage->setInitMode(CustomImageTop::eMode_Bg);
    auto& index = Tovix2dEx::child<tovix2d::Label>(*this, "lab_index01");
    index.setString("キャラメイク");
    index.setVisible(true);
    Tovix2dEx::child(*this, "lab_index02").setVisible(false);
    Tovix2dEx::child(*this, "spr_icon_tribe").setVisible(false);
    // Row 0 is labelled with message 237 and row 1 with 238; the chosen row's number goes to
    // decide.
    m_choice = createChoiceRows(Tovix2dEx::child(*this, "node_list_view"), 2, [](int r) { return r == 0 ? 237 : 238; },
                                [this](uint32_t r) { decide(r); });
    auto& label = Tovix2dEx::child<tovix2d::Label>(*this, "lab_text");
    const std::string explanation = textOf(m_createType);
    label.setString(explanation);
    const Vop::Mobile::Color8 c = GameFontDirect::getColorTBL(5);
    ::Corvane::Menu::Utils::changeLabelColor(label, explanation, tovix2d::Color3B(c.GetR(), c.GetG(), c.GetB()));
  }

  void setup() override {
    Top::setup();
    if (m_createType == Main::eCreateType_NewGame) addBackButton(true);
  }

  // Mirrors decide: input, list items and fade are restored, and the stage goes back to its
  // background mode.
  void returnSetup() override {
    enable(true);
    m_choice->setEnableItemAll(true, true);
    fadeOut(kFadeOut);
    if (CustomImageTop* stage = m_main->getCustomImageTop()) stage->setChangeMode(CustomImageTop::eMode_Bg, false);
  }

  int32_t update() override {
    const int32_t result = Top::update();
    if (result == Back) {
      // The result still goes to the caller; the stored 2 is an extra record of the Back.
      if (PlayerSetting* setting = PlayerSetting::GetInstance()) setting->mResult = 2;
    }
    return result;
  }

  ::Corvane::Menu::Choice::Main* getChoice() const override { return m_choice.get(); }

private:
  void decide(uint32_t row) {
    // The window is disabled before the push, so a second decision is ignored until returnSetup
    // enables it again.
    if (!isEnable()) return;
    enable(false);
    if (::Corvane::Menu::Manager* manager = m_main->getManager()) {
      if (row == 0) {
        manager->push(Create::ImageSelect::create(m_main));
      } else {
        manager->push(Create::FromType::create(m_main));
      }
    }
    m_choice->setEnableItemAll(false, true);
    fadeIn(kFadeIn);
  }

  Main::eCreateType m_createType;
  // Null until initializeCallback builds the rows, so getChoice gives null before that.
  std::shared_ptr<::Corvane::Menu::Choice::Main> m_choice;
};

}  // namespace

// Messages are joined in a fixed order: a new game gives 229, 232, 233; First gives 230, 232, 233;
// Again gives 232, 233, then 234 and 235 if their flags are set.
std::string Top::textOf(Main::eCreateType createType) {
  std::string out;
  if (createType == Main::eCreateType_NewGame) out += makerMessage(229);
  if (createType == Main::eCreateType_First) out += makerMessage(230);
  out += makerMessage(232);
  out += makerMessage(233);
  if (createType == Main::eCreateType_Again) {
    if (SynGame_GetEvtBitFlg(1270) > 0) out += makerMessage(234);
    if (SynGame_GetEvtBitFlg(1250) > 0) out += makerMessage(235);
  }
  return out;
}

tovix2d::RefPtr<Top> Top::create(Main* main, Main::eCreateType createType) {
  return Tovix2dEx::createNode<TopImpl, Top>(main, createType);
}

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
