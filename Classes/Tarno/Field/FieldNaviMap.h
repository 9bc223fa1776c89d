#pragma once

#include <string>
#include <vector>

#include "Mobile/MathType.h"

// The navigation map's placement rules: world to map positions, scrolling and dragging, the
// footprint trail, icon choices and scene names. The map scene and its nodes are not built yet;
// they take the positions and names from here.
class FieldNaviMap {
public:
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
  // Saved progress points out of range show no node.
  static bool IsBridgePointShown(int point) { return point >= 0 && point <= BRIDGE_POINTS; }
  static bool IsMammothPointShown(int point) { return point >= 0 && point <= MAMMOTH_POINTS; }

  FieldNaviMap() = default;
  FieldNaviMap(const FieldNaviMap&) = delete;
  FieldNaviMap& operator=(const FieldNaviMap&) = delete;

  // Scroll limits around the map picture at `centre` with `size`; an axis that does not scroll
  // stays at 0.
  void UpdateMovableRange(bool scrollX, bool scrollY, const Vop::Mobile::Vector2& centre,
                          const Vop::Mobile::Vector2& size);
  Vop::Mobile::Vector2 Clamp(const Vop::Mobile::Vector2& p) const;
  void StartTouch(const Vop::Mobile::Vector2& p);
  void UpdateTouch(const Vop::Mobile::Vector2& p);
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
