/*
 * Builds the status page of one monster: a header part, two detail pages in a page view and a 3D
 * viewer. revealOf() decides how much of a kind may be told, and the parts start from question
 * marks and replace them as that level allows. StatusImpl creates the header first, because the
 * detail pages take their size from a node inside it and the viewer is placed in another. The
 * parts share a borrowed MONSTER_INFO pointer, which must outlive them; a null pointer is treated
 * as kind 0.
 */
#include "Corvane/Field/Menu/Library/Monster/Status.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Coupling/Coupling.h"
#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Field/Menu/Library/Monster/ViewMonster.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/MonsterStatus/Characteristic.h"
#include "Corvane/Menu/MonsterStatus/ListCharacteristic.h"
#include "Corvane/Menu/PageViewHelper.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/CharacterID.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/Feat.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/SynGameFlag.h"
#include "OldMenu/MenuUtil.h"
#include "Script/MsgData.h"
#include "Script/SynMsg.h"
#include "Tarno/Field/FieldMapDefs.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Monster {

namespace {

using Ui::Utils::message;

constexpr int kMonsterCharacterBase = 136;
constexpr int kWeaponIcons = 7;
constexpr int kTraitSlots = 10;
constexpr int kUnknownTrait = 2048;
constexpr int kGreyedSlotFlag = 1250;
// Serves two purposes: as parent1 with parent2 zero it sends a kind to the four-grandparent
// lookup, and as grand[0] it marks the end of the recipe table.
constexpr unsigned short kFourGrandparents = 0xFFFF;
constexpr int kFourGrandparentRows = 2049;
constexpr unsigned char kTriviaGroup = 22;
// Badge pictures of the trait slots 1-10; empty keeps the scene's picture.
constexpr std::array<const char*, kTraitSlots> kBadges = {
    "", "", "", "icon_size_m.png", "icon_size_g.png", "icon_size_t.png", "icon_star_03.png", "icon_star_04.png",
    "icon_star_01.png", ""};
constexpr int kNoHabitatKinds[] = {200, 212, 564, 639, 658};
constexpr int kNoHabitatTraits[] = {2, 122, 283};

std::string question() { return message(18, 0, 20); }
std::string noInformation() { return message(18, 0, 22); }

void setLabel(tovix2d::Node& from, const char* name, const std::string& text) {
  Tovix2dEx::child<tovix2d::Label>(from, name).setString(text);
}

// A child put straight into a Scene keeps its own position; under other nodes adjustPosition()
// runs once the child has its parent.
void addAdjusted(tovix2d::Node& holder, tovix2d::Node& child) {
  holder.addChild(&child);
  if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(child);
}

// The rank is the low four bits of rank_family, so 0x35 gives rank 5. A kind without a row is
// looked up as rank 0, and a message that is not found gives an empty string.
std::string rankText(int kind) {
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  const int rank = row != nullptr ? (row->rank_family & 0x0F) : 0;
  const unsigned char* text = GetMessageStartPoint(4, 5, static_cast<unsigned short>(EnmyKind_GetDispStringRank(rank)));
  return text != nullptr ? Ui::Utils::mesToUtf8(text) : std::string();
}

// The text of message group 22, loaded for the call when it is not loaded already.
std::string trivia(int kind) {
  const bool loaded = SynMsg_GetGroupFile(kTriviaGroup) != nullptr;
  if (!loaded) SynMsg_SetGroup(kMsgDemandLoadIndex);
  std::string text = message(kTriviaGroup, 0, static_cast<unsigned short>(kind));
  // Released only when this call did the loading, so a group that was already in use stays loaded.
  // The text is held in a std::string by then and does not depend on the group.
  if (!loaded) SynMsg_ReleaseGroup(kMsgDemandLoadIndex);
  return text;
}

bool hidesHabitat(int kind) {
  for (int k : kNoHabitatKinds) {
    if (k == kind) return true;
  }
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  if (row == nullptr) return false;
  const int size = SynGame_GetMonsterDataSize(kind, nullptr);
  // Checks the first size + 2 traits, so a size of 1 checks three. The cap keeps the loop inside
  // the feat array if the size is larger than expected.
  const int count = std::min<int>(size + 2, static_cast<int>(std::size(row->feat)));
  for (int i = 0; i < count; ++i) {
    for (int t : kNoHabitatTraits) {
      if (row->feat[i] == t) return true;
    }
  }
  return false;
}

class WinMonstermpl final : public WinMonster {
public:
  WinMonstermpl(InitializationParameter param, const MONSTER_INFO* monster) : m_param(std::move(param)), m_monster(monster) {}
  InitializationParameter initializationParameter() override { return m_param; }

  void initializeCallback() override {
    const int kind = m_monster != nullptr ? m_monster->kind : 0;
    const Reveal level = revealOf(kind);
    const std::string name = level != Reveal::Hidden ? message(2, 0, static_cast<unsigned short>(kind)) : question();
    setLabel(*this, "lab_index02", name);
    // A hidden kind keeps the scene's own icon, so its tribe is not given away.
    if (level != Reveal::Hidden) {
      Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_icon_tribe"),
                              Corvane::Menu::Utils::getMNSTypeIconPath(kind));
    }
    // The header is made from its own scene and placed in this part's slot for it.
    m_header = Corvane::Menu::Header::create();
    Tovix2dEx::child(*this, "header").addChild(m_header.get());
    m_header->setMonsterName(name, kind);
  }

  tovix2d::Size getRootSize() override { return Tovix2dEx::child(*this, "node_root").getContentSize(); }
  tovix2d::Node* getDetailsNode() override { return Tovix2dEx::findChild(*this, "node_details"); }
  tovix2d::Node* getRootNode() override { return Tovix2dEx::findChild(*this, "node_root"); }

private:
  InitializationParameter m_param;
  const MONSTER_INFO* m_monster;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
};

class Detailmpl01 final : public Detail01 {
public:
  Detailmpl01(InitializationParameter param, const MONSTER_INFO* monster) : m_param(std::move(param)), m_monster(monster) {}
  InitializationParameter initializationParameter() override { return m_param; }

  void initializeCallback() override {
    // The plate may keep the record: an empty one lives as long as the program.
    static const MONSTER_INFO empty{};
    const MONSTER_INFO& m = m_monster != nullptr ? *m_monster : empty;
    const int kind = m.kind;
    const Reveal level = revealOf(kind);
    // Every text starts as unknown and is replaced by level. Partial gives the name, rank and six
    // maximum values; Full adds the skill, weapons and traits. A new text should start here in its
    // unknown form too.
    std::string name = question();
    std::string rank = message(18, 0, 18);
    std::string skill = question();
    std::string weaponNote = question();
    std::array<std::string, 6> params;
    params.fill(question());
    if (level != Reveal::Hidden) {
      name = message(2, 0, static_cast<unsigned short>(kind));
      rank = rankText(kind);
      const OPTIONAL_FEAT* feat = &m.optional_feat;
      const INDIVIDUAL_PARAM* ind = &m.individual_param;
      // The order must match paramLabels below, because values and labels are paired by index
      // alone. The number of values must also equal params.size(), which bounds the copying loop.
      const uint32_t values[] = {
          EnmyKind_GetHpMax(kind, m.step, m.couple_plus, feat, ind, nullptr, false),
          EnmyKind_GetMpMax(kind, m.step, m.couple_plus, feat, ind, nullptr, false),
          EnmyKind_GetKougekiMax(kind, m.step, m.couple_plus, feat, ind, nullptr, false),
          EnmyKind_GetSyubiMax(kind, m.step, m.couple_plus, feat, ind, nullptr, false),
          EnmyKind_GetSubayasaMax(kind, m.step, m.couple_plus, feat, ind, nullptr, false),
          EnmyKind_GetKashikosaMax(kind, m.step, m.couple_plus, feat, ind, nullptr, false)};
      for (std::size_t i = 0; i < params.size(); ++i) params[i] = std::to_string(values[i]);
    }
    if (level == Reveal::Full) {
      const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
      skill = Ui::Utils::getSkillName(row != nullptr ? row->skill : 0);
      weaponNote.clear();
    }
    m_plate = Corvane::Menu::MonsterPlateFixedSize::create();
    m_plate->setKind(kind, &m, Helper::isQuestionIcon(kind), false);
    m_plate->setVisibleSizeIcon(false);
    addAdjusted(Tovix2dEx::child(*this, "node_monster_plate"), *m_plate);

    setLabel(*this, "lab_monster_name", name);
    setLabel(*this, "lab_rank", rank);
    const char* paramLabels[] = {"lab_hp05", "lab_mp05", "lab_number_offense02", "lab_number_defense02",
                                 "lab_number_agility02", "lab_number_intelligence02"};
    for (std::size_t i = 0; i < params.size(); ++i) setLabel(*this, paramLabels[i], params[i]);
    auto& family = Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_icon_family");
    if (level != Reveal::Hidden) Ui::Utils::changeSprite(family, Corvane::Menu::Utils::getMNSTypeIconPath(kind));
    family.setVisible(level != Reveal::Hidden);

    tovix2d::Node& weapons = Tovix2dEx::child(*this, "node_weapon");
    setLabel(weapons, "lab_no_weapon", weaponNote);
    // Category runs on across the icon slots, so usable weapons are packed to the left without
    // gaps. If CheckEquip() accepts categories 1 and 4, icon 01 gets 1, icon 02 gets 4, and icons
    // 03 to 07 stay hidden because category has reached 7.
    int category = 0;
    for (int i = 1; i <= kWeaponIcons; ++i) {
      char icon[32];
      std::snprintf(icon, sizeof icon, "spr_icon_weapon%02d", i);
      auto& sprite = Tovix2dEx::child<tovix2d::Sprite>(weapons, icon);
      sprite.setVisible(false);
      if (level != Reveal::Full) continue;
      while (category < kWeaponIcons && !MenuUtil::CheckEquip(&m, static_cast<unsigned char>(category))) ++category;
      if (category >= kWeaponIcons) continue;
      Ui::Utils::changeSprite(sprite, Corvane::Menu::Utils::getWeaponIconPath(category));
      sprite.setVisible(true);
      ++category;
    }
    setLabel(Tovix2dEx::child(*this, "node_skill"), "lab_number", skill);
    fillTraits(m, level);
  }

  tovix2d::Size getWindowSize() override { return Tovix2dEx::child(*this, "spr_win_flame").getContentSize(); }

private:
  void fillTraits(const MONSTER_INFO& m, Reveal level) {
    const std::vector<int> list =
        level == Reveal::Full ? Corvane::Menu::MonsterStatus::Characteristic::makeListLibrary(m) : std::vector<int>();
    const bool greyedShown = SynGame_GetEvtBitFlg(kGreyedSlotFlag) != 0;
    tovix2d::Node& holder = Tovix2dEx::child(*this, "node_characteristic");
    for (int i = 1; i <= kTraitSlots; ++i) {
      // With full knowledge, slots beyond the list get no row: a list of 8 leaves slots 9 and 10
      // empty. At lower levels the list is empty by design, and the level test lets all ten slots
      // receive the unknown row.
      if (level == Reveal::Full && i > static_cast<int>(list.size())) continue;
      char name[48];
      std::snprintf(name, sizeof name, "node_list_characteristic_icon%02d", i);
      tovix2d::Node& slot = Tovix2dEx::child(holder, name);
      tovix2d::RefPtr<Corvane::Menu::MonsterStatus::ListCharacteristicICon> row =
          Corvane::Menu::MonsterStatus::ListCharacteristicICon::create();
      addAdjusted(slot, *row);
      row->setSpNameVisible(false);
      if (level != Reveal::Full) {
        row->setCharacteristic(kUnknownTrait);
        row->setIconVisible(false);
        continue;
      }
      const int trait = list[static_cast<std::size_t>(i - 1)];
      row->setCharacteristic(trait);
      // A trait is greyed when the monster does not have it at its present step and couple_plus.
      // The first slot is never greyed, whatever Feat_DoesFeatHas() would say.
      const bool greyed = i > 1 && !Feat_DoesFeatHas(trait, m.kind, m.step, m.couple_plus, &m.optional_feat);
      if (tovix2d::Node* label = row->getNameNode()) Corvane::Menu::Utils::setGrayOutNode(*label, greyed);
      row->setIconVisible(greyed);
      row->setIcon(kBadges[static_cast<std::size_t>(i - 1)]);
      // Slots 4 to 6 carry the three size badges. A greyed one is hidden as a whole until the
      // event flag is set; once the monster has the trait, the slot shows regardless of the flag.
      if (greyed && !greyedShown && i >= 4 && i <= 6) slot.setVisible(false);
    }
  }

  InitializationParameter m_param;
  const MONSTER_INFO* m_monster;
  tovix2d::RefPtr<Corvane::Menu::MonsterPlateFixedSize> m_plate;
};

class Detailmpl02 final : public Detail02 {
public:
  Detailmpl02(InitializationParameter param, const MONSTER_INFO* monster) : m_param(std::move(param)), m_monster(monster) {}
  InitializationParameter initializationParameter() override { return m_param; }

  void initializeCallback() override {
    const int kind = m_monster != nullptr ? m_monster->kind : 0;
    const bool hidden = revealOf(kind) == Reveal::Hidden;
    const MONSTER_LIB_PARAM lib = GetMonsterLibParam(static_cast<unsigned short>(kind));
    std::string habitat = question();
    bool habitatMark = false;
    std::string parent1 = question();
    std::string parent2 = question();
    bool parentsMark = false;
    if (!hidden) {
      // A revealed kind falls back to the "no information" text, which stays if any of the habitat
      // checks below fails.
      habitat = noInformation();
      if (lib.habitat_num != 0) {
        // The length is bounded because habitat_map may fill its whole array without a terminating
        // zero. The copy gives GetHabitatName() a string that is always terminated.
        const std::string code(lib.habitat_map, strnlen(lib.habitat_map, sizeof lib.habitat_map));
        const int h = FieldMapDefs::GetHabitatName(code.c_str());
        // A negative result means no usable name, and the mask also rejects values such as 0x7FFF,
        // where h + 1 is 0x8000. A result of 5 passes, unless hidesHabitat() holds the kind back.
        if (h >= 0 && ((h + 1) & 0x8000) == 0 && !hidesHabitat(kind)) {
          habitat = message(18, 2, static_cast<unsigned short>(h));
          habitatMark = lib.habitat_num != 1;
        }
      }
      // Two zero parents give one fixed text, and the grandparent marker gives "no information"
      // until showGrandparents() can replace it. Both clear parent2, which also hides the sign
      // between the names further down. Other pairs are named one by one.
      if (lib.parent1 == 0 && lib.parent2 == 0) {
        parent1 = message(18, 0, 23);
        parent2.clear();
      } else if (lib.parent1 == kFourGrandparents && lib.parent2 == 0) {
        parent1 = noInformation();
        parent2.clear();
      } else {
        parent1 = parentName(lib.parent1);
        parent2 = parentName(lib.parent2);
      }
      parentsMark = (lib.sort & 1) != 0;
    }
    const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
    setLabel(Tovix2dEx::child(*this, "node_trivia"), "lab_trivia", trivia(kind));
    tovix2d::Node& place = Tovix2dEx::child(*this, "node_seisokuti");
    setLabel(place, "lab_number", habitat);
    Tovix2dEx::child(place, "lab_ect").setVisible(habitatMark);
    setLabel(Tovix2dEx::child(*this, "node_item"), "lab_number", message(3, 0, row != nullptr ? row->drop_item1 : 0));
    setLabel(Tovix2dEx::child(*this, "node_item_rare"), "lab_number",
             message(3, 0, row != nullptr ? row->drop_item2 : 0));
    tovix2d::Node& parents = Tovix2dEx::child(*this, "node_parent");
    setLabel(parents, "lab_parent_name01", parent1);
    setLabel(parents, "lab_parent_name02", parent2);
    Tovix2dEx::child(parents, "lab_etc").setVisible(parentsMark);
    Tovix2dEx::child(parents, "lab_symbol").setVisible(!parent2.empty());
    // These labels are for four grandparents and start hidden. They are looked up with findChild()
    // and a null test, so a scene without them still works.
    for (const char* optional : {"lab_parent_name03", "lab_parent_name04", "lab_symbol02", "lab_symbol03"}) {
      if (tovix2d::Node* n = Tovix2dEx::findChild(parents, optional)) n->setVisible(false);
    }
    // Has to come last, because it overwrites parent names and visibility set above. When it
    // returns early, those earlier settings stay.
    if (lib.parent1 == kFourGrandparents && lib.parent2 == 0) showGrandparents(kind, parents);
  }

  tovix2d::Size getWindowSize() override { return Tovix2dEx::child(*this, "spr_win_flame").getContentSize(); }

private:
  // A parent is named when it has been joined or the whole library is free. Having merely met it
  // is not enough, unlike the name of the kind itself, which Partial already shows.
  static std::string parentName(int kind) {
    return isMonsterJoined(kind) || Helper::isLibraryAllFree() ? message(2, 0, static_cast<unsigned short>(kind))
                                                                : question();
  }

  // The first recipe row of the kind, when the walk reaches the table's terminator.
  static void showGrandparents(int kind, tovix2d::Node& parents) {
    const Coupling coupling;
    if (!coupling.Is4G(static_cast<short>(kind))) return;
    int rows = 0;
    std::array<uint16_t, 4> grand{};
    bool ended = false;
    // A table without its terminator ends at its last row.
    const int count = std::min(kFourGrandparentRows, coupling.GetCplTbl().Get4GTblNum() + 1);
    for (int i = 0; i < count; ++i) {
      const CouplingTbl::Couple4GTbl* row = coupling.Get4GTbl(i);
      // Tested before the child is compared, so the end marker is never taken for a recipe.
      if (row->grand[0] == kFourGrandparents) {
        ended = true;
        break;
      }
      if (row->child != kind) continue;
      // Copies the first matching recipe and just counts the later ones. With three matches, grand
      // holds the first and rows ends at 3, which turns on lab_etc below.
      if (rows++ == 0) std::copy(std::begin(row->grand), std::end(row->grand), grand.begin());
    }
    if (!ended || rows == 0) return;
    // One empty grandparent drops the whole recipe. This check comes before any label is touched,
    // so the page never shows a half-written set of four.
    for (uint16_t g : grand) {
      if (g == 0) return;
    }
    const char* names[] = {"lab_parent_name01", "lab_parent_name02", "lab_parent_name03", "lab_parent_name04"};
    for (std::size_t i = 0; i < grand.size(); ++i) {
      if (tovix2d::Node* n = Tovix2dEx::findChild(parents, names[i])) {
        n->setVisible(true);
        // The cast is unchecked, so nodes with these four names must be Labels in any scene used
        // for this page.
        static_cast<tovix2d::Label*>(n)->setString(message(2, 0, grand[i]));
      }
    }
    for (const char* sign : {"lab_symbol", "lab_symbol02", "lab_symbol03"}) {
      if (tovix2d::Node* n = Tovix2dEx::findChild(parents, sign)) n->setVisible(true);
    }
    // Replaces the value taken from lib.sort: for a four-grandparent kind the mark means that more
    // than one recipe was found.
    Tovix2dEx::child(parents, "lab_etc").setVisible(rows >= 2);
  }

  InitializationParameter m_param;
  const MONSTER_INFO* m_monster;
};

class StatusImpl final : public Status {
public:
  StatusImpl(const MONSTER_INFO* monster, std::vector<const MONSTER_INFO*> list)
      : m_monster(monster), m_list(std::move(list)) {}
  ~StatusImpl() override {
    // The viewer sits under a node of the header part, so it is detached here while m_viewer still
    // keeps it alive.
    if (m_viewer && m_viewer->getParent() != nullptr) m_viewer->removeFromParent();
  }

  void returnSetup() override { enable(true); }
  void enable(bool on) override {
    Pager::enable(on);
    // Runs after Pager::enable() so that swiping ends up off whether the page is being enabled or
    // disabled.
    enableSwipe(false);
  }

  void setupCallback() override {
    setType(PagerMonster);
    tovix2d::Node& holder = Tovix2dEx::child(VOP_REF_OF_THROW(getRoot()), "node_win");
    m_header = WinMonster::create(m_monster);
    addAdjusted(holder, *m_header);
    m_page1 = Detail01::create(m_monster);
    m_page2 = Detail02::create(m_monster);
    tovix2d::Node& details = VOP_REF_OF_THROW(m_header->getDetailsNode());
    // Both pages take the size of the details node before they are handed to the page view built
    // on that same node.
    m_page1->setContentSize(details.getContentSize());
    m_page2->setContentSize(details.getContentSize());
    m_pageView = tovix2d::RefPtr<Corvane::Menu::PageViewHelper>(Corvane::Menu::PageViewHelper::create(&details, true, false));
    m_pageView->addPage({m_page1.get(), m_page2.get()});
    SetMonsterWindow(Tovix2dEx::child(*m_header, "node_monster_mask_area"), false);
  }

  void scrollPrevPage() override {
    if (m_pageView) m_pageView->scrollPrevPage();
  }
  void scrollNextPage() override {
    if (m_pageView) m_pageView->scrollNextPage();
  }
  bool hasBackButton() const override { return true; }
  tovix2d::Size getChildNodeSize() override {
    // Before setupCallback() has made the header there is nothing to measure, so the size is given
    // as zero.
    tovix2d::Node* root = m_header ? m_header->getRootNode() : nullptr;
    return root != nullptr ? root->getContentSize() : tovix2d::Size(0, 0);
  }

  void SetMonsterWindow(tovix2d::Node& node, bool flag) override {
    char path[32];
    const int kind = m_monster != nullptr ? m_monster->kind : 0;
    // Character ids of monsters start at 136, so kind 10 becomes id 146. The template argument
    // must equal the size of path.
    CharacterID::ModelPath<32>(kind + kMonsterCharacterBase, path);
    const std::string full(path);
    const std::size_t slash = full.rfind('/');
    // Keeps the last part of the path with its leading slash: "a/b/c" gives "/c". A path without a
    // slash gets one added, so the name has the same form either way.
    const std::string name = slash == std::string::npos ? "/" + full : full.substr(slash);
    m_viewer = ViewMonster::create(node, name, m_monster, flag);
    node.addChild(m_viewer.get());
  }

  const MONSTER_INFO* monster() const override { return m_monster; }
  const std::vector<const MONSTER_INFO*>& list() const override { return m_list; }
  ViewMonster* viewer() const override { return m_viewer.get(); }
  WinMonster* header() const override { return m_header.get(); }
  Detail01* detail01() const override { return m_page1.get(); }
  Detail02* detail02() const override { return m_page2.get(); }
  Corvane::Menu::PageViewHelper* pageView() const override { return m_pageView.get(); }

private:
  const MONSTER_INFO* m_monster;
  std::vector<const MONSTER_INFO*> m_list;
  tovix2d::RefPtr<WinMonster> m_header;
  tovix2d::RefPtr<Detail01> m_page1;
  tovix2d::RefPtr<Detail02> m_page2;
  tovix2d::RefPtr<Corvane::Menu::PageViewHelper> m_pageView;
  tovix2d::RefPtr<ViewMonster> m_viewer;
};

}  // namespace

// Tests run from most to least knowledge. A free library or a joined kind gives Full, even for a
// kind that isNetabareMonster() names; for a kind merely met, that check lowers Partial to Hidden.
// The header and both detail pages rely on this one answer, so they agree with each other.
Reveal revealOf(int kind) {
  const bool free = Helper::isLibraryAllFree();
  if (free || isMonsterJoined(kind)) return Reveal::Full;
  if (isMonsterEncounted(kind) && !Helper::isNetabareMonster(kind)) return Reveal::Partial;
  return Reveal::Hidden;
}

tovix2d::RefPtr<WinMonster> WinMonster::create(const MONSTER_INFO* monster) {
  return create("2D/scene/library/kz_win_monster.ccreator", monster);
}
// Lets the caller supply another scene for the part. It must contain the child nodes that
// initializeCallback() looks up by name.
tovix2d::RefPtr<WinMonster> WinMonster::create(const InitializationParameter& param, const MONSTER_INFO* monster) {
  return Tovix2dEx::createNode<WinMonstermpl, WinMonster>(param, monster);
}
tovix2d::RefPtr<Detail01> Detail01::create(const MONSTER_INFO* monster) {
  return create("2D/scene/library/kz_win_monster_details01.ccreator", monster);
}
tovix2d::RefPtr<Detail01> Detail01::create(const InitializationParameter& param, const MONSTER_INFO* monster) {
  return Tovix2dEx::createNode<Detailmpl01, Detail01>(param, monster);
}
tovix2d::RefPtr<Detail02> Detail02::create(const MONSTER_INFO* monster) {
  return create("2D/scene/library/kz_win_monster_details02.ccreator", monster);
}
tovix2d::RefPtr<Detail02> Detail02::create(const InitializationParameter& param, const MONSTER_INFO* monster) {
  return Tovix2dEx::createNode<Detailmpl02, Detail02>(param, monster);
}
// The list is moved into the page, but its records are still borrowed and must stay alive as long
// as the page can hand them out through list().
tovix2d::RefPtr<Status> Status::create(const MONSTER_INFO* monster, std::vector<const MONSTER_INFO*> list) {
  return Tovix2dEx::createNode<StatusImpl, Status>(monster, std::move(list));
}

}  // namespace Monster
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
