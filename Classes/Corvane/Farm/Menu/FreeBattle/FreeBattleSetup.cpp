/*
 * Runs the four-row menu for one side and lends that side to screens that work on the save's
 * records and party. A decided row goes through decideRow, which copies the side into the save
 * where the next screen needs it, remembers the row in m_kind and pushes the screen. When that
 * screen closes, returnSetup uses m_kind to choose where the side's slots are read back from. Two
 * sets of saved uids are kept apart: one spans the whole life of the window, the other a single
 * trip to a sub-screen.
 */
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleSetup.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Farm/Menu/FavoriteOrganize.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleOrganize.h"
#include "Corvane/Field/Menu/Equip/MonsterSelect.h"
#include "Corvane/Field/Menu/Tactics/Main.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/PartyAndStandbyWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/VirtualEditData.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {
namespace {

// Indexed by eRow, so the order must follow the enum: Organize shows text 16, Favorite 17,
// Equipment 9 and Tactics 8.
constexpr uint16_t kRowText[4] = {16, 17, 9, 8};

class FreeBattleSetupImpl final : public FreeBattleSetup {
public:
  // The title uses message 4 for the own side and 3 for the opponent's, the same messages that
  // label the matching rows of the top window.
  FreeBattleSetupImpl(int side, MONSTER_INFO (&party)[4], MONSTER_INFO (&standby)[4])
      : m_side(side),
        m_party(party),
        m_standby(standby),
        m_title(Ui::Utils::message(4, 43, side == Ally ? 4 : 3)),
        m_backup(SynGame_GetAllMonsterInfo(), SynGame_GetAllMonsterInfo() + SAVEDATA::kMonsterCount) {
    for (int i = 0; i < 4; ++i) {
      m_backupParty[i] = SynGame_GetPartyMonsterUid(i);
      m_backupStandby[i] = SynGame_GetStandbyMonsterUid(i);
    }
    // Must stay after the backups above: the other way round, the backup would already hold the
    // side's copies and the destructor could not bring the originals back.
    writeSideToSave();
  }

  // Everything the set-up changed in the save goes back: records, party and standby.
  ~FreeBattleSetupImpl() override {
    std::copy(m_backup.begin(), m_backup.end(), SynGame_GetAllMonsterInfo());
    restoreRows(m_backupParty, m_backupStandby);
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    TitleAndChoice::initializeCallback();
    m_window = Corvane::Menu::PartyAndStandbyWindow::create(Corvane::Menu::MonsterPlateAndSimpleStatus::Farm);
    Tovix2dEx::child(*this, "prefab_win_party_standby_pnl").addChild(m_window.get());
    refreshPartyWindow();
  }

  void setupCallback() override {
    Corvane::Menu::Choice::Main* list = getChoice();
    if (list == nullptr) return;
    list->setup(
        [](const Corvane::Menu::List::ItemCallbackInfo& info) {
          if (auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(info.item.get())) {
            row->setTitle(Ui::Utils::message(4, 43, kRowText[info.index]));
          }
        },
        nullptr);
    list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
      // decideRow disables the window before it opens a screen, so a further decide that arrives
      // while disabled is dropped.
      if (isEnable()) decideRow(static_cast<int>(info.index));
    });
  }

  void makeConfig(Corvane::Menu::List::Basic::Config& config) const override {
    // Has to match the four entries of kRowText, which the row set-up indexes without a check.
    config.itemNum = 4;
    config.columnNum = 1;
    config.rowNum = 4;
    config.createItem = [] {
      return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
    };
  }
  std::string titleName() const override { return m_title; }
  unsigned int itemNum() const override { return 4; }
  const char* titleNodeName() const override { return "header"; }
  const char* itemNodeName() const override { return "node_win_4line"; }

  // Does nothing unless decideRow has pushed a screen. After Organize only the party window is
  // refreshed, because that screen has written into the slots directly.
  void returnSetup() override {
    if (!m_subScreen) return;
    switch (m_kind) {
      case Favorite:
        // The favourite screen may have changed who is in the rows, so whole slots are taken over
        // by position. The own side comes from the game's party, the opponent's from the separate
        // "other" rows, matching where decideRow put them.
        for (int i = 0; i < 4; ++i) {
          if (m_side == Ally) {
            copyOrEmpty(m_party[i], SynGame_GetPartyMonsterInfo(i));
            copyOrEmpty(m_standby[i], SynGame_GetStandbyMonsterInfo(i));
          } else {
            copyOrEmpty(m_party[i], GetOtherPartyInfo(i));
            copyOrEmpty(m_standby[i], GetOtherStandbyInfo(i));
          }
        }
        break;
      case Equipment:
      case Tactics:
        // Here the members stay the same and only their records may have changed, so each slot is
        // looked up again by uid. Then the game's rows saved by installSideAsParty go back.
        readSideFromSave();
        restoreRows(m_gameParty, m_gameStandby);
        break;
      default: break;
    }
    m_subScreen = false;
    refreshPartyWindow();
  }

  int32_t update() override {
    // A back or close result ends the frame's work here; the base update runs only when there is
    // none.
    const int32_t buttons = checkBackClose();
    return buttons != 0 ? buttons : Base::update();
  }

  void decideRow(int row) override {
    Corvane::Menu::Manager* manager = getMenuManager();
    if (manager == nullptr) return;
    // Comes after the manager check, so a call without a manager leaves the window usable. The
    // default case below has to enable it again, since no screen opens.
    enable(false);
    tovix2d::RefPtr<Corvane::Menu::Base> next;
    switch (row) {
      case Organize:
        next = FreeBattleOrganize::create(m_party, m_standby).get();
        break;
      case Favorite: {
        std::array<unsigned, 4> party = uids(m_party);
        std::array<unsigned, 4> standby = uids(m_standby);
        writeSideToSave();
        // The opponent's side is handed over as uids in the "other" rows and leaves the game's own
        // party alone; the own side has to stand in for the game's party.
        if (m_side == Enemy) {
          SetOtherParty(party[0], party[1], party[2], party[3]);
          SetOtherStandby(standby[0], standby[1], standby[2], standby[3]);
          next = FavoriteOrganize::create(FavoriteOrganize::eMenuType_FreeBattleOther).get();
        } else {
          installSideAsParty();
          next = FavoriteOrganize::create(FavoriteOrganize::eMenuType_FreeBattle).get();
        }
        break;
      }
      case Equipment:
        writeSideToSave();
        installSideAsParty();
        next = Field::Menu::Equip::MonsterSelect::Initializer::create().get();
        break;
      case Tactics:
        writeSideToSave();
        installSideAsParty();
        next = Field::Menu::Tactics::Main::create().get();
        break;
      default: enable(true); return;
    }
    // Set before the push, so that returnSetup finds the row and the flag whenever the screen
    // comes back.
    m_kind = row;
    m_subScreen = true;
    manager->push(next);
  }

private:
  static std::array<unsigned, 4> uids(const MONSTER_INFO (&slots)[4]) {
    std::array<unsigned, 4> out{};
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = slots[i].uid;
    return out;
  }
  // A missing monster only zeroes the uid, which the rest of the code takes as an empty slot; the
  // other fields stay as they were.
  static void copyOrEmpty(MONSTER_INFO& slot, const MONSTER_INFO* monster) {
    if (monster != nullptr) {
      slot = *monster;
    } else {
      slot.uid = 0;
    }
  }
  // Clears both rows, then adds the uids in order and skips zeros: 5, 0, 7, 0 leads to two adds, 5
  // and then 7.
  static void restoreRows(const unsigned (&party)[4], const unsigned (&standby)[4]) {
    SynGame_ClearPartyAndStandby();
    for (unsigned uid : party) {
      if (uid != 0) SynGame_AddParty(uid);
    }
    for (unsigned uid : standby) {
      if (uid != 0) SynGame_AddStandby(uid);
    }
  }

  // Copies each occupied slot over the kept record with the same uid; a uid without a record is
  // skipped. The party goes first, so if a uid stood in both rows the standby copy would remain.
  void writeSideToSave() {
    for (MONSTER_INFO* slots : {m_party, m_standby}) {
      for (int i = 0; i < 4; ++i) {
        if (slots[i].uid == 0) continue;
        if (MONSTER_INFO* kept = SynGame_GetMonsterInfo(slots[i].uid)) *kept = slots[i];
      }
    }
  }
  // The reverse of writeSideToSave: brings edits made in the save back into the slots. A slot
  // whose record is not found keeps its present contents.
  void readSideFromSave() {
    for (MONSTER_INFO* slots : {m_party, m_standby}) {
      for (int i = 0; i < 4; ++i) {
        if (slots[i].uid == 0) continue;
        if (const MONSTER_INFO* kept = SynGame_GetMonsterInfo(slots[i].uid)) slots[i] = *kept;
      }
    }
  }
  void installSideAsParty() {
    // The current rows must be read before restoreRows clears them; returnSetup needs them to undo
    // the swap after equipment or tactics.
    for (int i = 0; i < 4; ++i) {
      m_gameParty[i] = SynGame_GetPartyMonsterUid(i);
      m_gameStandby[i] = SynGame_GetStandbyMonsterUid(i);
    }
    unsigned party[4];
    unsigned standby[4];
    for (int i = 0; i < 4; ++i) {
      party[i] = m_party[i].uid;
      standby[i] = m_standby[i].uid;
    }
    restoreRows(party, standby);
  }
  // Hands over uids without gaps, so 0, 5, 0, 0 becomes a list of one. Before initializeCallback
  // has made the window this does nothing.
  void refreshPartyWindow() {
    if (!m_window) return;
    std::vector<uint32_t> party;
    std::vector<uint32_t> standby;
    for (int i = 0; i < 4; ++i) {
      if (m_party[i].uid != 0) party.push_back(m_party[i].uid);
      if (m_standby[i].uid != 0) standby.push_back(m_standby[i].uid);
    }
    m_window->setPartyAndStandby(party, standby);
  }

  int m_side;
  MONSTER_INFO (&m_party)[4];
  MONSTER_INFO (&m_standby)[4];
  std::string m_title;
  bool m_subScreen = false;
  int32_t m_kind = 0;
  // The game's rows as they were before the latest installSideAsParty, overwritten on each trip.
  unsigned m_gameParty[4] = {};
  unsigned m_gameStandby[4] = {};
  std::vector<MONSTER_INFO> m_backup;
  // The game's rows as they were on construction; written once and used only by the destructor.
  unsigned m_backupParty[4] = {};
  unsigned m_backupStandby[4] = {};
  tovix2d::RefPtr<Corvane::Menu::PartyAndStandbyWindow> m_window;
};

}  // namespace

tovix2d::RefPtr<FreeBattleSetup> FreeBattleSetup::create(int side, MONSTER_INFO (&party)[4], MONSTER_INFO (&standby)[4]) {
  return Tovix2dEx::createNode<FreeBattleSetupImpl, FreeBattleSetup>(side, party, standby);
}

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
