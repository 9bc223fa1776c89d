/*
 * Buys a weapon and puts it straight on the monster the player picks. canSelectIcon limits the
 * choice to monsters that can wear the item; selectCallback then buys, takes off the old
 * equipment, puts on the new and fills in the names for the closing notice. The purchase happens
 * at that point, not when the menu opens. Deciding the notice runs backToShop, which closes this
 * menu and the equip prompt.
 */
#include "Corvane/Shop/Menu/MonsterSelect.h"

#include <algorithm>
#include <array>
#include <string>

#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Shop/Menu/Internal/Base.h"
#include "Corvane/Shop/Menu/Internal/Buy/Base.h"
#include "Corvane/Shop/Menu/Top/Equip.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameMonster.h"
#include "OldMenu/MenuUtil.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Shop {
namespace Menu {

namespace {

using Corvane::Menu::Window::NoticeWindow;

class MonsterSelectImpl final : public MonsterSelect {
public:
  // m_itemId is inherited, so it cannot stand in the initializer list and is assigned in the body.
  MonsterSelectImpl(int item, int price) : m_price(price) { m_itemId = item; }

  void setupCallback() override {
    setVisible(Infomation01, false);
    setVisible(Infomation02, false);
  }
  bool canSelectIcon(uint32_t uid) const override {
    const MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
    return monster != nullptr && MenuUtil::CheckEquip(monster, static_cast<unsigned char>(Item_GetCategory1(m_itemId)));
  }
  std::string titleName() const override { return Ui::Utils::message(4, 40, 0); }
  std::string headlineName() const override { return Ui::Utils::message(4, 41, 15); }
  int32_t selectMonsterIconSeId() const override { return Corvane::Menu::Se::Equip; }

  void selectCallback(const Corvane::Menu::MonsterSelect::SelectCallbackInfo& info) override {
    MONSTER_INFO* monster = SynGame_GetMonsterInfo(info.uid);
    // The wearing rule is checked again here, so a decision on an unsuitable monster spends
    // nothing.
    if (monster == nullptr || !canSelectIcon(info.uid)) return;
    // Keep the purchase ahead of SynGame_RemoveEquip: a failure can then return with the monster
    // unchanged. The price comes first here, the reverse of the order in create.
    const int32_t equipUid = Shop::Menu::Internal::Buy::Base::execBuy_price(m_price, m_itemId);
    if (equipUid <= 0) {
      // The equipment stock was full: nothing was bought, so the monster keeps its weapon.
      noticeWindow(Shop::Menu::Internal::Base::getTextItemOver());
      return;
    }
    // A uid of 0 means that nothing is worn, so there is nothing to take off.
    if (monster->prm.equip_info.uid != 0) SynGame_RemoveEquip(monster->prm.equip_info.uid);
    SynGame_SetEquip(info.uid, static_cast<unsigned>(equipUid));
    refreshStatus();

    if (const unsigned char* name = GetMessageStartPoint(3, 0, static_cast<unsigned>(m_itemId))) {
      SetMcrMesBuf_ExitMsg(name, 0);
    }
    // A damaged save may fill the name field without its terminator.
    std::array<unsigned char, sizeof(monster->name) + 1> monsterName{};
    // The array is one longer than the name field and starts zeroed, so the last element stays 0
    // and ends even a completely filled name.
    std::copy(std::begin(monster->name), std::end(monster->name), monsterName.begin());
    SetMcrMesBuf(monsterName.data(), static_cast<int>(MsgLen(monsterName.data())), 32);
    noticeWindow(Ui::Utils::message(4, 42, 75));
  }

  void noticeWindow(const std::string& text) {
    Corvane::Menu::Se::playMoneyClink();
    // Equip is the sound that selectMonsterIconSeId names for picking a monster; at volume 0 it
    // leaves the money sound to be heard alone.
    Corvane::Menu::Se::setVolume(Corvane::Menu::Se::Equip, 0.0F, 0);
    enable(false);
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, false, true);
    box->setIndexText(Ui::Utils::message(4, 42, 73));
    box->setText(text);
    // The callback holds its own reference, so this menu stays alive until the notice lets go of
    // the callback.
    tovix2d::RefPtr<MonsterSelectImpl> self(this);
    box->setCallback([self](NoticeWindow&, NoticeWindow::eButton) { self->backToShop(); });
  }

  // Both this choice and the equip prompt close at once, so the weapon list shows next.
  void backToShop() {
    if (Corvane::Menu::Manager* manager = getMenuManager()) {
      for (int32_t i = 0; i < manager->getMenuCount(); ++i) {
        // The prompt is found by its type and not by its position, so the other menus are left as
        // they are.
        if (auto* prompt = dynamic_cast<Top::Equip*>(manager->getMenu(i))) {
          prompt->m_openEffect = 0;
          prompt->m_closeEffect = 0;
          prompt->setBackProc();
        }
      }
    }
    setBackProc();
  }

private:
  int m_price;
};

}  // namespace

tovix2d::RefPtr<MonsterSelect> MonsterSelect::create(int item, int price) {
  return Tovix2dEx::createNode<MonsterSelectImpl, MonsterSelect>(item, price);
}

}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
