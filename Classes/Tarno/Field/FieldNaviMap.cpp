#include "Tarno/Field/FieldNaviMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldMap.h"

using Vop::Mobile::Vector2;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSecondSnowMapFlag = 1555;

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

}  // namespace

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
  m_touchLast = Vector2(-p.x, p.y);
}

void FieldNaviMap::UpdateTouch(const Vector2& p) {
  if (m_scrollLock) return;
  const Vector2 q(-p.x, p.y);
  m_scrollTarget = Clamp(Vector2(m_scrollTarget.x + q.x - m_touchLast.x, m_scrollTarget.y + q.y - m_touchLast.y));
  m_touchLast = q;
  m_scrollPos = m_scrollTarget;
}

void FieldNaviMap::InitFootPrints(const Vector2& p) {
  for (auto& f : m_footPrints) f.pos = p;
}

void FieldNaviMap::UpdateFootPrints(const Vector2& p, float naviScale, float frameRatio) {
  const float threshold = 10.0f * MAP_OBJ_SCALE;
  const FootPrint& newest = m_footPrints[m_footPrintIndex];
  const float dx = p.x - newest.pos.x;
  const float dy = p.y - newest.pos.y;
  if (dx * dx + dy * dy > threshold * threshold || !newest.shown) {
    m_footPrintIndex = (m_footPrintIndex + FOOTPRINTS - 1) % FOOTPRINTS;
    FootPrint& f = m_footPrints[m_footPrintIndex];
    f.pos = p;
    f.shown = true;
    f.opacity = FOOTPRINT_OPACITY;
  }
  const float k = std::max(1.0f, std::trunc(7.0f * naviScale));
  for (auto& f : m_footPrints) {
    if (!f.shown) continue;
    f.opacity = std::max(0.0f, f.opacity - k * 0.5f * frameRatio);
    if (f.opacity <= 0.0f) f.shown = false;
  }
}
