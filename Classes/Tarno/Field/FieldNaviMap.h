#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldNaviCloud.h"
#include "Tarno/Field/FieldPane.h"
#include "Tarno/Field/FieldTask.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

class FieldFloorData;
class FieldPlace;
namespace tovix2d {
class Node;
class Sprite;
}  // namespace tovix2d
namespace Corvane::Field::Menu {
class CloudShader;
}  // namespace Corvane::Field::Menu
namespace Corvane::Field::Menu::Object {
class MapScene;
}  // namespace Corvane::Field::Menu::Object

// The navigation map task: the current map's 2D scene with the player's arrow, its footprint
// trail and the exploration clouds, scrolled to follow the player. The placement rules (world
// to map positions, scrolling and dragging, footprints, icon choices, scene names) are its
// static side.
class FieldNaviMap : public FieldTask {
public:
  // One icon of the map: its name (an entry of the icon images) and world position.
  struct Marker {
    const char* icon;
    Vop::Mobile::Vector3 pos;
  };

  // What the field core lends the task; every hook may be empty.
  struct Links {
    // The floor of the current map (navigation map number, scale and turn).
    const FieldFloorData* floor = nullptr;
    std::function<int()> mapIndex;
    // The player's world position and heading (radians); false without a player.
    std::function<bool(Vop::Mobile::Vector3*, float*)> player;
    // A custom or end-contents key is in use, and the area data number of its calculator.
    std::function<bool()> keyWorld;
    std::function<int()> areaDataId;
    // The active key's play status holds its stage count back (a rest point comes first).
    std::function<bool()> stageHeld;
    // A new scene is ready (the map window rebuilds around it).
    std::function<void()> sceneChanged;
    // A map whose giant monster is shown in place of the player, and the giant's position.
    std::function<bool(const char* mapKey)> teraMap;
    std::function<Vop::Mobile::Vector3()> teraNaviPos;
    // The giant monster's appear point (picks the icon's pose).
    std::function<int()> teraAppearPoint;
    // The points that carry icons on the current place (ladders, marks, gimmicks, goals).
    std::function<void(const FieldNaviMap&, std::vector<Marker>*)> markers;
    // Plays a sound effect (the end of a drag).
    std::function<void(uint32_t)> sePlay;
  };

  // The giant monster's animated icon, standing in for the arrow on its map.
  class Orihalgon : public Tovix2dEx::CreatorHelper {
  public:
    static constexpr const char* kScene = "2D/scene/dedazaduzi_map_icon/dedazaduzi_map_icon.ccreator";
    static constexpr const char* kClip = "dedazaduzi_map_icon";
    static tovix2d::RefPtr<Orihalgon> create(int appearPoint);
    virtual void playAnimation() = 0;
    virtual void setTranslate(const Vop::Mobile::Vector2& p) = 0;
    // Pauses or resumes the clip when the flag changes.
    virtual void setAnimationFlg(bool on) = 0;
    virtual bool isAnimating() const = 0;
    // The pose shown: "DEDAZADUZI01_01" or "DEDAZADUZI01_00", none without the scene's parts.
    virtual tovix2d::Node* iconNode() const = 0;
  };

  // A pane kept at a fixed place of the map window, whatever the scroll.
  struct FixPosPane {
    Vop::Mobile::Vector2 offset{0.0f, 0.0f};
    tovix2d::Node* node = nullptr;
  };
  static constexpr int FIX_PANES = 3;
  static constexpr uint32_t DRAG_END_SE = 16777934;

  static constexpr float MAP_OBJ_SCALE = 2.0f;
  static constexpr float WINDOW_W = 750.0f;
  static constexpr float WINDOW_H = 290.0f;
  static constexpr float SCROLL_STEP = 10.0f;
  static constexpr int FOOTPRINTS = 10;
  static constexpr int FOOTPRINT_OPACITY = 220;
  static constexpr int BRIDGE_POINTS = 5;
  static constexpr int MAMMOTH_POINTS = 1;

  struct FootPrint {
    Vop::Mobile::Vector2 pos{0.0f, 0.0f};
    bool shown = false;
    float opacity = 0.0f;
  };

  // `scale` and `rotDeg` are the floor's navigation map values; every origin is added.
  static Vop::Mobile::Vector2 GetFieldPos(float scale, float rotDeg, const std::vector<Vop::Mobile::Vector2>& origins,
                                          const Vop::Mobile::Vector3& world);
  // The arrow's rotation in degrees for a heading in radians.
  static float GetPlayerDirDeg(float headingRad, float rotDeg);
  // One frame of scrolling toward the target: at most 10 units, whole numbers.
  static Vop::Mobile::Vector2 StepScroll(const Vop::Mobile::Vector2& pos, const Vop::Mobile::Vector2& target);
  // "<letter>_<nn>", with "_01" or "_02" after it on "CWA01" (by event flag 1555).
  static std::string GetNaviName(int mapIndex, int naviNumber);
  // Null for a gimmick kind without an icon.
  static const char* GetGimmickIconName(int kind);
  // Null for an icon name that has no image.
  static const char* GetIconImage(const char* name);
  // Ladders 10-15 of "CWA01" keep no icon.
  static bool IsHideladder(const char* mapKey, int ladder);
  // The icon points of a place, its field items (with their kinds) and gimmicks, in the order
  // the map lays them; the goal of a key quest is the caller's.
  static void CollectPlaceMarkers(const char* mapKey, const FieldPlace* place, std::vector<Marker>* out);
  static void CollectItemMarker(int itemKind, const Vop::Mobile::Vector3& pos, std::vector<Marker>* out);
  // `iconShown`: the gimmick is one with an icon and shows it now.
  static void CollectGimmickMarker(int kind, bool iconShown, const Vop::Mobile::Vector3& pos, std::vector<Marker>* out);
  // Saved progress points out of range show no node.
  static bool IsBridgePointShown(int point) { return point >= 0 && point <= BRIDGE_POINTS; }
  static bool IsMammothPointShown(int point) { return point >= 0 && point <= MAMMOTH_POINTS; }

  // Clears the spare cloud flags: exploration off the five worlds lasts one stage.
  FieldNaviMap();
  explicit FieldNaviMap(Links links);
  ~FieldNaviMap() override;
  FieldNaviMap(const FieldNaviMap&) = delete;
  FieldNaviMap& operator=(const FieldNaviMap&) = delete;

  void LoadArea() override;
  bool InitFloor() override { return true; }
  bool InitArea() override;
  void ExitFloor() override { Unload(); }
  void ExitArea() override { Unload(); }
  // Creates the map scene (none for a map without one).
  void StartLoad(int mapIndex, int naviNumber);
  // Builds the scene's parts: the map origin, the arrow and footprints, the bridge and mammoth
  // marks, the scroll axes, the key parts and the clouds.
  void WaitLoad(int mapIndex);
  void Unload();
  // One running frame.
  void Update();
  void SetPlayerPos(int mapIndex, const Vop::Mobile::Vector3& world);
  // A party member took damage: its icon is to shake (bit slot; slots 0-7).
  void MonsVibrationIcon(int slot) {
    if (slot >= 0 && slot < 8) m_vibrationBits = static_cast<uint8_t>(m_vibrationBits | (1u << slot));
  }
  uint8_t GetVibrationBits() const { return m_vibrationBits; }
  // The key quest's boss: a copy of the position, or none for null. Kept across unloads.
  void SetBossPos(const Vop::Mobile::Vector3* pos) {
    if (pos != nullptr)
      m_bossPos = *pos;
    else
      m_bossPos.reset();
  }
  const std::optional<Vop::Mobile::Vector3>& GetBossPos() const { return m_bossPos; }
  void SetTargetPos(int mapIndex, const Vop::Mobile::Vector3& world);
  // The giant monster's mark; ignored on a map without one.
  void SetTeraPos(int mapIndex, const Vop::Mobile::Vector3& world);
  Orihalgon* GetTeraIcon() const { return m_teraIcon.get(); }
  const Vop::Mobile::Vector2& GetTeraPos() const { return m_teraPos; }
  void SetTarget(const Vop::Mobile::Vector2& mapPos) { SetScrollTarget(mapPos); }
  Vop::Mobile::Vector2 InitPos(int mapIndex, const Vop::Mobile::Vector3& world);
  void SetVisible(bool visible);
  bool GetVisible() const;
  // The snow mammoth's mark at its point; none under a key world, while it is away (appear
  // state 3 or 4) or at a point without a mark.
  void SetYukiyaMammoth();
  // The serpent's bridge mark at its point while it has appeared (state 7).
  void SetGigaSerpentBridge();
  // The icons of the current place under "Null_Icon", made again from the markers.
  void ShowIcon(int mapIndex);
  const std::vector<tovix2d::RefPtr<tovix2d::Node>>& GetIcons() const { return m_icons; }
  // A pane that stays at `offset` in the window; slots 0 and 1 hide while flag 401 is set.
  void SetFixPane(int slot, tovix2d::Node* node, const Vop::Mobile::Vector2& offset);
  const FixPosPane& GetFixPane(int slot) const { return m_fixPanes[slot]; }
  // The part hidden once the monument is raised (flag 0).
  void SetMonumentNode(tovix2d::Node* node) { m_monumentNode = node; }
  // The area name text of the map (message group 12, file 7); unchanged for a map without one.
  void SetAreaName(int mapIndex);
  const std::string& GetAreaName() const { return m_areaName; }
  // Binds the world's pane entries ("pane.nut", array of the world's key letter) to the scene's
  // nodes of their names; FieldPaneUpdate shows each exactly while its conditions hold.
  void LoadFieldPane(const char* world);
  void UnloadFieldPane();
  void FieldPaneUpdate();
  // Each bit condition holds when its flag is clear exactly as the entry says; each number
  // condition when the number reaches its minimum. Conditions with the id -1 always hold.
  static bool CheckBitFlg(const FieldPane::FlgInfo& info);
  int GetPaneEntryNum() const { return static_cast<int>(m_paneEntries.size()); }
  // The cloud grid position of the arrow, or of the giant's mark on its map; false without the
  // scene's "cloud" sprite.
  bool GetCloudPos(Vop::Mobile::Vector2* out) const;

  Corvane::Field::Menu::Object::MapScene* GetMapScene() const { return m_mapScene.get(); }
  Corvane::Field::Menu::CloudShader* GetCloudShader() const { return m_cloudShader.get(); }
  const FieldNaviCloud& GetCloud() const { return m_cloud; }
  FieldNaviCloud& GetCloud() { return m_cloud; }
  tovix2d::Node* GetPlayerIcon() const { return m_playerIcon; }
  const Vop::Mobile::Vector2& GetPlayerPos() const { return m_playerPos; }
  const std::vector<Vop::Mobile::Vector2>& GetMapOrigins() const { return m_mapOrigins; }
  tovix2d::Node* GetFootPrintNode(int i) const;
  bool GetScrollX() const { return m_scrollX; }
  bool GetScrollY() const { return m_scrollY; }

  // Scroll limits around the map picture at `centre` with `size`; an axis that does not scroll
  // stays at 0.
  void UpdateMovableRange(bool scrollX, bool scrollY, const Vop::Mobile::Vector2& centre,
                          const Vop::Mobile::Vector2& size);
  Vop::Mobile::Vector2 Clamp(const Vop::Mobile::Vector2& p) const;
  void StartTouch(const Vop::Mobile::Vector2& p);
  void UpdateTouch(const Vop::Mobile::Vector2& p);
  bool EndTouch();
  void ReleaseTouch() { m_touchLast = Vop::Mobile::Vector2(0.0f, 0.0f); }
  void SetScrollLock(bool lock) { m_scrollLock = lock; }
  void SetScrollTarget(const Vop::Mobile::Vector2& t) { m_scrollTarget = Clamp(t); }
  void UpdateScroll() { m_scrollPos = StepScroll(m_scrollPos, m_scrollTarget); }

  void InitFootPrints(const Vop::Mobile::Vector2& p);
  // `frameRatio` is the real frame time over the nominal one.
  void UpdateFootPrints(const Vop::Mobile::Vector2& p, float naviScale, float frameRatio);

  const Vop::Mobile::Vector2& GetScrollPos() const { return m_scrollPos; }
  const Vop::Mobile::Vector2& GetScrollTarget() const { return m_scrollTarget; }
  const FootPrint& GetFootPrint(int i) const { return m_footPrints[i]; }
  int GetFootPrintIndex() const { return m_footPrintIndex; }

private:
  float NaviScale() const;
  float NaviRot() const;
  Vop::Mobile::Vector2 ToMap(const Vop::Mobile::Vector3& world) const {
    return GetFieldPos(NaviScale(), NaviRot(), m_mapOrigins, world);
  }
  void SetUpClouds(const char* mapKey);
  void UpdateClouds();
  void ShowFootPrintNodes();

  Links m_links;
  tovix2d::RefPtr<Corvane::Field::Menu::Object::MapScene> m_mapScene;
  Vop::Mobile::Vector2 m_playerPos{0.0f, 0.0f};
  std::vector<Vop::Mobile::Vector2> m_mapOrigins;
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_footPrintNodes;
  tovix2d::Node* m_playerIcon = nullptr;
  tovix2d::RefPtr<Orihalgon> m_teraIcon;
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_icons;
  FixPosPane m_fixPanes[FIX_PANES];
  tovix2d::Node* m_monumentNode = nullptr;
  Vop::Mobile::Vector2 m_teraPos{0.0f, 0.0f};
  tovix2d::Sprite* m_cloudSprite = nullptr;
  std::unique_ptr<Corvane::Field::Menu::CloudShader> m_cloudShader;
  FieldNaviCloud m_cloud;
  std::unique_ptr<FieldPane> m_pane;
  std::string m_areaName;
  uint8_t m_vibrationBits = 0;
  std::optional<Vop::Mobile::Vector3> m_bossPos;
  std::vector<std::pair<tovix2d::Node*, FieldPane::FlgInfo>> m_paneEntries;
  bool m_scrollX = false;
  bool m_scrollY = false;
  float m_minX = 0.0f, m_maxX = 0.0f, m_minY = 0.0f, m_maxY = 0.0f;
  bool m_scrollLock = false;
  int m_touching = 0;
  Vop::Mobile::Vector2 m_touchLast{0.0f, 0.0f};
  Vop::Mobile::Vector2 m_scrollPos{0.0f, 0.0f};
  Vop::Mobile::Vector2 m_scrollTarget{0.0f, 0.0f};
  FootPrint m_footPrints[FOOTPRINTS];
  int m_footPrintIndex = 0;
};
