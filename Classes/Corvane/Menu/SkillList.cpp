/*
 * Supplies the skill-specific parts of the shared library list window: the filter scene, the rule
 * kind and the tests that pick skill ids. The window, its list and the id scan come from
 * LibraryListWindow. The three public make functions differ just in the build mode they pass on.
 */
#include "Corvane/Menu/SkillList.h"

#include <utility>

#include "Corvane/Menu/LibraryListWindow.h"
#include "Corvane/Menu/LibraryRules.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/Skill.h"
#include "GameData/SynGameLibrary.h"

namespace Corvane {
namespace Menu {
namespace {

class CreatorNode final : public LibraryListWindow::KindNode {
public:
  CreatorNode(std::vector<int> ids, std::string title, bool flag, WindowBase* window)
      : KindNode(std::move(ids), std::move(title), flag, window, "2D/scene/search_condition/kz_filter_skill.ccreator",
                 LibraryRules::kSkill) {
    // Sorts once on creation, so getSortedList has an ordered list to read from the start.
    sortByOrder(false);
  }
};

class SkillListImpl final : public LibraryListWindow::Impl<SkillList, CreatorNode> {
public:
  using Impl::Impl;
  // Reads the ids from the list node at the time of the call, not from the vector given to create.
  std::vector<int> getSortedList() const override { return m_list->ids(); }
};

// The tests run on plain ids and hold no state: an id exists if it has table data, belongs if its
// library category is not 0, and is found if the save data has a record of it. The mode decides
// how LibraryListWindow uses them.
std::vector<int> build(LibraryListWindow::Build mode) {
  LibraryListWindow::Scan scan;
  scan.exists = [](int id) { return Skill_GetSkillTblData(id) != nullptr; };
  scan.belongs = [](int id) { return GetSkillLibParam(static_cast<unsigned short>(id)).category != 0; };
  scan.found = [](int id) { return SynGame_GetSkillFoundRecord(id) != 0; };
  return LibraryListWindow::build(mode, scan);
}

}  // namespace

tovix2d::RefPtr<SkillList> SkillList::create(std::vector<int> ids, const std::string& title, bool flag) {
  return Tovix2dEx::createNode<SkillListImpl, SkillList>(std::move(ids), title, flag);
}

std::vector<int> SkillList::makeFoundSkillsBySaveData() { return build(LibraryListWindow::Build::Found); }
std::vector<int> SkillList::makeSkillsBySaveData() { return build(LibraryListWindow::Build::Signed); }
std::vector<int> SkillList::makeLibrarySkillsBySaveData() { return build(LibraryListWindow::Build::Library); }

}  // namespace Menu
}  // namespace Corvane
