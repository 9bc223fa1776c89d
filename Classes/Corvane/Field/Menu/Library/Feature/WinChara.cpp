/*
 * Shows one trait's name and help, a second box for its companion trait when that is open, and the
 * window of the monsters that have the trait. initializationParameter() must run before
 * initializeCallback(): it settles m_companion and the scene together, and the callback looks for
 * the second box only when m_companion is set. getWindowSize() measures the nodes of whichever
 * scene was chosen.
 */
#include "Corvane/Field/Menu/Library/Feature/WinChara.h"

#include <utility>

#include "Corvane/Field/Menu/Library/Feature/WinMonsterSkill.h"
#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Feature {
namespace {

constexpr int kCompanionFlag = 1270;
// Trait 12, for example, has its companion's name and help at number 512.
constexpr int kCompanionOffset = 500;
constexpr const char* kTwoBoxes = "2D/scene/library/kz_win_characteristic_sp.ccreator";

class WinCharaImpl final : public WinChara {
public:
  WinCharaImpl(InitializationParameter param, int number) : m_param(std::move(param)), m_number(number) {}

  // Chosen just before the tree is built, so every step of the page chooses again.
  InitializationParameter initializationParameter() override {
    m_companion = SynGame_GetEvtBitFlg(kCompanionFlag) != 0 || Helper::isLibraryAllFree();
    // The two-box scene replaces even a scene passed to create(), because node_win_text_sp is
    // looked up whenever m_companion is set.
    if (m_companion) m_param = InitializationParameter(kTwoBoxes);
    return m_param;
  }

  void initializeCallback() override {
    using Corvane::Ui::Utils::getTokuseiHelp;
    using Corvane::Ui::Utils::getTokuseiName;
    tovix2d::Node& box = Tovix2dEx::child(*this, "node_win_text");
    Tovix2dEx::child<tovix2d::Label>(box, "lab_index").setString(getTokuseiName(m_number));
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_index").setString(getTokuseiName(m_number));
    Tovix2dEx::child<tovix2d::Label>(box, "lab_text").setString(getTokuseiHelp(m_number));
    if (m_companion) {
      tovix2d::Node& second = Tovix2dEx::child(*this, "node_win_text_sp");
      Tovix2dEx::child<tovix2d::Label>(second, "lab_index").setString(getTokuseiName(m_number + kCompanionOffset));
      Tovix2dEx::child<tovix2d::Label>(*this, "lab_index").setString(getTokuseiName(m_number));
      auto& help = Tovix2dEx::child<tovix2d::Label>(second, "lab_text");
      help.setString(getTokuseiHelp(m_number + kCompanionOffset));
      help.setTextColor(tovix2d::Color4B::WHITE);
    }
    tovix2d::RefPtr<WinMonsterSkill> holders = WinMonsterSkill::create(m_number);
    tovix2d::Node& holder = Tovix2dEx::child(*this, "node_win_monster_skill");
    holder.addChild(holders.get());
    // The position is adjusted only under a holder that is not itself a scene.
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*holders);
  }

  // The holder node's own content size counts here, not that of the window added to it. A frame
  // 260 high and a holder 180 high give 440, at the frame's width.
  tovix2d::Size getWindowSize() override {
    const tovix2d::Size flame = Tovix2dEx::child(*this, "spr_win_flame").getContentSize();
    const tovix2d::Size holders = Tovix2dEx::child(*this, "node_win_monster_skill").getContentSize();
    return tovix2d::Size(flame.width, flame.height + holders.height);
  }

private:
  InitializationParameter m_param;
  int m_number;
  // Holds no answer until initializationParameter() has run.
  bool m_companion = false;
};

}  // namespace

tovix2d::RefPtr<WinChara> WinChara::create(int number) {
  return create("2D/scene/library/kz_win_characteristic.ccreator", number);
}

tovix2d::RefPtr<WinChara> WinChara::create(const InitializationParameter& param, int number) {
  return Tovix2dEx::createNode<WinCharaImpl, WinChara>(param, number);
}

}  // namespace Feature
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
