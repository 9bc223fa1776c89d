#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldColorToneManager.h"
#include "Tarno/Field/FieldPlacementSource.h"
#include "Tarno/Field/FieldTask.h"

class AreaModelManager;
class FieldFloorData;
class LensFlareManager;
class FieldKey;
class FieldMapHit;
class FieldObjectPosData;
class FieldPlace;
class FieldResManager;
class ShadowCamera;
class ShadowMapManager;
namespace Vop::Mobile {
class RenderNodeMobile;
namespace Base {
class CameraBase;
class FogBase;
}  // namespace Base
}  // namespace Vop::Mobile

// The field's maps: the fixed table of map keys (a map's id is its place in it), their
// categories and worlds, and the shadow rules of the current map. An instance is the map task:
// it owns the area models, colour tone, collision, placement data and clock of the current map
// (the static side lives with the game data, the task side with the field's map area).
//
// Maps outside the table can still be named with RegisterMap / RegisterWorld /
// RegisterAreaEnteredFlg; what is named that way answers before the table.
// The map is the source of its placement points: the floor archive the resource manager read.
class FieldMap : public FieldTask, private FieldPlacementSource {
public:
  // What the field core lends the map task; every pointer may be null and every hook empty.
  struct Links {
    FieldResManager* resMan = nullptr;
    const FieldFloorData* floor = nullptr;
    const FieldKey* key = nullptr;
    Vop::Mobile::RenderNodeMobile* layer = nullptr;
    ShadowMapManager* shadow = nullptr;
    Vop::Mobile::Base::CameraBase* camera = nullptr;
    float cameraFov = 45.0f;
    float cameraAspect = 16.0f / 9.0f;
    unsigned short cameraMask = 2;
    LensFlareManager* lensFlare = nullptr;
    ShadowCamera* shadowCamera = nullptr;
    // The field's camera effects, for the weather's rain or snow and the ambient effect.
    FieldWeather::EffectPlayer* effects = nullptr;
    // The depth of field: switched by the floor, then given its start distance and alpha.
    std::function<void(bool)> dofEnable;
    std::function<void(float, float)> depthOfField;
    // The clock and weather kept by the field core, read at map set-up.
    FieldEnvironment::Stored stored;
    Vop::Mobile::Vector3 playerStartPos;
    float playerStartAngle = 0.0f;
    bool demo = false;
    // Both run states of the field core are non-zero.
    std::function<bool()> running;
    std::function<FieldEnvironment::FrameInfo()> frameInfo;
    std::function<FieldColorToneManager::Frame()> toneFrame;
    std::function<void(Vop::Mobile::Vector3*, float*)> cameraView;
    std::function<const Vop::Mobile::Base::FogBase*()> fog;
    // False while the active giant monster stands between the eye and the sun; empty: none.
    std::function<bool(const Vop::Mobile::Vector3& eye, const Vop::Mobile::Vector3& sun)> teraLensFlare;
  };

  FieldMap();
  explicit FieldMap(Links links);
  ~FieldMap() override;

  void SetLinks(Links links);
  Links& GetLinks() { return m_links; }

  void LoadMap() override;
  bool InitMap() override;
  bool InitFloor() override;
  bool InitArea() override;
  bool InitDisp() override;
  void ExitArea() override;
  void ExitFloor() override;
  void ExitMap() override;

  void Update();
  void Pause(bool pause);
  void SetupShadowCamera(float size, bool useFloorLimit);
  void StopLodMapUpdating();
  void PreReleaseUnsetupedLodMap();
  void ReleaseUnsetupedLodMap();
  void RestartCheckLodMap();
  void SetupShadow();
  // On with the floor's lens-flare switch and a sky; world 7 loses it at decay 3 and above
  // (scale 2), "FWA07" once any of flags 1586-1588 is set.
  void SetupLensFlare();
  // The flare follows the sky's sun as seen from `eye`; hidden in bad weather or with the sun
  // at the horizon, and behind scenery.
  void UpdateLensFlare(const Vop::Mobile::Vector3& eye);
  // The shadow camera looks down ahead of the field camera, as far as the shadow radius, at
  // the player's height; the shadow fades out halfway through a weather change.
  void UpdateShadow(const Vop::Mobile::Vector3& eye, const Vop::Mobile::Vector3& lookAt, float playerY);
  void UpdateDepthOfField();
  // What the clock and the colour tone read of the ground at `pos` (the player's): whether the
  // weather shows there, and the two colour triples of its mesh with the floor's tone switches.
  bool IsWeatherChangableAt(const Vop::Mobile::Vector3& pos) const;
  FieldColorToneManager::Frame ToneFrameAt(const Vop::Mobile::Vector3& pos, bool hasCamera) const;
  float GetShadowGrey() const { return m_shadowGrey; }
  bool IsLensFlareVisible() const { return m_lensFlareVisible; }
  float GetLensFlareAlpha() const { return m_lensFlareAlpha; }
  float GetLensFlareScale() const { return m_lensFlareScale; }
  void SetupMapType(const char* key) { m_mapType = GetMapType(key); }
  void SetupAreaModelAllocator() {}
  void SetStopped(bool stopped) { m_stopped = stopped; }
  void SetLensFlareOn(bool on) { m_lensFlareOn = on; }
  // A demo blanks sky and ground out and the map stands still behind it; clearing the flag
  // attaches nothing again.
  void SetBgBlack(bool black) { m_stopped = black; }
  bool IsBgBlack() const { return m_stopped; }

  AreaModelManager* GetAreaModelManager() const { return m_areaModels.get(); }
  FieldColorToneManager* GetColorToneManager() const { return m_colorTone.get(); }
  FieldMapHit* GetMapHit() const { return m_mapHit.get(); }
  FieldObjectPosData* GetPosData() const { return m_posData.get(); }
  FieldEnvironment* GetEnvironment() const { return m_environment.get(); }
  // For the field's own tests: a clock without the map's set-up.
  void SetEnvironment(std::unique_ptr<FieldEnvironment> env) { m_environment = std::move(env); }
  // The places of the map, read from its locators at the map build.
  FieldPlace* GetPlace() const { return m_place.get(); }
  float GetShadowRadius() const { return m_shadowRadius; }
  bool IsLensFlareOn() const { return m_lensFlareOn; }
  bool IsStopped() const { return m_stopped; }
  int GetPlayerStartArea() const { return m_playerStartArea; }
  int GetMapTypeValue() const { return m_mapType; }
  float GetExtraShadowValue() const { return m_extraShadowValue; }

  // The teleport point that stands for a map's start point.
  static constexpr int START_DODOZ_POINT = 99;
  static constexpr int MAP_KEY_NUM = 234;
  static constexpr int AREA_ENTERED_FLG_BASE = 2350;

  // Category: the place of the key's first letter in "ABCDEFGMKOQZT"; another letter gives 0.
  enum MapCategory { CATEGORY_A = 0, CATEGORY_M = 7, CATEGORY_K = 8, CATEGORY_T = 12 };
  // Map type: the farms and the snow maps.
  enum MapType { MAP_TYPE_NORMAL = 0, MAP_TYPE_FARM1 = 1, MAP_TYPE_FARM2 = 2, MAP_TYPE_SNOW = 3 };

  // Grey levels of the shadow (1 = no shadow).
  static float SHADOW_COLOR_DAY_FINE;
  static float SHADOW_COLOR_DAY_BAD;
  static float SHADOW_COLOR_NIGHT_FINE;
  static float SHADOW_COLOR_NIGHT_BAD;
  static constexpr float SHADOW_COLOR_MARUTA = 0.7f;

  static int GetMapKeyNum() { return MAP_KEY_NUM; }
  // Null for an id outside the table (ids come from saves).
  static const char* GetMapKey(int id);
  static int GetMapId(const char* key);
  static int GetMapId(const std::string& name);
  // The first run of table keys sharing the key's first three characters.
  static int GetMapNum(const char* key);
  static int GetMapStartIndex(const char* key);

  static int GetMapCategoryId(int id);
  static int GetMapCategoryId(const char* key);
  // The category of the current map.
  static int GetMapCategoryId();
  static int GetMapCategoryIdByWorld(int world);
  static int GetMapCategoryStartIndex(int category);
  static int GetMapCategoryNum(int category);
  static int GetMapType(const char* key);

  // Worlds 0 to 7 have the key letters A to G and M; other keys have no world (-1).
  static char GetWorldKeyChar(int world);
  static int GetMapIdToWorldId(int id);
  static int GetMapKeyToWorldId(const char* key);
  static int GetMapKeyToWorldId(const std::string& name);
  // The world of the current map; -1 when unknown.
  static int GetWorldId();
  static bool IsAnotherWorld(const char* key);
  static void GetWorldId_ScenarioClear(std::vector<int>* worlds);
  static bool IsScenarioClearWorld(int world);

  // The event flag set once the player has entered the map's area; -1 for an unknown map.
  static int GetAreaEnteredFlg(int mapId);

  // The four shadow greys and the extra shadow value of a map.
  static void SetupShadowStatics(const char* key, float* extraShadowValue);
  // The radius the shadow camera covers for a view of `size` (at least 100, at most `limit`)
  // through a camera of `fovDegrees` and `aspect`.
  static float CalcShadowRadius(float size, float limit, float fovDegrees, float aspect);
  // The shadow grey at weather blend `blend` (0 fine look, 1 bad look): none halfway.
  static float CalcShadowGrey(float blend);

  static void RegisterMap(const std::string& name, int id, int category);
  static void RegisterWorld(const std::string& name, int world);
  static void RegisterAreaEnteredFlg(int mapId, int flag);
  static void SetCurrentMapId(int id);
  static int GetCurrentMapId();
  // Forgets every map named so far and the current map.
  static void ClearMaps();

private:
  FBXPosDataFormat::FILE_FORMAT FindFloorMember(const char* name) const override;
  bool IsKeyMode() const override;
  int GetUseMapSectionNo() const override;
  bool IsDemo() const override { return m_links.demo; }
  const FieldFloorData* GetFloorData() const override { return Floor(); }

  const char* MapKeyNow() const;
  bool LodFloor() const;
  const FieldFloorData* Floor() const;
  float FieldSize() const;

  std::unique_ptr<AreaModelManager> m_areaModels;
  std::unique_ptr<FieldColorToneManager> m_colorTone;
  std::unique_ptr<FieldMapHit> m_mapHit;
  std::unique_ptr<FieldObjectPosData> m_posData;
  std::unique_ptr<FieldEnvironment> m_environment;
  std::unique_ptr<FieldPlace> m_place;
  float m_shadowRadius = 0.0f;
  bool m_lensFlareOn = true;
  bool m_stopped = false;
  int m_playerStartArea = -1;
  int m_mapType = 0;
  float m_extraShadowValue = 0.0f;
  bool m_lensFlareVisible = false;
  float m_lensFlareAlpha = 1.0f;
  float m_lensFlareScale = 1.0f;
  float m_shadowGrey = 1.0f;
  Links m_links;
  std::unique_ptr<FieldFloorData> m_ownFloor;
};
