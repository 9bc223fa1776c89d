/*
 * Builds two battle menu nodes, a tactics choice for one party monster and a one-line help text,
 * and gathers the party's monsters into lists. The gathered entries hold the same two types that
 * Tactics::create takes, a record and a battle monster. Both nodes are made through createNode,
 * and each setter works on a window or label that has to exist before the call.
 */
#include "Corvane/Battle/Menu/Object/Tactics.h"

#include <utility>

#include "Corvane/Menu/MonsterStatus/MainPageBase.h"
#include "Corvane/Menu/TacticsSelect/Window.h"
#include "Corvane/System/SharedFunctions.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {
namespace {

class TacticsImpl final : public Tactics {
public:
  TacticsImpl(MONSTER_INFO& info, const BTLMNS* battleMonster) : Tactics(info, battleMonster) {}

  void setup() override { setupCloseButton(false, false); }

  void setDecideCallback(std::function<void(int)> callback) override {
    // Without a window the callback is dropped, not kept for later, so this has to follow setup.
    if (Corvane::Menu::TacticsSelect::Window::Basic* window = getTacticsWindow()) {
      window->setDecideCallback(std::move(callback));
    }
  }
};

class TextWindowImpl final : public TextWindow {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_window_help.ccreator"; }

  void initializeCallback() override {
    // setText writes through this pointer without a check, so the label is looked up before the
    // first text is set.
    m_label = &Tovix2dEx::child<tovix2d::Label>(nodeTree(), "lab_player");
    m_label->setVisible(true);
    setText("");
    if (tovix2d::Node* enemy = Tovix2dEx::findChild(nodeTree(), "lab_enemy")) enemy->setVisible(false);
  }

  void setText(const std::string& text) override { m_label->setString(text); }

private:
  tovix2d::Label* m_label = nullptr;
};

}  // namespace

tovix2d::RefPtr<Tactics> Tactics::create(MONSTER_INFO& info, const BTLMNS* battleMonster) {
  return Tovix2dEx::createNode<TacticsImpl, Tactics>(info, battleMonster);
}

void Tactics::initPartyStandbyMonsterInfoArrays(std::vector<uint32_t>& uids, std::vector<BattleMonsterInfo>& infos) {
  uids.clear();
  infos.clear();
  uids.reserve(4);
  infos.reserve(8);
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(0, slot);
    MONSTER_INFO record{};
    // A slot that is empty or fails to convert adds to neither list. The lists stay aligned with
    // each other but not with the slots: with slots 0, 2 and 3 filled, entry 1 is slot 2.
    if (m == nullptr || !convertBtlmnsToMonster_Info(m, &record)) continue;
    uids.push_back(record.uid);
    infos.push_back(BattleMonsterInfo{record, *m});
  }
}

std::unique_ptr<Corvane::Menu::MonsterStatus::MainPageBase> Tactics::createPage() const {
  return Corvane::Menu::MonsterStatus::BattleMainPage::create();
}

tovix2d::RefPtr<TextWindow> TextWindow::create() { return Tovix2dEx::createNode<TextWindowImpl, TextWindow>(); }

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
