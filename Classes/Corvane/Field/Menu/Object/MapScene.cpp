/*
 * Builds the picture of one map floor with the player's arrow on it. create turns the map index
 * into a name and a category, resolve chooses a scene file and its texture packs, and the new node
 * loads those packs before its tree. When a piece is missing, scene and packs are replaced
 * together, so a scene is never paired with another map's packs. The arrow exists from
 * initializeCallback on.
 */
#include "Corvane/Field/Menu/Object/MapScene.h"

#include <algorithm>
#include <utility>

#include "Base/DataFileReport.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/platform/FileUtils.h"

namespace Corvane::Field::Menu::Object {

namespace {

constexpr int kRows = 18;
// Rows 0 to 12 are indexed by category; rows 13 to 17 are the separate packs for floor 1.
// Inserting a row means adjusting these constants.
constexpr int kCategoryRows = 13;
constexpr int kFirstFloorRow = 13;
constexpr int kAltFirstFloorRow = 17;

const char* const kPlists[kRows][4] = {
    {"map_A_0.plist", "map_A_1.plist", "", ""},
    {"map_B_0.plist", "map_B_1.plist", "map_B_2.plist", "map_B_3.plist"},
    {"map_C_0.plist", "map_C_1.plist", "map_C_2.plist", "map_C_3.plist"},
    {"map_D_0.plist", "map_D_1.plist", "map_D_2.plist", ""},
    {"map_E_0.plist", "", "", ""},
    {"map_F_0.plist", "map_F_1.plist", "map_F_2.plist", ""},
    {"map_G_0.plist", "", "", ""},
    {"map_M_0.plist", "map_M_1.plist", "map_M_2.plist", "map_M_3.plist"},
    {"map_K_0.plist", "map_K_1.plist", "", ""},
    {"map_O_0.plist", "", "", ""},
    {"map_Q_0.plist", "", "", ""},
    {"", "", "", ""},
    {"", "", "", ""},
    {"A_01.plist", "", "", ""},
    {"B_01.plist", "", "", ""},
    {"C_01-0.plist", "", "", ""},
    {"D_01.plist", "", "", ""},
    {"C_01-1.plist", "", "", ""},
};

const std::string kPackDir = "2D/texture_pack/map/";
constexpr int kFlagFirstFloorAlt = 1555;
constexpr const char* kArrowFrame = "icon_map_arrow.png";

MapScene::Resources fallback() { return {"2D/scene/map/A_01.ccreator", {kPackDir + "A_01.plist"}}; }

}  // namespace

// File checks come in through fileExists, so the choice itself depends on the arguments alone. The
// order of checks matters to create: the scene is asked for first, so a map without a scene never
// gets as far as its packs.
MapScene::Resources MapScene::resolve(const std::string& naviName, int category, int floor, bool firstFloorAlt,
                                      const std::function<bool(const std::string&)>& fileExists) {
  // An unknown map answers -1; its row must not index the table.
  if (category < 0 || category >= kCategoryRows) return fallback();
  int row = category;
  // Floor 1 of categories 0 to 3 has its own row: category 1 gives 1 + 13 = 14, "B_01.plist".
  // Category 2 gives 15, or 17 when the flag is set. Any other floor keeps the category's row and
  // loads all of its packs, so category 2 on floor 3 uses row 2.
  if (floor == 1 && category <= 3) row = (category == 2 && firstFloorAlt) ? kAltFirstFloorRow : category + kFirstFloorRow;

  Resources res;
  res.scenePath = "2D/scene/map/" + naviName + ".ccreator";
  if (!fileExists(res.scenePath)) return fallback();
  for (const char* name : kPlists[row]) {
    // Blank entries are skipped; a row that yields no pack at all takes the fallback after the
    // loop.
    if (name[0] == '\0') continue;
    std::string path = kPackDir + name;
    if (!fileExists(path)) return fallback();
    res.plists.push_back(std::move(path));
  }
  if (res.plists.empty()) return fallback();
  return res;
}

// Gives the map's own path without checking it. After a fallback the scene's GetFileName differs
// from this.
std::string MapScene::FileName(int mapIndex, int naviNumber) {
  return "2D/scene/map/" + FieldNaviMap::GetNaviName(mapIndex, naviNumber) + ".ccreator";
}

tovix2d::RefPtr<MapScene> MapScene::create(int mapIndex, int naviNumber) {
  const std::string navi = FieldNaviMap::GetNaviName(mapIndex, naviNumber);
  const char* key = FieldMap::GetMapKey(mapIndex);
  const int category = key != nullptr ? FieldMap::GetMapCategoryId(key) : -1;
  // A map without a picture of its own falls back to the first one's, as the data intends; a
  // picture whose texture pack is missing is damaged data, said once.
  std::string missing;
  // Remembers the first missing path that starts with the pack directory. A missing scene file is
  // not recorded, which keeps the ordinary fallback out of the report.
  const auto exists = [&missing](const std::string& path) {
    const bool found = tovix2d::FileUtils::getInstance()->isFileExist(path);
    if (!found && missing.empty() && path.rfind(kPackDir, 0) == 0) missing = path;
    return found;
  };
  Resources res = navi.empty() ? fallback() : resolve(navi, category, naviNumber, SynGame_GetEvtBitFlg(kFlagFirstFloorAlt) != 0, exists);
  if (!missing.empty()) Vop::ReportDataFile(missing, "not found (the navigation map of " + navi + " falls back)");
  // Without even the fallback there is no picture; the reader would take the missing file as a fault.
  if (!exists(res.scenePath)) {
    Vop::ReportDataFile(res.scenePath, "not found (the navigation map has no picture)");
    return nullptr;
  }
  return Tovix2dEx::createNode<MapScene>(std::move(res.scenePath), std::move(res.plists));
}

void MapScene::preInitialize() {
  // The frames stay in the cache after the scene goes: a new scene of the same map keeps them.
  for (const std::string& plist : m_plists) tovix2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
  Tovix2dEx::CreatorHelper::preInitialize();
}

void MapScene::initializeCallback() {
  m_arrow = tovix2d::RefPtr<tovix2d::Node>(tovix2d::Node::create());
  tovix2d::Node* holder = findNode("RootPane");
  // Without a "RootPane", the arrow goes under the parent of "Null_Player", so that both share one
  // coordinate space.
  if (holder == nullptr) holder = Tovix2dEx::child(*this, "Null_Player").getParent();
  m_arrow->setAnchorPoint(tovix2d::Vec2(0.0f, 0.0f));
  // Draws the arrow above siblings that have the default order 0.
  m_arrow->setLocalZOrder(1);
  holder->addChild(m_arrow.get());
  tovix2d::Sprite& arrow = Corvane::Ui::Utils::addSprite(*m_arrow, kArrowFrame, false, "spr_addsprite");
  arrow.setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
  // The sprite sits 20 units below the holder's origin. The holder is what gets moved and turned,
  // so the sprite swings around the player's point instead of spinning about its own centre.
  arrow.setPosition(tovix2d::Vec2(0.0f, -20.0f));
}

// Ignored until initializeCallback has made the arrow, as is the rotation.
void MapScene::setPlayerArrowPosition(const tovix2d::Vec2& p) {
  if (m_arrow) m_arrow->setPosition(p);
}

void MapScene::setPlayerArrowRotation(float degrees) {
  if (m_arrow) m_arrow->setRotation(degrees);
}

tovix2d::Node* MapScene::findNode(const std::string& name) { return Tovix2dEx::findChild(*this, name); }

}  // namespace Corvane::Field::Menu::Object
