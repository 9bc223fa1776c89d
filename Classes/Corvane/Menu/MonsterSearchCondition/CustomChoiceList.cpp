/*
 * Wraps a skill list and a trait list as pages with the same set of calls. PageImpl holds the
 * shared code: it takes the ids at construction, builds the list from them in initializeCallback
 * and passes nearly every later call straight on. The list does not exist before
 * initializeCallback and the forwarding calls do not check for that, so they must come after it.
 * The static functions hand the choice of ids over to SkillList and FeatList.
 */
#include "Corvane/Menu/MonsterSearchCondition/CustomChoiceList.h"

#include <utility>

#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/FeatList.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/MonsterSearchCondition/LibraryList.h"
#include "Corvane/Menu/SkillList.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {
namespace {

// The list's own title is never shown on a page.
constexpr const char* kUnusedTitle = "未使用";

// The forwarding both pages share. Page is the public class, L its list.
template <class Page, class L>
class PageImpl : public Page {
public:
  // Keeps the ids until the list is built, as the list can't be created before initializeCallback.
  explicit PageImpl(std::vector<int> ids) : m_ids(std::move(ids)) {}

  Tovix2dEx::CreatorHelper::InitializationParameter initializationParameter() override {
    return "2D/scene/common/kz_blank.ccreator";
  }
  void initializeCallback() override {
    // Moves the ids into the list, so m_ids must not be read afterwards; getSortedList asks the
    // list instead.
    m_list = L::create(std::move(m_ids), kUnusedTitle, nullptr, false);
    // The base class depends on a template parameter, so addChild is found only through this->.
    this->addChild(m_list.get());
  }

  void selectItemById(int id) override { m_list->selectItemById(id, true); }
  void enableFoundOrder(bool allow) override { m_list->enableFoundOrder(allow); }
  void setDecidedCallback(typename Page::DecidedCallback f) override { m_list->setDecidedCallback(std::move(f)); }
  void setCanceledCallback(typename Page::CanceledCallback f) override { m_list->setCanceledCallback(std::move(f)); }
  void setPause(bool pause) override { m_list->setPause(pause); }
  void setEnable(bool enable) override { m_list->setEnable(enable); }
  void selectAll(bool on) override { m_list->selectAll(on); }
  void decide() override { m_list->decide(); }
  void resetItems(bool on) override {
    using Row = Choice::Item::LibraryTwoTap;
    // Works on the row widgets directly and calls neither page callback itself. Rows of another
    // type are skipped.
    for (const auto& item : m_list->listWidget()->getItems()) {
      auto* row = dynamic_cast<Row*>(item.get());
      if (row == nullptr) continue;
      row->updateButtonListItem(on);
      // Hidden after the mark is set, so both buttons end hidden whatever the mark update did to
      // them.
      row->setBtnVisible(Row::Decision, false);
      row->setBtnVisible(Row::Cancel, false);
    }
  }

protected:
  std::vector<int> m_ids;
  tovix2d::RefPtr<L> m_list;
};

// The skill page adds one call to the shared set, the readout of ids as the list now holds them.
class CustomChoiceSkillListImpl final : public PageImpl<CustomChoiceSkillList, SkillLibraryList> {
public:
  using PageImpl::PageImpl;
  std::vector<int> getSortedList() const override { return m_list->ids(); }
};

class CustomChoiceFeatListImpl final : public PageImpl<CustomChoiceFeatList, FeatLibraryList> {
public:
  using PageImpl::PageImpl;
};

}  // namespace

tovix2d::RefPtr<CustomChoiceSkillList> CustomChoiceSkillList::create(std::vector<int> ids) {
  return Tovix2dEx::createNode<CustomChoiceSkillListImpl, CustomChoiceSkillList>(std::move(ids));
}
std::vector<int> CustomChoiceSkillList::makeFoundSkillsBySaveData() { return SkillList::makeFoundSkillsBySaveData(); }
std::vector<int> CustomChoiceSkillList::makeSkillsBySaveData() { return SkillList::makeSkillsBySaveData(); }
std::vector<int> CustomChoiceSkillList::makeLibrarySkillsBySaveData() {
  return SkillList::makeLibrarySkillsBySaveData();
}

tovix2d::RefPtr<CustomChoiceFeatList> CustomChoiceFeatList::create(std::vector<int> ids) {
  return Tovix2dEx::createNode<CustomChoiceFeatListImpl, CustomChoiceFeatList>(std::move(ids));
}
std::vector<int> CustomChoiceFeatList::makeFoundFeatsBySaveData() { return FeatList::makeFoundFeatsBySaveData(); }
std::vector<int> CustomChoiceFeatList::makeFeatsBySaveData() { return FeatList::makeFeatsBySaveData(); }
std::vector<int> CustomChoiceFeatList::makeLibraryFeatsBySaveData() { return FeatList::makeLibraryFeatsBySaveData(); }
std::vector<int> CustomChoiceFeatList::makeFoundFeatsByMonsterSaveData() {
  return FeatList::makeFoundFeatsByMonsterSaveData();
}

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
