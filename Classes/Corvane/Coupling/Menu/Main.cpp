/*
 * Builds the row list from event flags and routes a decided row to its menu. The constructor fixes
 * m_choices, and item count, titles and decide all index that same vector, so rows and actions
 * stay in step. Decide disables the window and then pushes the next menu, and returnSetup enables
 * it again. Egg hatching has a shortcut: if an egg is already due, the menu closes and leaves
 * place, choice and event flag for the script instead of opening the overview.
 */
#include "Corvane/Coupling/Menu/Main.h"

#include <memory>
#include <string>

#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"
#include "Corvane/Coupling/Menu/Coupling/Main.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Base.h"
#include "Corvane/Coupling/Menu/Crest/Top.h"
#include "Corvane/Coupling/Menu/EggHatching/Look.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EggHatchingUtil.h"
#include "GameData/SynGameFlag.h"
#include "Script/ScriptCommands.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {

namespace {

constexpr int kSearchFlag = 1256;
constexpr int kReverseFlag = 1280;
constexpr int kCrestFlag = 1270;
constexpr int kBredFlag = 1269;
constexpr int kHatchFlag = 2042;
constexpr int kGuideFlags[] = {33, 34, 37};
constexpr int kEggPlaces = 5;

class MainImpl final : public Main {
public:
  // Push order is row order. With only the crest flag set, the rows are Breeding, EggHatching and
  // Crest, so row 1 means choice 3. Flags that change later do not alter an open menu.
  MainImpl() : m_title(Ui::Utils::message(4, 13, 0)) {
    m_choices.push_back(Breeding);
    if (SynGame_GetEvtBitFlg(kSearchFlag) != 0) m_choices.push_back(Search);
    if (SynGame_GetEvtBitFlg(kReverseFlag) != 0) m_choices.push_back(ReverseBreeding);
    m_choices.push_back(EggHatching);
    if (SynGame_GetEvtBitFlg(kCrestFlag) != 0) m_choices.push_back(Crest);
    Coupling::Search::Base::resetRequire();
  }

  std::string titleName() const override { return m_title; }
  unsigned int itemNum() const override { return static_cast<unsigned>(m_choices.size()); }

  void makeConfig(Corvane::Menu::List::Basic::Config& config) const override {
    config.itemNum = itemNum();
    config.columnNum = 1;
    config.rowNum = itemNum();
    config.createItem = [] {
      return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
    };
  }

  void setupCallback() override {
    // Cleared on opening, so the flag is set afterwards only when an egg is really handed over.
    SynGame_SetEvtBitFlg(kHatchFlag, 0);
    Corvane::Menu::List::RadioButton* list = list_();
    if (list == nullptr) return;
    list->setup(
        [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* item = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(info.item.get());
          if (item == nullptr || info.index >= m_choices.size()) return;
          const eChoice choice = m_choices[info.index];
          // The text depends on the choice, not the row: EggHatching reads message 4 + 3 = 7
          // wherever it stands.
          item->setTitle(Ui::Utils::message(4, 13, static_cast<uint16_t>(4 + choice)));
          if (choice == EggHatching) item->setVisibleNewIcon(false);
        },
        nullptr);
    list->setCallbackOnSelect([](const Corvane::Menu::List::SelectCallbackInfo&) {});
    list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { decide(info.index); });
  }

  void enableCallback(bool on) override {
    if (Corvane::Menu::List::RadioButton* list = list_()) list->setEnableItemAll(on, false);
  }

  const std::vector<eChoice>& choices() const override { return m_choices; }

  void decide(unsigned row) override {
    // A disabled window ignores decisions, so a repeated press cannot push a second menu.
    if (!isEnable() || row >= m_choices.size()) return;
    enable(false);
    const eChoice choice = m_choices[row];
    // Relies on the enum order: values 0 to 2 are the breeding modes and are cast unchanged to
    // eSearchMode. A new choice placed among them would be routed here too.
    if (choice <= ReverseBreeding) {
      SynGame_SetEvtBitFlg(kBredFlag, 1);
      for (int guide : kGuideFlags) SynGame_SetGuideBitFlg(guide, 1);
      push(Coupling::Main::create(nullptr, static_cast<Coupling::Main::eSearchMode>(choice)));
    } else if (choice == EggHatching) {
      decideEgg();
    } else {
      push(::Corvane::Coupling::Menu::Crest::Top::create());
    }
  }

  void returnSetup() override { enable(true); }

private:
  // Takes the window's own choice list if there is one, else the referenced one; it may still be
  // null, so callers check.
  Corvane::Menu::List::RadioButton* list_() const {
    if (Corvane::Menu::List::RadioButton* list = getChoice()) return list;
    return getRefChoice();
  }

  void push(tovix2d::RefPtr<Corvane::Menu::Base> next) {
    if (getMenuManager() != nullptr) getMenuManager()->push(next);
  }

  // Scans from place 0 and takes the first egg that is due. If places 1 and 3 are both due, place
  // 1 is handed over and 3 waits for a later visit. With none due, the overview opens.
  void decideEgg() {
    for (int place = 0; place < kEggPlaces; ++place) {
      if (!EggHatchingUtil::IsEggHatching(place) || !EggHatchingUtil::IsEggHatchedElapasedSecond(place)) continue;
      // Index, choice and flag are all set before the close is requested, so they are in place
      // once the menu is gone.
      ExtendScriptCommands::SetCloseMenu(false);
      EggHatchingUtil::SetHatchedMenuIndex(place);
      EggHatchingUtil::SetHatchedMenuChoice(kHatchedMenuChoice);
      SynGame_SetEvtBitFlg(kHatchFlag, 1);
      setCloseProc();
      return;
    }
    push(EggHatching::Look::create());
  }

  std::string m_title;
  std::vector<eChoice> m_choices;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
