/*
 * Builds lists of feat ids from save data and shows a given list in its own window. The save-data
 * lists go through LibraryListWindow::build, which gets two tests from here, whether an id belongs
 * and whether it is found, plus a mode that selects the kind of list. The list by joined monsters
 * bypasses that scan and gathers ids from the feats of each joined kind.
 */
#include "Corvane/Menu/FeatList.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Corvane/Menu/LibraryListWindow.h"
#include "Corvane/Menu/LibraryRules.h"
#include "GameData/LibraryParameterManager.h"
#include "Corvane/System/SharedFunctions.h"
#include "GameData/Feat.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameLibrary.h"

namespace Corvane {
namespace Menu {
namespace {

class CreatorNode final : public LibraryListWindow::KindNode {
public:
  CreatorNode(std::vector<int> ids, std::string title, bool flag, WindowBase* window)
      : KindNode(std::move(ids), std::move(title), flag, window, "2D/scene/search_condition/kz_filter_skill.ccreator",
                 LibraryRules::kFeat) {
    sortByOrder(false);
  }
};

class FeatListImpl final : public LibraryListWindow::Impl<FeatList, CreatorNode> {
public:
  using Impl::Impl;
};

// The id is cut to 16 bits for the lookup, so -1 would be looked up as 65535; callers with
// doubtful ids test the sign first.
bool inLibrary(int id) { return GetFeatureLibParam(static_cast<unsigned short>(id)).category != 0; }

std::vector<int> build(LibraryListWindow::Build mode) {
  LibraryListWindow::Scan scan;
  scan.belongs = inLibrary;
  scan.found = [](int id) { return SynGame_GetFeatFoundRecord(id) != 0; };
  return LibraryListWindow::build(mode, scan);
}

}  // namespace

tovix2d::RefPtr<FeatList> FeatList::create(std::vector<int> ids, const std::string& title, bool flag) {
  return Tovix2dEx::createNode<FeatListImpl, FeatList>(std::move(ids), title, flag);
}

std::vector<int> FeatList::makeFoundFeatsBySaveData() { return build(LibraryListWindow::Build::Found); }
std::vector<int> FeatList::makeFeatsBySaveData() { return build(LibraryListWindow::Build::Signed); }
std::vector<int> FeatList::makeLibraryFeatsBySaveData() { return build(LibraryListWindow::Build::Library); }

std::vector<int> FeatList::makeFoundFeatsByMonsterSaveData() {
  std::vector<int> ids;
  for (int kind : makeMonsterJoinedList(isMonsterJoined)) {
    MONSTER_INFO m;
    // Clears the whole record, so that all fields not set below are 0 when the feat call reads it.
    std::memset(static_cast<void*>(&m), 0, sizeof(m));
    m.kind = static_cast<int16_t>(kind);
    m.step = 1;
    m.couple_plus = 100;
    FEAT feat{};
    const int n = Feat_SetMasterFeature(kind, 1, 100, &m.optional_feat, nullptr, &m, &feat);
    // The second bound keeps the read inside feat.id even if the returned count is larger than the
    // array.
    for (int i = 0; i < n && i < FEAT::kCount; ++i) {
      const int id = feat.id[i];
      // The list is still unsorted here, so duplicates are found by a linear search.
      if (id > 0 && inLibrary(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace Menu
}  // namespace Corvane
