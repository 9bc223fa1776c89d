/*
 * Shows a monster's traits in a fixed set of rows, page by page, with its name and family icon,
 * and the stone of a crest when there is one. setupFeatList builds the rows and wires pager, swipe
 * and buttons once; setMonster then works out the trait list and page count, and needs those rows
 * to exist. Pager and swipe both go through turn, which changes m_page and has showPage refill the
 * rows from m_feats. The decide and close buttons forward to callbacks set by the owner.
 */
#include "Corvane/Coupling/Menu/Crest/SelectMonsterFeatWindow.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "Battle/ItemTbl.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Control/Pager.h"
#include "Corvane/Menu/Control/Swipe.h"
#include "Corvane/Menu/MonsterStatus/Characteristic.h"
#include "Corvane/Menu/MonsterStatus/ListCharacteristic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

namespace {

using Corvane::Menu::MonsterStatus::ListCharacteristic;
namespace Icon = Corvane::Menu::Utils::Icon;

// A name from a save is not promised to end inside its field.
std::string ownName(const MONSTER_INFO& m) {
  // One byte longer than the field and zeroed, so the text ends even when the name fills the field
  // completely.
  std::array<unsigned char, sizeof(m.name) + 1> text{};
  std::memcpy(text.data(), m.name, sizeof(m.name));
  return Ui::Utils::mesToUtf8(text.data());
}

class SelectMonsterFeatWindowImpl final : public SelectMonsterFeatWindow {
public:
  SelectMonsterFeatWindowImpl(InitializationParameter parameter, unsigned crest)
      : m_parameter(std::move(parameter)), m_crest(crest) {}

  InitializationParameter initializationParameter() override { return m_parameter; }
  void initializeCallback() override { setupFeatList(); }

  void setupFeatList() override {
    // The method runs from initializeCallback and is public as well; without this test a second
    // call would add the rows and button listeners twice.
    if (m_setUp) return;
    m_setUp = true;
    tovix2d::Node& pager = Tovix2dEx::child(*this, "node_pager_monster");
    m_pager = Corvane::Menu::Control::Pager::create();
    // The button named right goes back, the one named left forward.
    m_pager->setup(&Tovix2dEx::child(pager, "node_btn_pager_r"), &Tovix2dEx::child(pager, "node_btn_pager_l"));
    m_pager->setCallbackLeft([this] { turn(-1); });
    m_pager->setCallbackRight([this] { turn(+1); });
    tovix2d::Node& list = Tovix2dEx::child(*this, "node_characteristic");
    m_swipe = Corvane::Menu::Control::Swipe::create();
    m_swipe->setup(&list);
    // A swipe to the right steps back a page, one to the left steps forward.
    m_swipe->setCallback([this](bool toRight) { turn(toRight ? -1 : +1); });
    for (int i = 1; i <= kRowNum; ++i) {
      char name[40];
      std::snprintf(name, sizeof(name), "node_list_characteristic_%02d", i);
      // Scene names count from 01 and the array from 0: i = 1 puts row 0 under
      // node_list_characteristic_01, i = 10 puts row 9 under node_list_characteristic_10.
      auto& row = m_rows[static_cast<size_t>(i - 1)];
      row = ListCharacteristic::create();
      Tovix2dEx::child(list, name).addChild(row.get());
      row->clear();
    }
    // Both buttons are looked up with findChild and may be absent; no listener is added then.
    if (tovix2d::Node* decide = Tovix2dEx::findChild(*this, "node_btn_decision")) {
      Corvane::Menu::Button::Utility::createAndAddEventListener(*decide, [this](tovix2d::Node&) {
        if (!m_onDecide) return;
        Corvane::Menu::Se::playDecide();
        m_onDecide();
      });
    }
    if (tovix2d::Node* close = Tovix2dEx::findChild(*this, "node_btn_close")) {
      Corvane::Menu::Button::Utility::createAndAddEventListener(*close, [this](tovix2d::Node&) {
        if (!m_onClose) return;
        Corvane::Menu::Se::playCancel();
        m_onClose();
      });
    }
    showStone();
  }

  void setMonster(const MONSTER_INFO& monster, const std::vector<int>& feats) override {
    m_page = 0;
    m_feats = feats.empty() ? Corvane::Menu::MonsterStatus::Characteristic::makeList(monster, true) : feats;
    // 10 traits give (10 - 1) / 10 + 1 = 1 page, 11 give 2. The empty list is handled apart
    // because size() is unsigned and 0 - 1 would wrap to a huge number.
    m_pageCount = m_feats.empty() ? 1 : static_cast<int>((m_feats.size() - 1) / kRowNum) + 1;
    Tovix2dEx::child(*this, "node_pager_monster").setVisible(m_pageCount > 1);
    showPage();
    tovix2d::Node& header = Tovix2dEx::child(*this, "node_monster");
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(header, "spr_icon_family_01"),
                            Corvane::Menu::Utils::getMNSTypeIconPath(monster.kind));
    Tovix2dEx::child<tovix2d::Label>(header, "lab_name").setString(ownName(monster));
  }

  void setDecideCallback(std::function<void()> callback) override { m_onDecide = std::move(callback); }
  void setCloseCallback(std::function<void()> callback) override { m_onClose = std::move(callback); }
  int getPage() const override { return m_page; }
  int getPageCount() const override { return m_pageCount; }

private:
  // Both ways wrap round.
  void turn(int step) {
    // m_pageCount is 0 until the first setMonster, and the remainder below would divide by it.
    if (m_pageCount <= 0) return;
    // Adding m_pageCount keeps the left side from going negative: on page 0 of 3 a step of -1
    // gives (0 - 1 + 3) % 3 = 2, while -1 % 3 is -1 in C++.
    m_page = (m_page + step + m_pageCount) % m_pageCount;
    showPage();
  }

  void showPage() {
    for (int j = 0; j < kRowNum; ++j) {
      ListCharacteristic& row = *m_rows[static_cast<size_t>(j)];
      // Page 1, row 3 is index 13. Rows past the end of m_feats are cleared, or they would still
      // show the page before.
      const size_t at = static_cast<size_t>(m_page) * kRowNum + static_cast<size_t>(j);
      if (at < m_feats.size()) {
        row.setCharacteristic(m_feats[at], m_crest == 0);
      } else {
        row.clear();
      }
    }
  }

  void showStone() {
    tovix2d::Node& stone = Tovix2dEx::child(*this, "node_stone");
    // A stone kind outside the pictures (a broken item table) shows no stone.
    const int kind = m_crest != 0 ? Item_GetCategory1(static_cast<int>(m_crest)) : -1;
    const bool shown = kind >= 0 && kind < static_cast<int>(Icon::eStoneFiles::Num);
    stone.setVisible(shown);
    if (!shown) return;
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(stone, "spr_magic_stone_01"),
                            Icon::getStoneName(static_cast<Icon::eStoneFiles>(kind)));
    const unsigned char* name = Item_GetItemName(static_cast<int>(m_crest));
    Tovix2dEx::child<tovix2d::Label>(stone, "lab_magic_stone").setString(name != nullptr ? Ui::Utils::mesToUtf8(name) : "");
    Tovix2dEx::child(stone, "lab_level").setVisible(false);
    Tovix2dEx::child(stone, "lab_value").setVisible(false);
  }

  InitializationParameter m_parameter;
  unsigned m_crest;
  std::array<tovix2d::RefPtr<ListCharacteristic>, kRowNum> m_rows;
  std::vector<int> m_feats;
  std::unique_ptr<Corvane::Menu::Control::Swipe> m_swipe;
  std::unique_ptr<Corvane::Menu::Control::Pager> m_pager;
  int m_pageCount = 0;
  int m_page = 0;
  std::function<void()> m_onDecide;
  std::function<void()> m_onClose;
  bool m_setUp = false;
};

}  // namespace

tovix2d::RefPtr<SelectMonsterFeatWindow> SelectMonsterFeatWindow::create(InitializationParameter parameter, unsigned crest) {
  return Tovix2dEx::createNode<SelectMonsterFeatWindowImpl, SelectMonsterFeatWindow>(std::move(parameter), crest);
}

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
