/*
 * Adds two things to the shared effect manager: the list of effect resources loaded for a map, and
 * a table of per-kind offsets decoded from one binary member. Init fills the table; before it
 * runs, the offset lookups give zero. Only ids whose loadRes succeeded enter the list, and both
 * release paths walk it, so releases match loads.
 */
#include "Tarno/Field/FieldEffectManager.h"

#include <algorithm>
#include <cstring>

#include "Tarno/Field/FieldParam.h"

namespace {

constexpr int kCommonEffects[] = {1, 3, 4, 5, 386, 853, 854, 855, 516, 517, 603, 594, 597, 596, 6, 604};

// Builds the bits byte by byte, so neither alignment nor host byte order matters: 00 00 80 3F
// gives 1.0.
float readFloatLE(const unsigned char* p) {
  const uint32_t bits = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                        (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  float f;
  std::memcpy(&f, &bits, sizeof(f));
  return f;
}

}  // namespace

FieldEffectManager::FieldEffectManager() { m_loaded.reserve(20); }

void FieldEffectManager::Init(const FieldParam& param) {
  const FieldParam::File member = param.GetMonsterEffectOffset();
  const auto* bytes = static_cast<const unsigned char*>(member.data);
  // Zeroes come first so that a short or absent member leaves zero offsets: 32 bytes fill kinds 0
  // and 1 and the x and y of kind 2.
  m_monsterEffect.assign(kOffsetBytes, 0);
  const std::size_t held = bytes != nullptr ? std::min(member.size, kOffsetBytes) : 0;
  if (held != 0) std::memcpy(m_monsterEffect.data(), bytes, held);
  m_offsets.assign(kMonsterKinds, Vop::Mobile::Vector3());
  for (int k = 0; k < kMonsterKinds; ++k) {
    const unsigned char* p = m_monsterEffect.data() + static_cast<std::size_t>(k) * 12;
    m_offsets[static_cast<std::size_t>(k)] =
        Vop::Mobile::Vector3(readFloatLE(p), readFloatLE(p + 4), readFloatLE(p + 8));
  }
}

void FieldEffectManager::Exit() {
  deleteAllEffect();
  for (int id : m_loaded) releaseRes(id);
  m_loaded.clear();
  m_monsterEffect.clear();
  m_offsets.clear();
}

std::vector<int> FieldEffectManager::GetMapEffectIds(const char* mapKey) {
  static const char* const kKeys[] = {"AWA01", "BWA01", "CWA01"};
  static const int kExtra[3][5] = {{514, 515, 521}, {612, 613, 614, 615, 616}, {624, 623, 619, 618}};
  static const int kExtraNum[3] = {3, 5, 4};
  std::vector<int> ids(std::begin(kCommonEffects), std::end(kCommonEffects));
  if (mapKey == nullptr) return ids;
  for (int m = 0; m < 3; ++m) {
    // Rows are padded with zeros, so kExtraNum limits the copy: AWA01 appends three ids, not five.
    if (std::strcmp(mapKey, kKeys[m]) == 0) ids.insert(ids.end(), kExtra[m], kExtra[m] + kExtraNum[m]);
  }
  return ids;
}

void FieldEffectManager::LoadMapEffect(const char* mapKey) {
  for (int id : GetMapEffectIds(mapKey)) {
    if (loadRes(id)) m_loaded.push_back(id);
  }
}

void FieldEffectManager::ReleaseMapEffect() {
  for (int id : m_loaded) releaseRes(id);
  m_loaded.clear();
}

Vop::Mobile::Vector3 FieldEffectManager::GetMonsterEffectOffset(int kind) const {
  if (kind < 0 || static_cast<std::size_t>(kind) >= m_offsets.size()) return Vop::Mobile::Vector3();
  return m_offsets[static_cast<std::size_t>(kind)];
}

// The result is never null, but it points into m_offsets, which Init and Exit rebuild or clear, so
// don't keep it across them.
const Vop::Mobile::Vector3* FieldEffectManager::BoneEffectOffset(int attachIndex, int kind) const {
  if (attachIndex != 1 || kind < 0 || static_cast<std::size_t>(kind) >= m_offsets.size()) return &m_zero;
  return &m_offsets[static_cast<std::size_t>(kind)];
}

int FieldEffectManager::SetMonsterBoneEffect(int effectId, Vop::Mobile::ModelBasic* model, int attachIndex, int kind,
                                             Vop::Mobile::Base::CameraBase* camera) {
  return setBoneEffectFromAttach(effectId, model, attachIndex, camera, BoneEffectOffset(attachIndex, kind));
}
