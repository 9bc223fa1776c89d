/*
 * Shows what a monster would become with a crest, then applies the crest on one touch. The
 * constructor computes the preview once, and initializeCallback hands its lists to the
 * sub-windows. A touch on the button runs decide, which locks the screen, starts the fade and
 * applies the crest at once; later calls of update wait for the fade to end before they push the
 * use demo. m_decided and m_demoPushed keep both steps to a single run.
 */
#include "Corvane/Coupling/Menu/Crest/Confirm.h"

#include <memory>

#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Coupling/Menu/Crest/FeatureWindows.h"
#include "Corvane/Coupling/Menu/Crest/Rules.h"
#include "Corvane/Coupling/Menu/Crest/SelectMonsterFeatWindow.h"
#include "Corvane/Coupling/Menu/Crest/UseDemo.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

namespace {

// Opaque black: the colour's alpha is its lowest byte.
constexpr uint32_t kFadeOpaque = 0x000000FFu;

class ConfirmImpl final : public Confirm {
public:
  ConfirmImpl(const MONSTER_INFO& monster, unsigned crest, const std::vector<int>& chosen)
      : m_monster(monster), m_crest(crest) {
    // Computed before anything is applied, so the lists stay as first shown even after decide has
    // changed the kept monster. A preview entry of 512 stays 512 in m_feats and appears as 12 in
    // m_strengthened; entries up to 500 add nothing there.
    Preview preview = makePreview(monster, crest, chosen);
    m_strengthened = std::move(preview.strengthened);
    m_feats = std::move(preview.feats);
    m_menuId = 0;
    m_closeTargetId = 1;
    m_backTargetId = 0;
    m_openEffect = 1;
    m_closeEffect = 1;
    m_forceBackButton = true;
  }

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    setupCloseButton(true, false);
    m_title = Corvane::Menu::Title::Main::create();
    m_title->setTitleName(Ui::Utils::message(4, 13, 214));
    tovix2d::Node& header = Tovix2dEx::child(tree, "node_header");
    header.addChild(m_title->getRootNode());
    Tovix2dEx::adjustPosition(*m_title->getRootNode());
    m_detail = SelectMonsterFeatWindow::create(
        InitializationParameter(Tovix2dEx::child(tree, "node_win_monster_detail"), *animationManager()), m_crest);
    m_detail->setMonster(m_monster, m_feats);
    m_upgrade = UpgradeFeatureWindow::create(
        InitializationParameter(Tovix2dEx::child(tree, "node_win_strengthen"), *animationManager()), m_strengthened);
    m_bonus = BonusFeatureWindow::create(
        InitializationParameter(Tovix2dEx::child(tree, "node_win_add"), *animationManager()), m_crest);
    setupUpgradeButton(Tovix2dEx::child(tree, "node_win_btn_strengthen", "node_btn_decision"));
  }

  int32_t update() override {
    // m_demoPushed is set only when the push can happen, so without a manager the test is repeated
    // at the next update. Without a fade object there is nothing to wait for and the demo follows
    // at once.
    if (m_decided && !m_demoPushed && !isEnable()) {
      Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain();
      if ((fade == nullptr || fade->isEnd()) && m_manager != nullptr) {
        m_demoPushed = true;
        m_manager->push(UseDemo::create(m_monster.uid, m_crest));
      }
    }
    return WindowBase::update();
  }

  void decide() override {
    // Only the first touch gets through: the screen stays disabled until the demo unwinds it.
    if (!isEnable() || m_decided) return;
    enable(false);
    m_decided = true;
    Corvane::Menu::Se::playDecide();
    if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain()) {
      fade->startFromCurrent(kFadeOpaque, Corvane::Menu::Manager::getFadeFrame());
    }
    // Passes the base ids from the preview, not the raw choice; they fill the three slots in
    // order, so {12, 40} is stored as 12, 40, 0.
    applyCrest(m_monster.uid, m_crest, m_strengthened);
  }

  const std::vector<int>& getStrengthened() const override { return m_strengthened; }
  const std::vector<int>& getPreviewFeats() const override { return m_feats; }

private:
  void setupUpgradeButton(tovix2d::Node& button) {
    Corvane::Menu::Button::Utility::createAndAddEventListener(button, [this](tovix2d::Node&) { decide(); });
  }

  // A reference, not a copy: the caller's monster must outlive this screen, since update still
  // reads its uid after the fade.
  const MONSTER_INFO& m_monster;
  unsigned m_crest;
  std::vector<int> m_strengthened;
  std::vector<int> m_feats;
  tovix2d::RefPtr<SelectMonsterFeatWindow> m_detail;
  tovix2d::RefPtr<UpgradeFeatureWindow> m_upgrade;
  tovix2d::RefPtr<BonusFeatureWindow> m_bonus;
  std::unique_ptr<Corvane::Menu::Title::Main> m_title;
  bool m_decided = false;
  bool m_demoPushed = false;
};

}  // namespace

tovix2d::RefPtr<Confirm> Confirm::create(const MONSTER_INFO& monster, unsigned crest, std::vector<int> chosen) {
  return Tovix2dEx::createNode<ConfirmImpl, Confirm>(monster, crest, chosen);
}

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
