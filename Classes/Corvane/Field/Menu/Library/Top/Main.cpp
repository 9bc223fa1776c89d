/*
 * Builds the encyclopedia's top window, a page view over seven pages. The pages implemented here
 * each load their own scene and fill their labels once, on initialization, from the game's records
 * or the online save data, so later changes to those do not reach a page already built. Shared
 * helpers look up a line's labels and write a count with its percentage. MainImpl creates the
 * pages, sizes and centres them, hands them to the page view and from then on forwards scrolling
 * and indicator callbacks to it.
 */
#include "Corvane/Field/Menu/Library/Top/Main.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Corvane/Field/Menu/Library/Top/Pages.h"
#include "Corvane/Menu/PageViewHelper.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameTally.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Top {

namespace {

namespace Save = Corvane::OnlineForeignMaster::Data::SaveAccessor;

// Families are numbered from 1 to this value, both in the record calls and in the scene's node
// names.
constexpr int kFamilyNum = 8;
constexpr int kMonsterPlaces = 1000;
// Exclusive bound: the ids looked at are 1 to 1023.
constexpr int kItemIdEnd = 1024;
constexpr int kRankingCap = 999999;
constexpr int kBestRankingLast = 100;
constexpr int kKeyLineFlag = 475;
// The byte of a key record that is non-zero once it holds a key.
constexpr std::size_t kKeyHeldByte = 19;

// The cast is unchecked, so the node passed in must really be a label.
void setText(tovix2d::Node& label, const std::string& text) { static_cast<tovix2d::Label&>(label).setString(text); }
tovix2d::Node& label(tovix2d::Node& page, const char* node, const char* name) {
  return Tovix2dEx::child(Tovix2dEx::child(page, node), name);
}
void setLine(tovix2d::Node& page, const char* node, int found, int total) {
  Ui::Utils::setLabelNum(label(page, node, "lab_kind"), found);
  Ui::Utils::setLabelNum(label(page, node, "lab_percentage"), percentage(found, total));
}
std::string noRanking() { return Ui::Utils::message(4, 7, 87); }

class LibraryPlate1 final : public Library1 {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/library/kz_menu_library_01.ccreator"; }
  void initializeCallback() override {
    for (int f = 1; f <= kFamilyNum; ++f) {
      // Room for names such as "node_tribe01", which take 12 characters and the terminator.
      char node[16];
      std::snprintf(node, sizeof node, "node_tribe%02d", f);
      const auto count = static_cast<unsigned short>(SynGame_GetNakamaTypeNum(static_cast<unsigned char>(f), true));
      setLine(*this, node, count, SynGame_GetTotalNakamaTypeNum(static_cast<unsigned char>(f), true));
    }
    Ui::Utils::setLabelNum(label(*this, "node_total_monster", "lab_kind"),
                           static_cast<unsigned short>(SynGame_GetNakamaNum(true)));
    std::string completion = Corvane::Menu::Utils::getMonsterKindCompletionPercentage().second;
    // The text comes ready-made and loses its last character before display. The check is needed
    // because pop_back on an empty string is undefined.
    if (!completion.empty()) completion.pop_back();
    setText(label(*this, "node_total_monster", "lab_percentage"), completion);
    // Shows the places left, not those taken: with 120 monsters the label reads 880.
    Ui::Utils::setLabelNum(label(*this, "node_remaining_monster", "lab_kind"), kMonsterPlaces - SynGame_GetMonsterNum());
  }
};

class LibraryPlate2 final : public Library2 {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/library/kz_menu_library_02.ccreator"; }
  void initializeCallback() override {
    int itemFound = 0;
    int itemTotal = 0;
    for (int id = 1; id < kItemIdEnd; ++id) {
      const ITEMTBL_STRC* item = Item_GetItemInfo(id);
      // An entry counts as an item of the encyclopedia once any of its three sort ids is set. Ids
      // without a table row, or with all three at zero, enter neither the total nor the found
      // count.
      if (item == nullptr || (item->name_sort_id == 0 && item->weapon_sort_id == 0 && item->kind_sort_id == 0)) continue;
      ++itemTotal;
      // Counted only after the filter above, so the found number cannot exceed the total.
      if (SynGame_GetNewItemRecord(id) != 0) ++itemFound;
    }
    const struct {
      const char* node;
      int found;
      int total;
    } lines[] = {{"node_skill", SynGame_GetLibSkillFoundNum(), SynGame_GetLibSkillTotalNum()},
                 {"node_characteristic", SynGame_GetLibFeatFoundNum(), SynGame_GetLibFeatTotalNum()},
                 {"node_specialskill", SynGame_GetLibActionFoundNum(), SynGame_GetLibActionTotalNum()},
                 {"node_item", itemFound, itemTotal}};
    int found = 0;
    int total = 0;
    for (const auto& l : lines) {
      setLine(*this, l.node, l.found, l.total);
      found += l.found;
      total += l.total;
    }
    // The last line's percentage comes from the summed counts, not from averaging the lines. With
    // just two lines of 1 of 2 and 24 of 98 it would be 25 of 100, so 25, where the average of 50
    // and 24 would be 37.
    setLine(*this, "node_total", found, total);
  }
};

class LibraryPlate3 final : public Library3 {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/library/kz_menu_library_03.ccreator"; }
  void initializeCallback() override {
    // The ranks count down from 2 for gold to 0 for bronze, so the number passed to the record
    // calls is not the position in this table.
    const std::pair<const char*, int> lines[] = {{"node_gold", 2}, {"node_silver", 1}, {"node_bronze", 0}};
    int found = 0;
    int total = 0;
    for (const auto& [node, rank] : lines) {
      const int f = SynGame_GetTrophyRankFoundNum(rank);
      const int t = SynGame_GetTrophyRankTotalNum(rank);
      setLine(*this, node, f, t);
      found += f;
      total += t;
    }
    setLine(*this, "node_total", found, total);
  }
};

class CommunicationPage1Impl final : public CommunicationPage1 {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/library/kz_library_communication_01.ccreator";
  }
  void initializeCallback() override {
    const Save::Root root;
    const auto& profile = root.profile();
    Ui::Utils::setLabelNum(label(*this, "node_point", "lab_number"), static_cast<int>(profile.stage_point));
    setText(label(*this, "node_stage", "lab_stage"), Ui::Utils::message(13, 6, root.getDanStage()));
    tovix2d::Node& now = label(*this, "node_ranking_now", "lab_number");
    // Zero stands for having no ranking, so a message replaces the number.
    if (profile.ranking == 0) {
      setText(now, noRanking());
    } else {
      // The cap is applied while the value is still unsigned: 4000000000 becomes 999999 before the
      // cast, where casting first could give a negative number.
      Ui::Utils::setLabelNum(now, static_cast<int>(std::min<uint32_t>(profile.ranking, kRankingCap)));
    }
    tovix2d::Node& best = label(*this, "node_ranking", "lab_number");
    // The best ranking is shown as a number only from 1 to 100. Both 0 and 101 get the same
    // message as a missing ranking.
    if (profile.highest_ranking >= 1 && profile.highest_ranking <= kBestRankingLast) {
      Ui::Utils::setLabelNum(best, static_cast<int>(profile.highest_ranking));
    } else {
      setText(best, noRanking());
    }
    Ui::Utils::setLabelNum(label(*this, "node_stage_02", "lab_number"), static_cast<int>(root.getStrangerWonNum()));
    Ui::Utils::setLabelNum(label(*this, "node_point_02", "lab_number"), static_cast<int>(root.getStrangerDanWonNum()));
  }
};

class CommunicationPage2Impl final : public CommunicationPage2 {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/library/kz_library_communication_02.ccreator";
  }
  void initializeCallback() override {
    const Save::Root root;
    const auto& profile = root.profile();
    setText(label(*this, "node_rank", "lab_rank"),
            Save::Profile::fameRankMessageForUTF8(Save::Profile::fameRank(profile.fame_point)));
    Ui::Utils::setLabelNum(label(*this, "node_rank_point", "lab_number"), static_cast<int>(profile.fame_point));
    Ui::Utils::setLabelNum(label(*this, "node_victory", "lab_number"), static_cast<int>(root.record().number_of_won));

    tovix2d::Node& key = Tovix2dEx::child(*this, "node_key");
    tovix2d::Node& item = Tovix2dEx::child(*this, "node_key_item");
    // The held mark is read by its byte offset within key_info, so a change to that structure's
    // layout would make this read another field.
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(&profile.key_info);
    // Both the event flag and a held key are needed. Otherwise the two nodes are hidden and the
    // function returns before it reads the key's material, name or level.
    const bool shown = SynGame_GetEvtBitFlg(kKeyLineFlag) != 0 && keyBytes[kKeyHeldByte] != 0;
    key.setVisible(shown);
    item.setVisible(shown);
    if (!shown) return;
    static const char* const kIcons[] = {"icon_item_key_bronze.png", "icon_item_key_silver.png",
                                         "icon_item_key_gold.png", "icon_item_key_platinum.png"};
    const unsigned material = root.getCustomKeyMaterial();
    // The material is unsigned, so this one comparison bounds the index into the four icons.
    Ui::Utils::changeSprite(static_cast<tovix2d::Sprite&>(Tovix2dEx::child(item, "spr_icon_key")),
                            material < 4 ? kIcons[material] : "");
    const auto& custom = profile.key_info.custom;
    setText(Tovix2dEx::child(item, "lab_key_name"), Ui::Utils::message(21, 6, custom.first_keyword_id) +
                                                        Ui::Utils::message(21, 7, custom.second_keyword_id) +
                                                        Ui::Utils::message(21, 0, 19));
    Ui::Utils::setLabelNum(Tovix2dEx::child(item, "lab_level"), custom.level);
  }
};

using PageCreator = tovix2d::RefPtr<tovix2d::Node> (*)();
// Gives every page type's create the same signature, so that they fit in one table. The new
// reference is taken while the temporary from T::create still holds the page, which keeps the page
// alive across the conversion.
template <class T>
tovix2d::RefPtr<tovix2d::Node> make() {
  return tovix2d::RefPtr<tovix2d::Node>(T::create().get());
}
// Pages are created and handed to the page view in this order, so moving an entry changes what a
// page index refers to.
const PageCreator kPages[] = {make<Player>, make<Library1>, make<Library2>, make<Library3>,
                              make<Record>, make<CommunicationPage1>, make<CommunicationPage2>};

class MainImpl final : public Main {
public:
  // The window node is kept as a plain pointer, so the caller has to keep it alive at least until
  // initialization has attached this object to it.
  explicit MainImpl(tovix2d::Node& windowNode) : m_window(&windowNode) {}

  void initializeCallback() override {
    std::vector<tovix2d::Node*> list;
    for (PageCreator create : kPages) {
      tovix2d::RefPtr<tovix2d::Node> page = create();
      // The size has to be set before the centring below, which reads it back from the page: a
      // page of 600 by 400 gets its root at (300, 200).
      page->setContentSize(m_window->getContentSize());
      // A page's scene is laid out about its root: the root goes to the middle of the page.
      if (auto* scene = dynamic_cast<Tovix2dEx::CreatorHelper*>(page.get())) {
        const tovix2d::Size& size = page->getContentSize();
        Tovix2dEx::setCentrePosition(scene->nodeTree(), tovix2d::Vec2(size.width / 2, size.height / 2));
      }
      // Remembered for disablePlayerButton. The plain pointer stays valid because m_pages holds a
      // reference to the same page.
      if (auto* player = dynamic_cast<Player*>(page.get())) m_player = player;
      m_pages.push_back(page);
      list.push_back(page.get());
    }
    m_window->addChild(this);
    m_pageView = tovix2d::RefPtr<Corvane::Menu::PageViewHelper>(Corvane::Menu::PageViewHelper::create(m_window, true, true));
    m_pageView->addPage(list);
  }

  void scrollNextPage() override { m_pageView->scrollNextPage(); }
  void scrollPrevPage() override { m_pageView->scrollPrevPage(); }
  void scrollToPage(int index) override { m_pageView->scrollToPage(index); }
  void setIndicatorCallback(IndicatorCallback callback) override {
    m_indicator = std::move(callback);
    // An empty callback is passed on as null instead of being wrapped, since calling an empty
    // std::function throws.
    if (!m_indicator) {
      m_pageView->setIndicatorCallback(nullptr);
      return;
    }
    // The lambda carries its own copy of the callback, so the page view can call it without
    // reaching back into this object.
    m_pageView->setIndicatorCallback([f = m_indicator](Ui::TouchCallBackInfo* info) { f(info); });
  }
  void disablePlayerButton() override {
    if (m_player != nullptr) m_player->disableButton();
  }
  Corvane::Menu::PageViewHelper* pageView() const override { return m_pageView.get(); }

private:
  tovix2d::Node* m_window;
  tovix2d::RefPtr<Corvane::Menu::PageViewHelper> m_pageView;
  // Held until the page view owns them.
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_pages;
  IndicatorCallback m_indicator;
  Player* m_player = nullptr;
};

}  // namespace

// The result is cut, not rounded: 2 of 3 gives 66, and 199 of 200 gives 99, so a nearly complete
// line does not read 100. A total of zero returns 0 early, because the division would give a value
// that cannot be converted to int.
int percentage(int found, int total) {
  if (total == 0) return 0;
  return static_cast<int>(static_cast<float>(found) / static_cast<float>(total) * 100.0f);
}

tovix2d::RefPtr<Main> Main::create(tovix2d::Node& windowNode) { return Tovix2dEx::createNode<MainImpl, Main>(windowNode); }
tovix2d::RefPtr<Library1> Library1::create() { return Tovix2dEx::createNode<LibraryPlate1, Library1>(); }
tovix2d::RefPtr<Library2> Library2::create() { return Tovix2dEx::createNode<LibraryPlate2, Library2>(); }
tovix2d::RefPtr<Library3> Library3::create() { return Tovix2dEx::createNode<LibraryPlate3, Library3>(); }
tovix2d::RefPtr<CommunicationPage1> CommunicationPage1::create() {
  return Tovix2dEx::createNode<CommunicationPage1Impl, CommunicationPage1>();
}
tovix2d::RefPtr<CommunicationPage2> CommunicationPage2::create() {
  return Tovix2dEx::createNode<CommunicationPage2Impl, CommunicationPage2>();
}

}  // namespace Top
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
