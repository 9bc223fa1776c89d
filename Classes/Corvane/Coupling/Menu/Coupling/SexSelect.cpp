/*
 * Offers three rows for the child's sex and carries the choice on to the skill screen. The
 * overrides supply the title, the row count and the list configuration, and setupCallback fills
 * the rows and connects their decision. Deciding a row writes its index to m_selectSex of the
 * shared record, disables this menu and pushes SkillReceive with the same record.
 */
#include "Corvane/Coupling/Menu/Coupling/SexSelect.h"

#include <memory>
#include <string>

#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Coupling/Menu/Coupling/SkillReceive.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

namespace {

constexpr unsigned kItemNum = 3;
constexpr int kFadeFrames = 10;

// Walks the whole monster array on each call; null entries are skipped.
int keptOfSex(int sex) {
  int count = 0;
  for (int i = 0; i < SAVEDATA::kMonsterCount; ++i) {
    const MONSTER_INFO* m = SynGame_GetMonsterInfoByArrayIndex(i);
    if (m != nullptr && m->sex == sex) ++count;
  }
  return count;
}


class SexSelectImpl final : public SexSelect {
public:
  explicit SexSelectImpl(CouplingData& data) : SexSelect(data), m_title(Ui::Utils::message(4, 13, 1)) {}

  std::string titleName() const override { return m_title; }
  unsigned int itemNum() const override { return kItemNum; }

  void makeConfig(Corvane::Menu::List::Basic::Config& config) const override {
    config.itemNum = kItemNum;
    config.columnNum = 1;
    config.rowNum = kItemNum;
    config.createItem = [] {
      return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
    };
  }

  void setupCallback() override {
    Corvane::Menu::List::RadioButton* list = getChoice();
    if (list == nullptr) list = getRefChoice();
    if (list == nullptr) return;
    list->setup(
        [](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* item = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(info.item.get());
          if (item == nullptr) return;
          // Row 1 counts sex 0 and uses message 10, row 2 counts sex 1 and uses message 11; row 0
          // uses message 9 and sets no count. The number goes into the macro buffer before the
          // message is fetched, so that the text can pick it up.
          if (info.index == 1 || info.index == 2) SetMcrMesBuf_Num(keptOfSex(static_cast<int>(info.index) - 1), 0);
          item->setTitle(Ui::Utils::message(4, 13, static_cast<uint16_t>(9 + info.index)));
        },
        nullptr);
    list->setCallbackOnSelect([](const Corvane::Menu::List::SelectCallbackInfo&) {});
    list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { decide(info.index); });
    // From here on only the demon-book breeding is served: it starts a fade from the current
    // state, and its close button asks first.
    if (m_couplingData.m_isDemonBook == 0) return;
    if (Common::GameFade* fade = StaticInstance::GetGameFadeMain()) fade->startFromCurrent(0, kFadeFrames);
    if (getCloseButton() != nullptr) {
      getCloseButton()->registTouchCallback(
          [this](const Corvane::Menu::Button::CallbackInfo& info) { tapCloseButton(info); });
    }
  }

  void tapCloseButton(const Corvane::Menu::Button::CallbackInfo& /*info*/) override {
    // Without a child the question is asked for kind 0.
    const int kind = m_couplingData.GetChildInfo() != nullptr ? m_couplingData.GetChildInfo()->kind : 0;
    askGiveUpDemonBookChild(kind, [this] { setCloseProc(); });
  }

private:
  void decide(uint32_t index) {
    // The enable(false) below makes a second decision fail this check, so one choice leads to one
    // push.
    if (!isEnable() || index >= kItemNum) return;
    m_couplingData.m_selectSex = static_cast<int32_t>(index);
    enable(false);
    tovix2d::RefPtr<SkillReceive> next = SkillReceive::create(m_couplingData);
    // The skill screen comes in without the slide of the breeding menus' own windows.
    next->m_openEffect = 0;
    next->m_closeEffect = 0;
    if (getMenuManager() != nullptr) getMenuManager()->push(next);
  }

  std::string m_title;
};

}  // namespace

tovix2d::RefPtr<SexSelect> SexSelect::create(CouplingData& data) {
  return Tovix2dEx::createNode<SexSelectImpl, SexSelect>(data);
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
