/*
 * Shows one monster kind as a plate, family icon, rank and name, and switches between the known
 * and the unknown look. All of it goes through setMonster, which initializeCallback already calls
 * once so that the labels have a definite state. The kind drives icon and name, while the record
 * drives the plate and the rank, so a call without a record changes just the former.
 */
#include "Corvane/Coupling/Menu/ReverseCoupling/Menu/GrandSiresPlate.h"

#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace ReverseCoupling {
namespace Menu {

namespace {

class GrandSiresPlateImpl final : public GrandSiresPlate {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/mix/kz_plt_monster_mix.ccreator"; }
  void initializeCallback() override { setMonster(1, nullptr, false); }

  void setMonster(int kind, const MONSTER_INFO* record, bool question) override {
    m_kind = kind;
    m_record = record;
    auto& icon = Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_icon_family_01");
    // A kind of 0 or less keeps the icon picture loaded before.
    if (kind > 0) {
      // The picture's own size must not change the layout.
      const tovix2d::Size size = icon.getContentSize();
      Ui::Utils::changeSprite(icon, Corvane::Menu::Utils::getMNSTypeIconPath(kind));
      icon.setContentSize(size);
    }
    if (record != nullptr) {
      tovix2d::Node& holder = Tovix2dEx::child(*this, "node_monster_plate");
      // The monster plate is built anew for each record, so the old one has to leave the holder
      // first or both would be drawn.
      holder.removeAllChildren();
      m_plate = Corvane::Menu::MonsterPlate::create(Corvane::Menu::MonsterPlateInfo(record, nullptr));
      m_plate->setQuestion(question);
      // The plate draws the question icon only from its next reset: an unmet kind must not show.
      m_plate->resetMonsterPlateInfo(Corvane::Menu::MonsterPlateInfo(record, nullptr));
      m_plate->enableTouch(false);
      m_plate->setGrayOut(false);
      holder.addChild(m_plate.get());
      if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*m_plate);
      const int rank = EnmyKind_GetRank(record->kind, record->step, record->couple_plus);
      // An unknown kind gets a fixed message in place of its rank.
      Tovix2dEx::child<tovix2d::Label>(*this, "lab_value_rank")
          .setString(question ? Ui::Utils::message(18, 0, 18)
                              : Ui::Utils::message(4, 5, static_cast<unsigned short>(EnmyKind_GetDispStringRank(rank))));
    }
    auto& unknownName = Tovix2dEx::child<tovix2d::Label>(*this, "lab_name01");
    auto& name = Tovix2dEx::child<tovix2d::Label>(*this, "lab_name02");
    // Just the label about to be visible gets new text; the other keeps its old text and is hidden
    // below.
    if (question) {
      unknownName.setString(Ui::Utils::message(18, 0, 20));
    } else {
      name.setString(Ui::Utils::getMonsterName(kind));
    }
    unknownName.setVisible(question);
    name.setVisible(!question);
    // The family icon is hidden too, since it would hint at the unknown kind.
    icon.setVisible(!question);
    // Comes last, after the name and the icon picture have been set.
    Corvane::Menu::Utils::centeringNameAndIcon(name, icon, false);
  }

  int getKind() const override { return m_kind; }
  const MONSTER_INFO* getRecord() const override { return m_record; }

private:
  int m_kind = 1;
  // Borrowed from the caller and returned by getRecord, so the record must outlive its use here.
  const MONSTER_INFO* m_record = nullptr;
  tovix2d::RefPtr<Corvane::Menu::MonsterPlate> m_plate;
};

}  // namespace

tovix2d::RefPtr<GrandSiresPlate> GrandSiresPlate::create() {
  return Tovix2dEx::createNode<GrandSiresPlateImpl, GrandSiresPlate>();
}

}  // namespace Menu
}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
