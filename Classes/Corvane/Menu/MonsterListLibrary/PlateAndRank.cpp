/*
 * Builds a grid cell around a monster plate: setMonsterInfo creates the plate, puts it under a
 * holder node, attaches a tap listener and fills the labels. Later records go through
 * resetMonsterPlateInfo, which keeps the plate but renews the listener, the labels and the lock.
 * The base class runs this sequence and asks the derived class for the scene nodes and the label
 * texts. Calls that need the plate or the listener throw until the first setMonsterInfo has run. A
 * tap ends in the caller's callback, which receives the inner plate and not the cell.
 */
#include "Corvane/Menu/MonsterListLibrary/PlateAndRank.h"

#include <cstdio>
#include <string>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgData.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Menu {
namespace MonsterListLibrary {
namespace {

// Has a bit of its own, so that lifting a pause does not unlock a cell that is locked by its kind.
constexpr int kPauseBit = 1;
// A question mark or a kind that has not joined.
constexpr int kLockedBit = 2;
constexpr const char* kSource = "Classes/Corvane/Menu/MonsterListLibrary/PlateAndRank";
constexpr const char* kSceneFile = "2D/scene/Library/kz_win_monster_status.ccreator";

// A node that is not a label is left alone without an error.
void setText(tovix2d::Node& node, const std::string& text) {
  if (auto* label = dynamic_cast<tovix2d::Label*>(&node)) label->setString(text);
}

// Only the low 13 bits of library_no are the number: 0x2007 & 0x1FFF = 7 gives "No.007". Three
// digits are a minimum, so 1234 gives "No.1234". A kind without a table row gives "No.000".
std::string libraryNumberText(int kind) {
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  const unsigned number = row != nullptr ? (row->library_no & 0x1FFFu) : 0u;
  char text[16];
  std::snprintf(text, sizeof(text), "No.%03u", number);
  return text;
}

// A kind not yet encountered gets a fixed message instead of its rank, unless the library is
// opened as a whole.
std::string rankText(int kind) {
  const bool shown = isMonsterEncounted(kind) || Field::Menu::Library::Helper::isLibraryAllFree();
  if (!shown) return Ui::Utils::message(4, 13, 52);
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  // The low four bits hold the rank and the bits above them the family: 0x35 is rank 5 of family
  // 3. A missing row counts as rank 0.
  const int rank = row != nullptr ? (row->rank_family & 0x0F) : 0;
  const unsigned char* text =
      GetMessageStartPoint(4, 5, static_cast<unsigned short>(EnmyKind_GetDispStringRank(rank)));
  return text != nullptr ? Ui::Utils::mesToUtf8(text) : std::string();
}

class PlateAndRankBase : public PlateAndRank {
public:
  PlateAndRankBase(InitializationParameter param, eType type) : m_param(std::move(param)), m_type(type) {}
  ~PlateAndRankBase() override = default;

  InitializationParameter initializationParameter() override { return m_param; }

  void setMonsterSetCallback(MonsterSetCallback f) override { m_monster_set = std::move(f); }
  void setTouchCallback(TouchCallback f) override { m_touch = std::move(f); }

  // An unknown uid throws before the current plate is touched.
  void setMonsterInfo(uint32_t uid) override {
    setMonsterInfo(::refOfThrow(SynGame_GetMonsterInfo(uid), "SynGame_GetMonsterInfo(uid)",
                                kSource, 73, "setMonsterInfo"));
  }

  // Replaces the plate outright. The question mark and the lock are not applied here;
  // resetMonsterPlateInfo does that.
  void setMonsterInfo(const MONSTER_INFO& record) override {
    tovix2d::Node& holder = plateNode();
    holder.removeAllChildren();
    m_plate = MonsterPlate::create(MonsterPlateInfo(record, nullptr));
    m_plate->setName("monster_plate");
    m_plate->setVisibleStatusIcon(true);
    m_plate->setVisibleDeath(false, false);
    // Taps are taken by the cell's own listener, so the plate's own touch is switched off.
    m_plate->enableTouch(false);
    holder.addChild(m_plate.get());
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*m_plate);
    // Must follow the creation of the plate, because the listener is attached to the new plate's
    // touch node.
    setTouchEvent(m_plate->touchNode());
    setLabels(record);
  }

  void resetMonsterPlateInfo(const MonsterPlateInfo& info) override {
    // Runs before the question flag is read, so a setQuestion made inside the callback counts for
    // this same reset. With a callback set a null record throws; without one it is accepted, the
    // labels stay as they were and the cell is locked if the plate then holds no record.
    if (m_monster_set) {
      const MONSTER_INFO& record = ::refOfThrow(info.field, "info.field",
                                                kSource, 96,
                                                "resetMonsterPlateInfo");
      m_monster_set(*this, record);
    }
    plate().setQuestion(m_question);
    plate().resetMonsterPlateInfo(info);
    setTouchEvent(plate().touchNode());
    if (info.field != nullptr) setLabels(*info.field);
    // Read back from the plate after the reset, so the lock follows what the plate holds. It asks
    // whether the kind has joined, while the rank text asks only for an encounter: a kind merely
    // encountered shows its rank but cannot be tapped.
    const MONSTER_INFO* shown = plate().monsterPlateInfo().field;
    const bool locked = m_question || shown == nullptr || !isMonsterJoined(shown->kind);
    // Has to come after setTouchEvent, as the listener created there knows nothing of the earlier
    // lock.
    listener().setDisable(locked, kLockedBit);
  }

  // Refreshes the labels from the record the plate already holds, for instance after a kind has
  // been encountered; the plate and the lock are not touched.
  void updateMonster() override {
    setLabels(::refOfThrow(plate().monsterPlateInfo().field, "info.field",
                           kSource, 114, "updateMonster"));
  }

  void setGrayOut(bool gray) override { Utils::setGrayOutNode(plate(), gray); }

  // Looks up the record by uid, whatever the plate shows. It can only clear the death display: a
  // record with a nonzero death value changes nothing.
  void resetGrayscale(uint32_t uid) override {
    const MONSTER_INFO& m = ::refOfThrow(SynGame_GetMonsterInfo(uid), "SynGame_GetMonsterInfo(uid)",
                                         kSource, 121,
                                         "resetGrayscale");
    if (m.prm.death == 0) plate().setVisibleDeath(false, false);
  }

  void setVisibleSizeIcon(bool show) override { plate().setVisibleSizeIcon(show); }
  const MonsterPlateInfo& monsterPlateInfo() const override { return plate().monsterPlateInfo(); }
  void setButtonMode(bool on) override { plate().setButtonMode(on); }
  void enablePause(bool on) override { plate().enablePause(on); }
  // Acts on the cell's listener, whereas enablePause goes to the plate inside.
  void enablePauseTouch(bool on) override { listener().setDisable(on, kPauseBit); }
  void setVisiblePartyStandbyIcon(bool show) override { plate().setVisiblePartyStandbyIcon(show); }
  void setVisibleStar(bool show) override { plate().setVisibleStarIcon(show); }
  void setQuestion(bool question) override { m_question = question; }

  virtual void setLabels(const MONSTER_INFO& record) = 0;
  virtual tovix2d::Node& plateNode() = 0;
  virtual tovix2d::Node& touchNode() = 0;

protected:
  eType type() const { return m_type; }

private:
  // A new listener starts unblocked: a pause of the old one is not carried over.
  void setTouchEvent(tovix2d::Node& node) {
    // Without this the former listener could stay registered and call tapped as well.
    if (m_listener != nullptr) m_listener->removeFromEventDispatcher();
    m_listener = Button::Utility::createAndAddEventListener(node, touchNode(), [this](tovix2d::Node&) { tapped(); });
  }

  // The plate and its listener exist from the first setMonsterInfo on.
  MonsterPlate& plate() const { return ::refOfThrow(m_plate.get(), "m_plate", kSource, 150, "plate"); }
  Tovix2dEx::EventListenerTouchOneByOne& listener() const {
    return ::refOfThrow(m_listener, "m_listener", kSource, 153, "listener");
  }

  void tapped() {
    Se::playDecide();
    if (m_touch) {
      // Called through a copy, so the callback may replace m_touch while it runs.
      const TouchCallback call = m_touch;
      call(plate());
    }
  }

  InitializationParameter m_param;
  eType m_type;
  tovix2d::RefPtr<MonsterPlate> m_plate;
  MonsterSetCallback m_monster_set;
  TouchCallback m_touch;
  Tovix2dEx::EventListenerTouchOneByOne* m_listener = nullptr;
  bool m_question = false;
};

class MonsterSelectLibrary final : public PlateAndRankBase {
public:
  using PlateAndRankBase::PlateAndRankBase;

  // The scene shows unchanged until a monster is set.
  void initializeCallback() override {}

  // In the Library type the name written first is overwritten by the library number, so lab_name
  // ends up showing "No.007" and the like. The other types stop after the name and leave the level
  // label alone.
  void setLabels(const MONSTER_INFO& record) override {
    tovix2d::Node& name = Tovix2dEx::child(nodeTree(), "lab_name");
    setText(name, Ui::Utils::mesToUtf8(record.name));
    if (type() != Library) return;
    setText(name, libraryNumberText(record.kind));
    setText(Tovix2dEx::child(nodeTree(), "lab_value_level"), rankText(record.kind));
  }
  tovix2d::Node& plateNode() override { return Tovix2dEx::child(nodeTree(), "node_monster_plate"); }
  tovix2d::Node& touchNode() override { return Tovix2dEx::child(nodeTree(), "spr_win_plate"); }
};

}  // namespace

// Uses the cell's own scene file; the other overload lets the caller supply the parameter, such as
// a node already in a scene.
tovix2d::RefPtr<PlateAndRank> PlateAndRank::create(eType type) {
  return create(InitializationParameter(kSceneFile), type);
}

tovix2d::RefPtr<PlateAndRank> PlateAndRank::create(const InitializationParameter& param, eType type) {
  return Tovix2dEx::createNode<MonsterSelectLibrary, PlateAndRank>(param, type);
}

}  // namespace MonsterListLibrary
}  // namespace Menu
}  // namespace Corvane
