#include "Corvane/Common/Menu/CharacterMake/Create/Parts/SelectDetails.h"

#include <string>

#include "Corvane/Common/Menu/CharacterMake/CustomImageTop.h"
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"
#include "Corvane/Common/Menu/CharacterMake/SelectPersonality.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/PlayerRecords.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace Create {
namespace Parts {
namespace {

constexpr const char* kSceneFile = "2D/scene/chara_make/kz_win_parts.ccreator";
// The first slot name of each body type, then the first part name of each body type and slot.
constexpr int kSlotNameBase[6] = {19, 23, 27, 31, 35, 39};
constexpr int kPartNameBase[6][4] = {{43, 50, 57, 64},     {71, 78, 85, 92},     {99, 106, 113, 121},
                                     {129, 136, 143, 150}, {157, 164, 171, 178}, {185, 192, 199, 206}};

class SelectDetailsImpl final : public SelectDetails {
public:
  explicit SelectDetailsImpl(Main* main) : SelectDetails(main) {
    m_menuId = 2;
    m_closeTargetId = 1;
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    ::Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(*this, "node_btn_decision"),
                                                                [this](tovix2d::Node&) { tapDecide(); });
    Tovix2dEx::child<tovix2d::Label>(*this, s_medium_name).setString(makerMessage(272));
    showParts();
  }

  void returnSetup() override {
    m_step = 0;
    enable(true);
  }

  void tapDecide() override {
    if (!isEnable() || m_step != 0) return;
    ::Corvane::Menu::Se::playDecide();
    m_step = 3;
    if (::Corvane::Menu::Manager* manager = m_main->getManager()) {
      manager->push(SelectPersonality::create(m_main, SelectPersonalityResult::eSex_None));
    }
    enable(false);
  }

private:
  void showParts() {
    const CUSTOMMONSTER_PARAM* r = m_main->getCustomImageTop()->getCustomData();
    const int kind = r->kind < 6 ? r->kind : 0;
    std::string out;
    for (int s = 0; s < CustomUtil::kSlotNum; ++s) {
      // An empty slot names its none entry.
      out += makerMessage(kSlotNameBase[kind] + s) + ": " + makerMessage(kPartNameBase[kind][s] + CustomUtil::GetDispIdxToPartsIdx(r, s));
      out += "\n";
    }
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_text").setString(out);
  }

  int m_step = 0;
};

}  // namespace

tovix2d::RefPtr<SelectDetails> SelectDetails::create(Main* main) {
  return Tovix2dEx::createNode<SelectDetailsImpl, SelectDetails>(main);
}

}  // namespace Parts
}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
