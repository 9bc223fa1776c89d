/*
 * Builds and drives the navigation map. LoadArea creates the scene, InitArea binds its nodes,
 * icons, clouds and scroll limits to the current map, Update moves the marks and the view once per
 * call, and Unload lets go of it all. World positions pass through ToMap into map coordinates, and
 * the view is a map position held inside the scroll limits. Either the player's arrow or the
 * giant's icon is in use, and a null m_playerIcon selects the giant. Scene nodes that are missing
 * and links that are not set just drop their part of the map.
 */
#include "Tarno/Field/FieldNaviMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "Base/DataFileReport.h"
#include "Base/Exception.h"
#include "Corvane/Field/Menu/CloudShader.h"
#include "Corvane/Field/Menu/Object/MapScene.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMapDefs.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/Texture2D.h"

using Vop::Mobile::Vector2;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSecondSnowMapFlag = 1555;
constexpr int kMonumentFlag = 0;
constexpr int kMenuHiddenFlag = 401;
constexpr int kRebuildIconsFlag = 630;
constexpr int kSerpentOnBridge = 7;
constexpr int kMarkItemKind = 8;

struct Icon {
  const char* name;
  const char* image;
};
const Icon kIconImages[] = {
    {"navi_ic_ladde", "navi_ic_ladder.png"},   {"navi_ic_ex_ma", "navi_ic_ex_mark.png"},
    {"navi_ic_warp", "navi_ic_warp.png"},      {"navi_ic_healing", "navi_ic_healing.png"},
    {"navi_ic_stone", "navi_ic_stone.png"},    {"navi_ic_dodoz", "navi_ic_dodoz.png"},
    {"navi_ic_goal", "goal.png"},              {"P_FOOT", "foot.png"},
};

const char* const kIconFolder = "2D/textures/navi/";
const char* const kFootPrint = "P_FOOT";
const char* const kIconSprite = "spr_addsprite";

// Looks at direct children only and takes the first match, so a deeper node of the same name is
// not found.
tovix2d::Node* childOf(tovix2d::Node* node, const std::string& name) {
  if (node == nullptr) return nullptr;
  for (tovix2d::Node* c : node->getChildren())
    if (c->getName() == name) return c;
  return nullptr;
}

void showChildren(tovix2d::Node* node, bool visible) {
  if (node == nullptr) return;
  for (tovix2d::Node* c : node->getChildren()) c->setVisible(visible);
}

// An icon: a node of the icon's name holding the sprite of its picture (an empty sprite when
// the picture cannot be read).
tovix2d::RefPtr<tovix2d::Node> makeIcon(const char* name, const tovix2d::Vec2& spriteAnchor) {
  VOP_THROW_IF(FieldNaviMap::GetIconImage(name) == nullptr);
  tovix2d::RefPtr<tovix2d::Node> icon = tovix2d::Node::create();
  icon->setName(name);
  icon->setAnchorPoint(tovix2d::Vec2(0.0f, 0.0f));
  const char* image = FieldNaviMap::GetIconImage(name);
  const std::string file = std::string(kIconFolder) + (image != nullptr ? image : "");
  tovix2d::Sprite* sprite = image != nullptr ? tovix2d::Sprite::create(file) : nullptr;
  if (sprite == nullptr) {
    // One found but unreadable the engine says itself.
    if (image != nullptr && !tovix2d::FileUtils::getInstance()->isFileExist(file)) Vop::ReportDataFile(file, "not found");
    sprite = tovix2d::Sprite::create();
  }
  sprite->setName(kIconSprite);
  sprite->setAnchorPoint(spriteAnchor);
  icon->addChild(sprite);
  // Lets an opacity set on the icon node reach the sprite below it; the footprints fade this way.
  icon->setCascadeOpacityEnabled(true);
  return icon;
}

// A mark icon's picture hangs off its point; every other sprite sits on it.
tovix2d::Vec2 markerAnchor(const char* icon) {
  // A negative anchor moves the picture off the point: -0.85 puts its left edge 0.85 widths to the
  // right and -0.5 its lower edge half a height above. With (0, 0) the lower left corner sits on
  // the point.
  return std::strcmp(icon, "navi_ic_ex_ma") == 0 ? tovix2d::Vec2(-0.85f, -0.5f) : tovix2d::Vec2(0.0f, 0.0f);
}

class OrihalgonImpl final : public FieldNaviMap::Orihalgon {
public:
  explicit OrihalgonImpl(int appearPoint) : m_appearPoint(appearPoint) {}
  ~OrihalgonImpl() override {
    if (m_icon != nullptr && animationManager() != nullptr) animationManager()->stopAnimationClip(m_icon, kClip);
  }
  InitializationParameter initializationParameter() override { return kScene; }

  void initializeCallback() override {
    // Asleep at its first point the giant lies low; anywhere else it walks upright.
    const bool down = m_appearPoint == 0;
    tovix2d::Node* low = findChild("O_ICON_dwn");
    tovix2d::Node* up = findChild("O_ICON_up");
    if (low != nullptr) low->setVisible(down);
    if (up != nullptr) up->setVisible(!down);
    // The clip is bound to the variant that is visible. m_icon stays null when the scene lacks it,
    // and the animation calls then do nothing to the engine.
    tovix2d::Node* shown = down ? low : up;
    if (shown != nullptr) m_icon = Tovix2dEx::findChild<tovix2d::Node>(*shown, down ? "DEDAZADUZI01_01" : "DEDAZADUZI01_00");
    m_root = findChild("DEDAZADUZI");
  }

  void playAnimation() override {
    if (m_icon == nullptr || animationManager() == nullptr) return;
    animationManager()->playAnimationClip(m_icon, kClip, creator::AnimationClip::WrapMode::Loop);
    m_animating = true;
  }

  void setTranslate(const Vector2& p) override {
    // Shifts by the root's own size: p = (100, 50) with a 40 x 30 root gives (140, 80).
    const tovix2d::Size size = m_root != nullptr ? m_root->getContentSize() : tovix2d::Size();
    setPosition(tovix2d::Vec2(p.x + size.width, p.y + size.height));
  }

  void setAnimationFlg(bool on) override {
    // Acts on a change alone, so Update may call this each frame. It pauses and resumes a clip
    // that playAnimation has started.
    if (on != m_animating && m_icon != nullptr && animationManager() != nullptr) {
      if (on)
        animationManager()->resumeAnimationClip(m_icon, kClip);
      else
        animationManager()->pauseAnimationClip(m_icon, kClip);
    }
    m_animating = on;
  }

  bool isAnimating() const override { return m_animating; }
  tovix2d::Node* iconNode() const override { return m_icon; }

private:
  int m_appearPoint;
  tovix2d::Node* m_icon = nullptr;
  tovix2d::Node* m_root = nullptr;
  bool m_animating = false;
};

}  // namespace

tovix2d::RefPtr<FieldNaviMap::Orihalgon> FieldNaviMap::Orihalgon::create(int appearPoint) {
  return Tovix2dEx::createNode<OrihalgonImpl, Orihalgon>(appearPoint);
}

FieldNaviMap::FieldNaviMap() : FieldNaviMap(Links()) {}

// The spare flags are static, so a new map object clears what an earlier one opened on maps
// without a save record.
FieldNaviMap::FieldNaviMap(Links links) : m_links(std::move(links)) { FieldNaviCloud::ClearSpareCloudFlags(); }

FieldNaviMap::~FieldNaviMap() { Unload(); }

float FieldNaviMap::NaviScale() const {
  // With the fallback of 0, GetFieldPos puts each point on the sum of the origins.
  return m_links.floor != nullptr ? m_links.floor->GetCommonInfo().naviMapScale : 0.0f;
}

float FieldNaviMap::NaviRot() const {
  return m_links.floor != nullptr ? m_links.floor->GetCommonInfo().naviMapRot : 0.0f;
}

void FieldNaviMap::LoadArea() {
  const int map = m_links.mapIndex ? m_links.mapIndex() : FieldMap::GetCurrentMapId();
  StartLoad(map, m_links.floor != nullptr ? m_links.floor->GetCommonInfo().naviMapNo : 0);
}

void FieldNaviMap::StartLoad(int mapIndex, int naviNumber) {
  m_mapScene = Corvane::Field::Menu::Object::MapScene::create(mapIndex, naviNumber);
}

bool FieldNaviMap::InitArea() {
  const int map = m_links.mapIndex ? m_links.mapIndex() : FieldMap::GetCurrentMapId();
  // Has to come first: it chooses between the arrow and the giant's icon, which the branches below
  // test, and sets the limits that InitPos clamps to. Without a scene it returns at once and the
  // rest is skipped piece by piece.
  WaitLoad(map);
  ShowIcon(map);
  Vop::Mobile::Vector3 pos;
  float heading = 0.0f;
  if (m_playerIcon != nullptr) {
    // When the link reports no player, m_playerPos keeps its earlier value and the footprints are
    // not laid out anew.
    if (m_links.player && m_links.player(&pos, &heading)) m_playerPos = InitPos(map, pos);
  } else if (m_teraIcon != nullptr) {
    m_teraPos = InitPos(map, m_links.teraNaviPos ? m_links.teraNaviPos() : Vop::Mobile::Vector3());
    m_teraIcon->setTranslate(m_teraPos);
  }
  if (m_mapScene != nullptr) SetAreaName(map);
  if (m_links.sceneChanged) m_links.sceneChanged();
  return true;
}

void FieldNaviMap::SetAreaName(int mapIndex) {
  const int area = FieldMapDefs::GetAreaName(FieldMap::GetMapKey(mapIndex));
  // A map without an area name keeps the name set before.
  if (area >= 0) m_areaName = Corvane::Ui::Utils::message(12, 7, static_cast<unsigned short>(area));
}

void FieldNaviMap::WaitLoad(int mapIndex) {
  if (m_mapScene == nullptr) return;
  using Corvane::Field::Menu::Object::MapScene;
  MapScene& scene = *m_mapScene;
  const char* key = FieldMap::GetMapKey(mapIndex);
  const std::string mapKey = key != nullptr ? key : "";
  if (tovix2d::Node* origin = childOf(scene.findNode("Null_Map"), mapKey)) {
    // The position is given in the parent's space, so the parent has to convert it. The result is
    // appended, not assigned, and GetFieldPos adds up the origins it is given, so Unload must
    // clear the list between two maps.
    const tovix2d::Vec2 w = origin->getParent()->convertToWorldSpace(origin->getPosition());
    m_mapOrigins.emplace_back(w.x, w.y);
  }
  m_playerIcon = scene.getPlayerIcon();
  tovix2d::Node* playerHolder = scene.findNode("Null_Player");
  if (playerHolder != nullptr && m_links.teraMap && m_links.teraMap(mapKey.c_str())) {
    // The map follows the giant monster the player rides: its icon stands in for the arrow.
    m_teraIcon = Orihalgon::create(m_links.teraAppearPoint ? m_links.teraAppearPoint() : 0);
    playerHolder->addChild(m_teraIcon.get());
    m_teraIcon->playAnimation();
    if (m_playerIcon != nullptr) m_playerIcon->setVisible(false);
    // The null pointer is what sends InitArea, Update and GetCloudPos to the giant's branch; it
    // also keeps the footprints below from being made.
    m_playerIcon = nullptr;
  }
  if (m_playerIcon != nullptr) {
    m_playerIcon->setVisible(true);
    if (tovix2d::Node* holder = scene.findNode("RootPane")) {
      for (int i = 0; i < FOOTPRINTS; ++i) {
        // Node i of this pool shows record i of m_footPrints; ShowFootPrintNodes copies position,
        // opacity and visibility across.
        tovix2d::RefPtr<tovix2d::Node> foot = makeIcon(kFootPrint, tovix2d::Vec2(1.0f, 1.0f));
        foot->setVisible(false);
        holder->addChild(foot.get());
        m_footPrintNodes.push_back(foot);
      }
    }
    m_footPrintIndex = 0;
  }
  const int world = FieldMap::GetMapKeyToWorldId(mapKey.c_str());
  if (world >= 0) {
    const char letter[2] = {FieldMap::GetWorldKeyChar(world), '\0'};
    LoadFieldPane(letter);
    FieldPaneUpdate();
  }
  SetGigaSerpentBridge();
  SetYukiyaMammoth();
  if (tovix2d::Node* bg = scene.findNode("navi_BG")) {
    const Vector2 centre(bg->getPosition().x, bg->getPosition().y);
    const Vector2 size(bg->getContentSize().width, bg->getContentSize().height);
    // An axis scrolls only when the picture is larger than the window along it; Clamp returns 0
    // for the other.
    UpdateMovableRange(size.x > WINDOW_W, size.y > WINDOW_H, centre, size);
  } else {
    // Without the picture there is nothing to size the limits by: they stay as they were.
    m_scrollX = m_scrollY = true;
  }
  const bool keyWorld = m_links.keyWorld && m_links.keyWorld();
  if (tovix2d::Node* n = scene.findNode("Nl_key_obj")) n->setVisible(keyWorld);
  if (tovix2d::Node* n = scene.findNode("Nl_plc_name")) n->setVisible(!keyWorld);
  // A key floor whose stage count is held back offers the floor change as well.
  const bool stageHeld = m_links.stageHeld && m_links.stageHeld();
  if (tovix2d::Node* n = scene.findNode("Nl_mp_change")) n->setVisible(!keyWorld || stageHeld);
  SetUpClouds(mapKey.c_str());
}

void FieldNaviMap::SetUpClouds(const char* mapKey) {
  // A node named cloud that is not a sprite counts as missing, and the clouds are then switched
  // off.
  m_cloudSprite = m_mapScene != nullptr ? dynamic_cast<tovix2d::Sprite*>(m_mapScene->findNode("cloud")) : nullptr;
  if (m_cloudSprite == nullptr) {
    m_cloud.Off();
    return;
  }
  m_cloudSprite->setVisible(true);
  m_cloudShader = Corvane::Field::Menu::CloudShader::create();
  if (const tovix2d::Texture2D* texture = m_cloudSprite->getTexture()) {
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    const tovix2d::Rect& r = m_cloudSprite->getTextureRect();
    if (w > 0.0f && h > 0.0f) {
      // Gives the shader the sprite's part of its texture as fractions: a rect at x = 256, 512
      // wide, in a texture 1024 wide gives offset 0.25 and size 0.5.
      m_cloudShader->setUvRect(tovix2d::Vec2(r.getMinX() / w, r.getMinY() / h), tovix2d::Vec2(r.size.width / w, r.size.height / h));
    }
  }
  m_cloudSprite->setGLProgramState(m_cloudShader->getGLProgramState());
  const bool keyWorld = m_links.keyWorld && m_links.keyWorld();
  m_cloud.Setup(mapKey, keyWorld);
  if (keyWorld) {
    m_cloud.SetCustomAreaCloud(m_links.areaDataId ? m_links.areaDataId() : 0);
  } else if (const char* world = FieldNaviCloud::GetWorldName(mapKey)) {
    m_cloud.SetFieldSearchCheckPoint(world);
  }
  // The tables may have changed the flags: every cell takes its target at once.
  m_cloud.UpdateCloudAlphaCount();
  // A step of 255 takes an alpha to zero or below, so the target wins for the whole grid in one
  // pass.
  m_cloud.UpdateCloudAlpha(255, true, 0.0f, 0.0f);
  // A new mask shows no cloud: the first one goes up whatever it holds.
  m_cloudShader->updateMask(m_cloud.GetAlpha());
}

void FieldNaviMap::SetGigaSerpentBridge() {
  tovix2d::Node* bridge = m_mapScene != nullptr ? m_mapScene->findNode("Nl_bridge") : nullptr;
  if (bridge == nullptr) return;
  bridge->setVisible(true);
  // All marks are hidden before the tests, so an early return leaves the bridge without a mark and
  // at most one is shown.
  showChildren(bridge, false);
  if (SynGame_GetGigaSerpentAppear() != kSerpentOnBridge) return;
  const int point = SynGame_GetGigaSerpentPoint();
  if (!IsBridgePointShown(point)) return;
  // Point 3 looks for the child bridge_03.
  char name[16];
  std::snprintf(name, sizeof name, "bridge_%02d", point);
  if (tovix2d::Node* mark = childOf(bridge, name)) mark->setVisible(true);
}

bool FieldNaviMap::IsHideladder(const char* mapKey, int ladder) {
  return mapKey != nullptr && std::strcmp(mapKey, "CWA01") == 0 && ladder >= 10 && ladder <= 15;
}

void FieldNaviMap::CollectPlaceMarkers(const char* mapKey, const FieldPlace* place, std::vector<Marker>* out) {
  // The collectors append and leave the list's earlier entries alone, so several of them can fill
  // one list for ShowIcon.
  if (place == nullptr || out == nullptr) return;
  for (int i = 0; i < place->GetLadderInfoNum(); ++i) {
    const FieldPlace::LadderInfo* ladder = place->GetLadderInfo(i);
    // The lower end of a ladder keeps no icon of its own.
    if (ladder == nullptr || ladder->last != 0 || IsHideladder(mapKey, i)) continue;
    out->push_back({"navi_ic_ladde", ladder->position});
  }
}

void FieldNaviMap::CollectItemMarker(int itemKind, const Vop::Mobile::Vector3& pos, std::vector<Marker>* out) {
  if (out != nullptr && itemKind == kMarkItemKind) out->push_back({"navi_ic_ex_ma", pos});
}

void FieldNaviMap::CollectGimmickMarker(int kind, bool iconShown, const Vop::Mobile::Vector3& pos,
                                        std::vector<Marker>* out) {
  if (out == nullptr || !iconShown) return;
  if (const char* icon = GetGimmickIconName(kind)) out->push_back({icon, pos});
}

void FieldNaviMap::ShowIcon(int /*mapIndex*/) {
  tovix2d::Node* holder = m_mapScene != nullptr ? m_mapScene->findNode("Null_Icon") : nullptr;
  if (holder == nullptr) return;
  // The old icons go before new ones are made, so ShowIcon can be called again on the same scene.
  // Without a markers link the map ends up with no icons.
  for (auto& icon : m_icons) icon->removeFromParent();
  m_icons.clear();
  std::vector<Marker> markers;
  if (m_links.markers) m_links.markers(*this, &markers);
  for (const Marker& m : markers) {
    tovix2d::RefPtr<tovix2d::Node> icon = makeIcon(m.icon, markerAnchor(m.icon));
    const Vector2 p = ToMap(m.pos);
    icon->setPosition(tovix2d::Vec2(p.x, p.y));
    holder->addChild(icon.get());
    m_icons.push_back(icon);
  }
}

void FieldNaviMap::SetFixPane(int slot, tovix2d::Node* node, const Vector2& offset) {
  if (slot < 0 || slot >= FIX_PANES) return;
  // The offset is relative to the view: Update puts the node at offset plus scroll position, so
  // (10, -5) at scroll (200, 100) gives (210, 95) and the pane seems to stand still.
  m_fixPanes[slot] = {offset, node};
}

void FieldNaviMap::SetYukiyaMammoth() {
  tovix2d::Node* marks = m_mapScene != nullptr ? m_mapScene->findNode("Nl_mammoth") : nullptr;
  if (marks == nullptr) return;
  // Hidden first, so each return below leaves no mammoth mark on the map.
  showChildren(marks, false);
  if (m_links.keyWorld && m_links.keyWorld()) return;
  const int appear = SynGame_GetYukiyaMammothAppear();
  if (appear == 3 || appear == 4) return;
  const int point = SynGame_GetYukiyaMammothPoint();
  if (!IsMammothPointShown(point)) return;
  char name[16];
  std::snprintf(name, sizeof name, "mammoth_%02d", point);
  if (tovix2d::Node* mark = childOf(marks, name)) mark->setVisible(true);
}

void FieldNaviMap::LoadFieldPane(const char* world) {
  UnloadFieldPane();
  if (m_mapScene == nullptr || world == nullptr) return;
  if (m_pane == nullptr) m_pane = std::make_unique<FieldPane>();
  m_pane->ArrayUnLoad();
  m_pane->ArrayLoad(world);
  for (int i = 0; i < m_pane->GetFlgInfoSize(); ++i) {
    const FieldPane::FlgInfo& info = m_pane->GetFlgInfo(i);
    // Entries whose node is not in this scene are skipped, which lets FieldPaneUpdate use the
    // pointers untested. They belong to the scene, so Unload clears the list before it drops the
    // scene.
    if (tovix2d::Node* node = m_mapScene->findNode(info.name)) m_paneEntries.emplace_back(node, info);
  }
}

void FieldNaviMap::UnloadFieldPane() { m_paneEntries.clear(); }

void FieldNaviMap::FieldPaneUpdate() {
  for (const auto& entry : m_paneEntries) entry.first->setVisible(CheckBitFlg(entry.second));
}

// All conditions must hold, and a flag of -1 marks an unused slot, so an entry with six unused
// slots is shown. A bit flag must be set, or be zero when its clear field is true. Of a number
// flag only the low byte counts: 259 is read as 3 and fails a minimum of 5.
bool FieldNaviMap::CheckBitFlg(const FieldPane::FlgInfo& info) {
  const std::pair<int32_t, bool> bits[] = {
      {info.bitFlg1, info.bitFlg1Clear}, {info.bitFlg2, info.bitFlg2Clear}, {info.bitFlg3, info.bitFlg3Clear}};
  for (const auto& [flag, clear] : bits)
    if (flag != -1 && (SynGame_GetEvtBitFlg(flag) == 0) != clear) return false;
  const std::pair<int32_t, int32_t> numbers[] = {
      {info.numFlg1, info.numFlg1Min}, {info.numFlg2, info.numFlg2Min}, {info.numFlg3, info.numFlg3Min}};
  for (const auto& [flag, min] : numbers)
    if (flag != -1 && (SynGame_GetEvtNumFlg(flag) & 0xFF) < min) return false;
  return true;
}

// Drops node pointers and icons along with the scene they hang in. The footprints may be detached
// after the scene is released because m_footPrintNodes holds its own references. Each step copes
// with empty lists and null pointers, so calling it again, as the destructor may, does no harm.
void FieldNaviMap::Unload() {
  UnloadFieldPane();
  // The arrow leaves with the footprints: a window still showing the old scene shows no player.
  if (m_playerIcon != nullptr) m_playerIcon->removeFromParent();
  if (m_teraIcon != nullptr) m_teraIcon->removeFromParent();
  m_teraIcon = nullptr;
  for (auto& icon : m_icons) icon->removeFromParent();
  m_icons.clear();
  for (FixPosPane& pane : m_fixPanes) pane.node = nullptr;
  m_monumentNode = nullptr;
  m_mapScene = nullptr;
  m_cloudShader.reset();
  m_cloudSprite = nullptr;
  m_mapOrigins.clear();
  for (auto& foot : m_footPrintNodes) foot->removeFromParent();
  m_footPrintNodes.clear();
  m_playerIcon = nullptr;
}

tovix2d::Node* FieldNaviMap::GetFootPrintNode(int i) const {
  return i >= 0 && i < static_cast<int>(m_footPrintNodes.size()) ? m_footPrintNodes[static_cast<std::size_t>(i)].get()
                                                                  : nullptr;
}

void FieldNaviMap::SetPlayerPos(int /*mapIndex*/, const Vop::Mobile::Vector3& world) {
  if (m_playerIcon == nullptr) return;
  // Takes back the mark StartTouch set, so a new position ends a drag. The icon itself is not
  // moved here but in Update.
  m_touching = 0;
  m_playerPos = ToMap(world);
  SetScrollTarget(m_playerPos);
}

void FieldNaviMap::SetTeraPos(int /*mapIndex*/, const Vop::Mobile::Vector3& world) {
  if (m_teraIcon == nullptr) return;
  m_touching = 0;
  m_teraPos = ToMap(world);
  SetScrollTarget(m_teraPos);
}

void FieldNaviMap::SetTargetPos(int mapIndex, const Vop::Mobile::Vector3& world) {
  if (m_playerIcon == nullptr) return;
  SetPlayerPos(mapIndex, world);
  // Skips the glide: the view is at the target within this call.
  m_scrollPos = m_scrollTarget;
}

// Places the view at once, held inside the limits, and lays the footprints under the start point
// so that the first walking distance is measured from there. The returned position is not clamped,
// since the mark may stand nearer to the edge than the view can go.
Vector2 FieldNaviMap::InitPos(int /*mapIndex*/, const Vop::Mobile::Vector3& world) {
  m_touching = 0;
  const Vector2 p = ToMap(world);
  m_scrollPos = Clamp(p);
  InitFootPrints(p);
  ShowFootPrintNodes();
  return p;
}

void FieldNaviMap::SetVisible(bool visible) {
  if (m_mapScene != nullptr) m_mapScene->setVisible(visible);
}

bool FieldNaviMap::GetVisible() const { return m_mapScene != nullptr && m_mapScene->isVisible(); }

bool FieldNaviMap::GetCloudPos(Vector2* out) const {
  if (m_cloudSprite == nullptr || out == nullptr) return false;
  const tovix2d::Size& size = m_cloudSprite->getContentSize();
  // On the giant monster's map its mark stands for the player: the clouds open around it.
  const Vector2& p = m_playerIcon == nullptr && m_teraIcon != nullptr ? m_teraPos : m_playerPos;
  float column = 0.0f, row = 0.0f;
  if (!FieldNaviCloud::CalcCloudPos(size.width, size.height, p.x, p.y, &column, &row)) return false;
  *out = Vector2(column, row);
  return true;
}

void FieldNaviMap::ShowFootPrintNodes() {
  for (int i = 0; i < static_cast<int>(m_footPrintNodes.size()) && i < FOOTPRINTS; ++i) {
    tovix2d::Node* node = m_footPrintNodes[static_cast<std::size_t>(i)].get();
    const FootPrint& f = m_footPrints[i];
    node->setPosition(tovix2d::Vec2(f.pos.x, f.pos.y));
    node->setVisible(f.shown);
    // Clamped first, because casting a float outside 0 to 255 to a byte is undefined.
    node->setOpacity(static_cast<uint8_t>(std::clamp(f.opacity, 0.0f, 255.0f)));
  }
}

void FieldNaviMap::UpdateClouds() {
  Vector2 grid(0.0f, 0.0f);
  if (m_cloudShader == nullptr || !GetCloudPos(&grid)) return;
  // The mask is sent to the shader only when an alpha changed, which spares the update while the
  // player stands in cleared ground.
  if (m_cloud.Update(grid.x, grid.y)) m_cloudShader->updateMask(m_cloud.GetAlpha());
}

void FieldNaviMap::Update() {
  if (m_monumentNode != nullptr && m_monumentNode->isVisible() && SynGame_GetEvtBitFlg(kMonumentFlag) != 0)
    m_monumentNode->setVisible(false);
  for (int i = 0; i < 2; ++i)
    if (m_fixPanes[i].node != nullptr) m_fixPanes[i].node->setVisible(SynGame_GetEvtBitFlg(kMenuHiddenFlag) == 0);
  FieldPaneUpdate();
  // Runs before the player is read, so a target set further down first counts in the next call.
  UpdateScroll();
  Vop::Mobile::Vector3 pos;
  float heading = 0.0f;
  if (m_playerIcon != nullptr) {
    const int map = m_links.mapIndex ? m_links.mapIndex() : FieldMap::GetCurrentMapId();
    if (m_links.player && m_links.player(&pos, &heading)) SetPlayerPos(map, pos);
    m_playerIcon->setPosition(tovix2d::Vec2(m_playerPos.x, m_playerPos.y));
    // Without a player link the heading stays 0 and the arrow keeps its last position.
    m_playerIcon->setRotation(GetPlayerDirDeg(heading, NaviRot()));
    UpdateFootPrints(m_playerPos, NaviScale(), 1.0f);
    ShowFootPrintNodes();
  } else if (m_teraIcon != nullptr) {
    m_teraIcon->setTranslate(m_teraPos);
    // The giant's clip rests while the scroll is locked or a drag is under way.
    if (m_mapScene != nullptr) m_teraIcon->setAnimationFlg(!m_scrollLock && m_touching != 1);
  }
  if (SynGame_GetEvtBitFlg(kRebuildIconsFlag) != 0) {
    // Cleared as soon as it is seen, so one request rebuilds the icons once.
    SynGame_SetEvtBitFlg(kRebuildIconsFlag, 0);
    ShowIcon(m_links.mapIndex ? m_links.mapIndex() : FieldMap::GetCurrentMapId());
  }
  if (m_mapScene == nullptr) return;
  UpdateClouds();
  for (const FixPosPane& pane : m_fixPanes)
    if (pane.node != nullptr) pane.node->setPosition(tovix2d::Vec2(pane.offset.x + m_scrollPos.x, pane.offset.y + m_scrollPos.y));
}

// Scales, cuts to whole units toward zero, turns by -rotDeg and then adds the origins. World z
// runs against map y, hence the minus sign. With s = 1 and rotDeg = 90, world x = 3, z = -5 gives
// (3, 5), which turns into (5, -3). Cutting after the turn would give other positions.
Vector2 FieldNaviMap::GetFieldPos(float scale, float rotDeg, const std::vector<Vector2>& origins,
                                  const Vop::Mobile::Vector3& world) {
  const float s = MAP_OBJ_SCALE * scale;
  const float vx = std::trunc(world.x * s);
  const float vy = std::trunc(-world.z * s);
  const float a = -rotDeg * kPi / 180.0f;
  Vector2 out(vx * std::cos(a) - vy * std::sin(a), vx * std::sin(a) + vy * std::cos(a));
  for (const auto& o : origins) {
    out.x += o.x;
    out.y += o.y;
  }
  return out;
}

// Brings the angle into 0 to 2 pi and returns it negated in degrees, so the result lies between
// -360 and 0. Heading 0 on a map turned by 90 gives -90, wrapped to 270, and returns -270.
float FieldNaviMap::GetPlayerDirDeg(float headingRad, float rotDeg) {
  float d = headingRad - rotDeg * kPi / 180.0f;
  if (!std::isfinite(d)) return 0.0f;
  // A wild heading is brought near the circle first so the loops below stay short.
  if (std::fabs(d) > 64.0f * kPi) d = std::fmod(d, 2.0f * kPi);
  while (d < 0.0f) d += 2.0f * kPi;
  while (d > 2.0f * kPi) d -= 2.0f * kPi;
  return -d * 180.0f / kPi;
}

Vector2 FieldNaviMap::StepScroll(const Vector2& pos, const Vector2& target) {
  float dx = target.x - pos.x;
  float dy = target.y - pos.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  // Farther than one step the offset is shortened to SCROLL_STEP in the same direction; nearer,
  // the view lands on the target cut to whole units, so 3.7 ends at 3.
  if (len > SCROLL_STEP) {
    dx = dx / len * SCROLL_STEP;
    dy = dy / len * SCROLL_STEP;
  }
  return Vector2(std::trunc(pos.x + dx), std::trunc(pos.y + dy));
}

std::string FieldNaviMap::GetNaviName(int mapIndex, int naviNumber) {
  const char* key = FieldMap::GetMapKey(mapIndex);
  if (key == nullptr) return std::string();
  char buf[32];
  // For number 3 this map gives C_03_01 or C_03_02, depending on the flag; a map whose key starts
  // with A gives A_03. A map without a key gives an empty name.
  if (std::strcmp(key, "CWA01") == 0) {
    std::snprintf(buf, sizeof buf, "%c_%02d_%s", key[0], naviNumber,
                  SynGame_GetEvtBitFlg(kSecondSnowMapFlag) != 0 ? "02" : "01");
  } else {
    std::snprintf(buf, sizeof buf, "%c_%02d", key[0], naviNumber);
  }
  return buf;
}

const char* FieldNaviMap::GetGimmickIconName(int kind) {
  switch (kind) {
    case 43: case 45: case 47: case 49: case 51: case 128: case 130: case 177: case 181: case 182: case 424: case 425:
      return "navi_ic_ex_ma";
    case 423:
      return "navi_ic_warp";
    case 421:
      return "navi_ic_healing";
    case 422:
      return "navi_ic_stone";
    case 428:
      return "navi_ic_dodoz";
    default:
      // Null means the kind has no icon, and CollectGimmickMarker then adds no marker.
      return nullptr;
  }
}

const char* FieldNaviMap::GetIconImage(const char* name) {
  if (name == nullptr) return nullptr;
  for (const auto& icon : kIconImages) {
    if (std::strcmp(icon.name, name) == 0) return icon.image;
  }
  return nullptr;
}

void FieldNaviMap::UpdateMovableRange(bool scrollX, bool scrollY, const Vector2& centre, const Vector2& size) {
  m_scrollX = scrollX;
  m_scrollY = scrollY;
  m_minX = m_maxX = m_minY = m_maxY = 0.0f;
  if (scrollX) {
    // Half of what does not fit the window, plus a margin of 60: a picture 200 wider than the
    // window lets the view move 100 + 60 = 160 to either side of the centre. The vertical margin
    // is 24.
    const float half = (size.x - WINDOW_W) * 0.5f + 60.0f;
    m_minX = centre.x - half;
    m_maxX = centre.x + half;
  }
  if (scrollY) {
    const float half = (size.y - WINDOW_H) * 0.5f + 24.0f;
    m_minY = centre.y - half;
    m_maxY = centre.y + half;
  }
}

// An axis that does not scroll yields 0 whatever p holds.
Vector2 FieldNaviMap::Clamp(const Vector2& p) const {
  Vector2 out(0.0f, 0.0f);
  if (m_scrollX) {
    out.x = std::max(p.x, m_minX);
    if (out.x > m_maxX) out.x = m_maxX;
  }
  if (m_scrollY) {
    out.y = std::max(p.y, m_minY);
    if (out.y > m_maxY) out.y = m_maxY;
  }
  return out;
}

void FieldNaviMap::StartTouch(const Vector2& p) {
  m_touching = 1;
  // x is negated and y is not, and UpdateTouch stores its points the same way. A finger going from
  // x = 100 to 110 gives -110 + 100 = -10, so the view moves left while the map follows the
  // finger.
  m_touchLast = Vector2(-p.x, p.y);
}

bool FieldNaviMap::EndTouch() {
  if (m_links.sePlay) m_links.sePlay(DRAG_END_SE);
  return true;
}

void FieldNaviMap::UpdateTouch(const Vector2& p) {
  if (m_scrollLock) return;
  const Vector2 q(-p.x, p.y);
  // The clamped target is the base of the next move, so a drag past the limit is not saved up and
  // turning back moves the view at once.
  m_scrollTarget = Clamp(Vector2(m_scrollTarget.x + q.x - m_touchLast.x, m_scrollTarget.y + q.y - m_touchLast.y));
  m_touchLast = q;
  m_scrollPos = m_scrollTarget;
}

void FieldNaviMap::InitFootPrints(const Vector2& p) {
  for (auto& f : m_footPrints) f.pos = p;
}

// The records form a ring with the newest at m_footPrintIndex. A step beyond the threshold takes
// the slot before it, which overwrites the oldest print, and then the visible prints fade.
void FieldNaviMap::UpdateFootPrints(const Vector2& p, float naviScale, float frameRatio) {
  const float threshold = 10.0f * MAP_OBJ_SCALE;
  const FootPrint& newest = m_footPrints[m_footPrintIndex];
  const float dx = p.x - newest.pos.x;
  const float dy = p.y - newest.pos.y;
  // Squares are compared, which saves the root. The second test lays the first print, and another
  // one under a standing player once the last has faded.
  if (dx * dx + dy * dy > threshold * threshold || !newest.shown) {
    // FOOTPRINTS is added before the remainder so that index 0 wraps to the last slot instead of
    // going negative.
    m_footPrintIndex = (m_footPrintIndex + FOOTPRINTS - 1) % FOOTPRINTS;
    FootPrint& f = m_footPrints[m_footPrintIndex];
    f.pos = p;
    f.shown = true;
    f.opacity = FOOTPRINT_OPACITY;
  }
  // A larger map scale fades prints faster: 0.5 gives 3.5, cut to 3, so 1.5 per frame. The floor
  // of 1 keeps a fade of 0.5 at small scales, without which prints would stay for good.
  const float k = std::max(1.0f, std::trunc(7.0f * naviScale));
  for (auto& f : m_footPrints) {
    if (!f.shown) continue;
    f.opacity = std::max(0.0f, f.opacity - k * 0.5f * frameRatio);
    if (f.opacity <= 0.0f) f.shown = false;
  }
}
