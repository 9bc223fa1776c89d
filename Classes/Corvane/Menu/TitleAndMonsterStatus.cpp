/*
 * Joins a title bar and one of three status pages in a single scene. create checks the type and
 * makes the node, initializeCallback builds both parts and hangs them on their placeholder nodes,
 * and setMonster then sends the same monster to both. setMonster uses the two parts without a null
 * check, so it has to come after initialization.
 */
#include "Corvane/Menu/TitleAndMonsterStatus.h"

#include <memory>

#include "Corvane/Menu/MonsterStatus/MainPageBase.h"
#include "Corvane/Menu/Title/Main.h"
#include "Tovix2dEx/Utility.h"
#include "Base/Exception.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Menu {
namespace {

std::unique_ptr<MonsterStatus::MainPageBase> createPage(int32_t type) {
  switch (type) {
    case TitleAndMonsterStatus::Field: return MonsterStatus::MainPage::create();
    case TitleAndMonsterStatus::Battle: return MonsterStatus::BattleMainPage::create();
    case TitleAndMonsterStatus::BattleEnemy: return MonsterStatus::BattleMainPageEnemy::create();
    // The type was already checked in create, so this path is a second guard for a case added to
    // the enum but not to this switch.
    default: break;
  }
  ::Vop::Detail::throwCondition("type <= eStatusType::BattleEnemy", {}, "Classes/Corvane/Menu/TitleAndMonsterStatus",
                                __LINE__, "createPage");
}

class TitleAndMonsterStatusImpl final : public TitleAndMonsterStatus {
public:
  explicit TitleAndMonsterStatusImpl(int32_t type) : m_type(type) {}
  // The page goes before the title bar.
  ~TitleAndMonsterStatusImpl() override {
    m_page.reset();
    m_title.reset();
  }

  InitializationParameter initializationParameter() override { return "2D/scene/battle_menu/kz_window_status.ccreator"; }

  void initializeCallback() override {
    m_title = Title::Main::create();
    tovix2d::Node& header = Tovix2dEx::child(nodeTree(), "node_header");
    tovix2d::Node* bar = m_title->getRootNode();
    header.addChild(bar);
    // The bar's position is adjusted only under an ordinary node, not when the header node is
    // itself a scene.
    if (dynamic_cast<tovix2d::Scene*>(&header) == nullptr) Tovix2dEx::adjustPosition(*bar);
    m_page = createPage(m_type);
    Tovix2dEx::child(nodeTree(), "node_window_status").addChild(m_page->getRootNode());
  }

  // Neither the monster nor the battle record is stored in this class; call it again to show
  // changed values.
  void setMonster(const MONSTER_INFO& info, boost::optional<const BTLMNS&> btlmns) override {
    m_title->setMonsterName(info);
    m_page->setup(info, btlmns);
  }

private:
  // Kept from the constructor because the page is not built until initializeCallback.
  int32_t m_type;
  std::unique_ptr<Title::Main> m_title;
  std::unique_ptr<MonsterStatus::MainPageBase> m_page;
};

}  // namespace

tovix2d::RefPtr<TitleAndMonsterStatus> TitleAndMonsterStatus::create(eStatusType type) {
  // Checked before anything is built, so a bad type leaves no half-made node behind.
  if (type < Field || type > BattleEnemy) {
    ::Vop::Detail::throwCondition("type <= eStatusType::BattleEnemy", {}, "Classes/Corvane/Menu/TitleAndMonsterStatus",
                                  __LINE__, "create");
  }
  return Tovix2dEx::createNode<TitleAndMonsterStatusImpl, TitleAndMonsterStatus>(static_cast<int32_t>(type));
}

}  // namespace Menu
}  // namespace Corvane
