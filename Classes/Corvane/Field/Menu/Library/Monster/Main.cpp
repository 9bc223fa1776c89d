/*
 * Builds the monster library page and keeps its plates in step with the player's progress. setup()
 * turns the valid kinds that have a library number into records, gives the grid pointers to them
 * and connects its callbacks. Page, sort and filter changes lead back to monsterIconStatus(),
 * which sets the star and grey state, while question marks come from a callback on each plate.
 * Choosing the plate of a joined kind pushes a status page that borrows its record.
 */
#include "Corvane/Field/Menu/Library/Monster/Main.h"

#include <vector>

#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Field/Menu/Library/Monster/Status.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterListLibrary/Main.h"
#include "Corvane/Menu/MonsterListLibrary/PlateAndRank.h"
#include "Corvane/Menu/MonsterListLibrary/Sort.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/MonsterSearchCondition/Root.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Monster {

namespace {

using Corvane::Menu::MonsterPlate;
using ListMain = Corvane::Menu::MonsterListLibrary::Main;
using Corvane::Menu::MonsterListLibrary::PlateAndRank;

constexpr const char* kGridScene = "2D/scene/library/kz_win_monster_list.ccreator";
constexpr unsigned kLibraryNumberBits = 0x1FFF;

// A kind is listed when it has a table row and the low 13 bits of library_no are not all zero. For
// example, 0x2005 masks to 5 and is listed, while 0x2000 masks to 0 and is left out.
bool listedKind(int kind) {
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  return row != nullptr && (row->library_no & kLibraryNumberBits) != 0;
}

class MainImpl final : public Main {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/library/kz_menu_monster.ccreator"; }

  void setup() override {
    // The header is made from its own scene and placed in the page's slot for it.
    m_header = Corvane::Menu::Header::create();
    Tovix2dEx::child(*this, "prefab_header").addChild(m_header.get());
    m_header->setTitleName(Ui::Utils::message(18, 0, 0));

    const std::vector<int> kinds = MonsterKindParamHelper::makeValidKindList();
    tovix2d::Node& holder = Tovix2dEx::child(VOP_REF_OF_THROW(getRoot()), "win_monster_list");
    // Reserved first: the list keeps pointers into the records.
    m_records.reserve(kinds.size());
    std::vector<const MONSTER_INFO*> pointers;
    for (int kind : kinds) {
      if (!listedKind(kind)) continue;
      MONSTER_INFO info{};
      m_records.push_back(Helper::init_monsterInfo(static_cast<unsigned short>(kind), info));
      pointers.push_back(&m_records.back());
    }
    m_list = ListMain::create(ListMain::InitializationParameter(kGridScene), std::move(pointers));
    holder.addChild(m_list.get());
    // The grid is named as the top page's entry that opened it.
    m_list->setIndexText(Ui::Utils::message(18, 0, 6));
    m_list->setConfig(ListMain::Config(false, false, true, true, true));
    m_list->setFilterButtonCallback([this](const ListMain::Result& current) { openFilter(current); });
    m_list->setPlateChosenCallback([this](MonsterPlate& plate) { openStatus(plate); });
    // Star and grey state depend on the record a plate shows at the moment, so both are worked out
    // again when a page or sort change may have put other records on the plates.
    m_list->setPageChangedCallback([this] { monsterIconStatus(); });
    m_list->setSortChangedCallback([this] { monsterIconStatus(); });
    m_list->setSortOrders({Corvane::Menu::MonsterListLibrary::LibraryNumber,
                           Corvane::Menu::MonsterListLibrary::BaseRankEncountered,
                           Corvane::Menu::MonsterListLibrary::LibrarySortKeyEncountered});
    m_list->forEachPlate([](PlateAndRank& plate, int, int) {
      plate.setMonsterSetCallback([](PlateAndRank& p, const MONSTER_INFO& m) { p.setQuestion(Helper::isQuestionIcon(m.kind)); });
      return false;
    });
    // The plate callbacks are installed before this refresh so that records set during it can
    // reach them. monsterIconStatus() follows because it reads the visibility and record of each
    // plate.
    m_list->updatePlates();
    monsterIconStatus();
    setupCloseButton(true, true);
  }

  void returnSetup() override { enable(true); }
  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_list) m_list->enablePausePlateAndRank(!on);
  }

  void monsterIconStatus() override {
    if (!m_list) return;
    m_list->forEachPlate([](PlateAndRank& plate, int, int) {
      // A plate the list left without a record (fewer kinds than plates) stays hidden.
      if (!plate.isVisible()) return false;
      const MONSTER_INFO* m = plate.monsterPlateInfo().field;
      if (m == nullptr) return false;
      const bool joined = isMonsterJoined(m->kind);
      plate.setVisibleStar(joined);
      plate.setGrayOut(!joined);
      return false;
    });
  }

  ListMain* getList() const override { return m_list.get(); }

private:
  void openFilter(const ListMain::Result& current) {
    if (getMenuManager() == nullptr) return;
    tovix2d::RefPtr<Corvane::Menu::MonsterSearchCondition::Root> filter =
        Corvane::Menu::MonsterSearchCondition::Root::create(current, true);
    filter->setCallback([this](const ListMain::Result (&pair)[2]) {
      m_list->setSearchCondition(pair[0], pair[1]);
      monsterIconStatus();
    });
    getMenuManager()->push(filter);
  }

  // Ignores the press while this page is disabled, and for a hidden or empty plate. A kind that
  // was met but not joined stops here too. Status keeps the pointer m without copying the record,
  // so the record must outlive it.
  void openStatus(MonsterPlate& plate) {
    if (!isEnable() || !plate.isVisible() || getMenuManager() == nullptr) return;
    const MONSTER_INFO* m = plate.monsterPlateInfo().field;
    if (m == nullptr || !isMonsterJoined(m->kind)) return;
    getMenuManager()->push(Status::create(m, m_list->getMonsterList()));
  }

  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  // Declared before m_list so that it is destroyed after this page lets go of the list, which
  // holds pointers into it. Adding records after setup() could move them and break those pointers.
  std::vector<MONSTER_INFO> m_records;
  tovix2d::RefPtr<ListMain> m_list;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Monster
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
