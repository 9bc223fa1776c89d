/*
 * Shows a monster with its two parents and four grandparents in one window. The constructor hangs
 * seven plates into the scene once; each setup then rewrites them from MONSTER_INFO, so one object
 * can serve many monsters. The monster's own plate gets the full record, while ancestors are known
 * by a kind number, plus a stored name for the parents. Both ancestor setters go through setPlate,
 * whose answer decides between real data and the unknown look.
 */
#include "Corvane/Menu/MonsterStatus/FamilyTree.h"

#include <array>
#include <cstring>
#include <string>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

namespace {

// The plate an unknown ancestor shows with its question mark.
constexpr int kUnknownKind = 2048;

// The values index both kSlotNodes and m_plates, so a new slot has to go before SlotNum and get
// its node name at the same position below.
enum eSlot { Current, Father, Mother, FatherFather, FatherMother, MotherFather, MotherMother, SlotNum };
// In the scene, parent2 nodes are the father's side and parent1 nodes the mother's.
const char* const kSlotNodes[SlotNum] = {"node_current",          "node_parent2_father",   "node_parent1_mother",
                                         "node_parent2_g_father", "node_parent2_g_mother", "node_parent1_g_father",
                                         "node_parent1_g_mother"};

// A stored name read within its field, whether or not it carries its end code.
template <size_t N>
std::string nameOf(const uint8_t (&field)[N]) {
  // The buffer is two bytes longer than the field, so the end code fits behind even a completely
  // filled name. With a 12 byte field, bytes 12 and 13 take it and the conversion has an end to
  // stop at.
  std::array<unsigned char, N + 2> text{};
  std::memcpy(text.data(), field, N);
  text[N] = 0xE3;
  text[N + 1] = 0x1B;
  return Ui::Utils::mesToUtf8(text.data());
}

// Loads the scene and keeps hold of its root node, which the owner hands out as the page.
class Page final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_window_family_tree.ccreator"; }
  void initializeCallback() override {
    Menu::Base::setupRootNode(nodeTree(), false);
    m_root = tovix2d::RefPtr<tovix2d::Node>(&Tovix2dEx::child(nodeTree(), "node_root"));
  }
  tovix2d::Node& root() const { return *m_root; }

private:
  // Held here too: the page view takes the root away from the tree.
  tovix2d::RefPtr<tovix2d::Node> m_root;
};

class FamilyTreeImpl final : public FamilyTree {
public:
  FamilyTreeImpl() : m_creator(Tovix2dEx::createNode<Page>()) {
    for (size_t i = 0; i < SlotNum; ++i) {
      m_plates[i] = MonsterPlateFixedSize::create();
      m_plates[i]->setName("monster_plate");
      m_plates[i]->setVisibleSizeIcon(false);
      Tovix2dEx::child(m_creator->root(), kSlotNodes[i]).addChild(m_plates[i].get());
      Tovix2dEx::adjustPosition(*m_plates[i]);
    }
  }

  // The page view gets this inner node rather than the whole Page.
  tovix2d::Node* getRootNode() override { return &m_creator->root(); }

  void setup(const MONSTER_INFO& info) override {
    tovix2d::Node& root = m_creator->root();
    // The current monster passes its record along with the kind; ancestors pass nullptr because no
    // record of them exists here.
    m_plates[Current]->setKind(info.kind, &info, false, false);
    tovix2d::Node& child = Tovix2dEx::child(root, "node_child");
    Tovix2dEx::child<tovix2d::Label>(child, "lab_child_name").setString(nameOf(info.name));
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(child, "spr_icon_tribe"), Utils::getMNSTypeIconPath(info.kind));

    const MONSTER_FAMILY& f = info.family;
    setParent(Father, f.kind_papa, nameOf(f.name_papa), "node_father", "lab_father_name", "lab_tribe_name02");
    setParent(Mother, f.kind_mama, nameOf(f.name_mama), "node_mother", "lab_ｍather_name", "lab_tribe_name01");
    // In the grandparent arrays index 0 is the father's side and index 1 the mother's.
    setGrandparent(MotherMother, f.kind_grandmama[1], "spr_icon_tribe01");
    setGrandparent(MotherFather, f.kind_grandpapa[1], "spr_icon_tribe02");
    setGrandparent(FatherMother, f.kind_grandmama[0], "spr_icon_tribe03");
    setGrandparent(FatherFather, f.kind_grandpapa[0], "spr_icon_tribe04");
  }

private:
  // Answers whether the ancestor is known.
  bool setPlate(eSlot slot, int kind) {
    // Zero and negative kinds both count as unknown and are swapped for the question plate's kind.
    const bool known = kind > 0;
    m_plates[slot]->setKind(known ? kind : kUnknownKind, nullptr, !known, false);
    return known;
  }

  void setParent(eSlot slot, int kind, const std::string& name, const char* group, const char* nameLabel,
                 const char* kindLabel) {
    tovix2d::Node& root = m_creator->root();
    tovix2d::Node& g = Tovix2dEx::child(root, group);
    auto& given = Tovix2dEx::child<tovix2d::Label>(g, nameLabel);
    auto& kindName = Tovix2dEx::child<tovix2d::Label>(g, kindLabel);
    auto& icon = Tovix2dEx::child<tovix2d::Sprite>(g, "spr_icon_tribe");
    if (!setPlate(slot, kind)) {
      const std::string unknown = Ui::Utils::message(4, 89, 11);
      given.setString(unknown);
      kindName.setString(unknown);
      icon.setVisible(false);
      return;
    }
    given.setString(name);
    kindName.setString(Ui::Utils::getMonsterName(kind));
    Ui::Utils::changeSprite(icon, Utils::getMNSTypeIconPath(kind));
    // An earlier setup with an unknown parent may have hidden the icon, so it is shown again here.
    icon.setVisible(true);
  }

  void setGrandparent(eSlot slot, int kind, const char* iconName) {
    auto& icon = Tovix2dEx::child<tovix2d::Sprite>(m_creator->root(), iconName);
    const bool known = setPlate(slot, kind);
    // The picture is changed just for a known kind; otherwise the old one stays in place but
    // hidden.
    if (known) Ui::Utils::changeSprite(icon, Utils::getMNSTypeIconPath(kind));
    icon.setVisible(known);
  }

  tovix2d::RefPtr<Page> m_creator;
  std::array<tovix2d::RefPtr<MonsterPlateFixedSize>, SlotNum> m_plates;
};

}  // namespace

std::unique_ptr<FamilyTree> FamilyTree::create() { return std::make_unique<FamilyTreeImpl>(); }

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
