/*
 * Keeps a private, zero-padded copy of the hit offsets and decodes an entry only when it is asked
 * for. Init gives the block its full size whatever the member's length, so a lookup checks just
 * the kind and that the block exists.
 */
#include "Tarno/Field/FieldMonsterHitParam.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Tarno/Field/FieldParam.h"

namespace {

// Built by shifts, so neither host byte order nor alignment of p matters: bytes 00 00 80 3F give
// 1.0.
float readFloatLE(const unsigned char* p) {
  const uint32_t bits = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                        (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  float f;
  std::memcpy(&f, &bits, sizeof(f));
  return f;
}

}  // namespace

void FieldMonsterHitParam::Init(const FieldParam* param) {
  m_block.assign(kBlockBytes, 0);
  if (param == nullptr) return;
  const FieldParam::File member = param->GetMonsterHitOffset();
  const std::size_t held = member ? std::min(member.size, kBlockBytes) : 0;
  if (held != 0) std::memcpy(m_block.data(), member.data, held);
}

void FieldMonsterHitParam::Exit() {
  m_block.clear();
  m_block.shrink_to_fit();
}

Vop::Mobile::Vector3 FieldMonsterHitParam::GetMonsterHitOfs(int kind) const {
  if (m_block.empty() || kind < 0 || kind >= kMonsterKinds) return Vop::Mobile::Vector3();
  // The last kind, 2047, starts at byte 24564 and ends exactly at kBlockBytes, 24576.
  const unsigned char* p = m_block.data() + static_cast<std::size_t>(kind) * 12;
  return Vop::Mobile::Vector3(readFloatLE(p), readFloatLE(p + 4), readFloatLE(p + 8));
}
