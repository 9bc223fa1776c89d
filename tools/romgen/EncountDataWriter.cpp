/*
 * Turns an area's encounter, group and single-monster records into tables of fixed-size
 * little-endian rows and packs them into one compressed archive. The add() overloads queue
 * records, each table keeps the order in which they were added, and bytes() builds and gathers the
 * tables. Fractional values become scaled integers, and some behaviour ids are stored less a fixed
 * base. A value that fails a range check throws, so that call yields no archive.
 */
#include "romgen/EncountDataWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/GzipWriter.h"
#include "romgen/XbbWriter.h"

namespace romgen {
namespace {

// Accepts the signed and the unsigned 16-bit range alike, so -1 and 65535 both come out as the
// bytes FF FF.
void put16(std::vector<unsigned char>& out, std::size_t at, int v) {
  if (v < -32768 || v > 65535) throw std::runtime_error("encounter value " + std::to_string(v) + " is not 16-bit");
  out[at] = static_cast<unsigned char>(v & 0xFF);
  out[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

// The cast truncates toward zero, so half is added first, with the sign of the value, to round to
// nearest: 1.0006 becomes 1001.1 and is stored as 1001.
int thousandths(float v) { return static_cast<int>(v * 1000.0f + (v < 0 ? -0.5f : 0.5f)); }

}  // namespace

std::vector<unsigned char> EncountDataWriter::encountBytes() const {
  std::vector<unsigned char> out(m_encount.size() * 68, 0);
  for (std::size_t i = 0; i < m_encount.size(); ++i) {
    const EncountRecord& r = m_encount[i];
    const std::size_t at = i * 68;
    put16(out, at + 0, r.id);
    put16(out, at + 2, r.eventFlag);
    put16(out, at + 4, r.encountFlag);
    put16(out, at + 6, r.fine ? 1 : 0);
    put16(out, at + 8, r.bad ? 1 : 0);
    put16(out, at + 10, r.appearRate);
    put16(out, at + 12, r.reincarnationKind);
    put16(out, at + 14, r.reincarnationMax);
    put16(out, at + 16, r.group);
    put16(out, at + 18, r.route);
    for (int p = 0; p < 6; ++p) {
      const std::size_t b = at + 20 + 8 * static_cast<std::size_t>(p);
      put16(out, b, r.schedule[p].appearType);
      // Directions are stored in tenths of a degree, rounded the same way as thousandths(): 22.5
      // gives 225 and -90 gives -900.
      const float tenths = r.schedule[p].direction * 10.0f;
      put16(out, b + 2, static_cast<int>(tenths + (tenths < 0 ? -0.5f : 0.5f)));
      put16(out, b + 4, r.schedule[p].mainFine);
      put16(out, b + 6, r.schedule[p].mainBad);
    }
  }
  return out;
}

std::vector<unsigned char> EncountDataWriter::groupBytes() const {
  std::vector<unsigned char> out(m_group.size() * 60, 0);
  for (std::size_t i = 0; i < m_group.size(); ++i) {
    const GroupRecord& g = m_group[i];
    const std::size_t at = i * 60;
    put16(out, at + 0, g.id);
    put16(out, at + 2, g.waitFormation);
    put16(out, at + 4, g.moveFormation);
    put16(out, at + 6, thousandths(g.speed));
    put16(out, at + 8, g.moveRadius);
    put16(out, at + 10, g.reducedAnim ? 1 : 0);
    // Ten members of 4 bytes fill offsets 12 to 51, which puts the hostile pairs at 52 and 56 and
    // ends the row at 60.
    for (std::size_t m = 0; m < 10; ++m) {
      put16(out, at + 12 + 4 * m, g.member[m].single);
      put16(out, at + 14 + 4 * m, thousandths(g.member[m].scale));
    }
    for (std::size_t h = 0; h < 2; ++h) {
      // put16 takes negative numbers, so without this check an id of 199 would be stored as -1
      // instead of being rejected. The default of 200 is stored as 0.
      if (g.hostileAI[h] < 200) throw std::runtime_error("ecology behaviour id below 200");
      put16(out, at + 52 + 4 * h, g.hostileKind[h]);
      put16(out, at + 54 + 4 * h, g.hostileAI[h] - 200);
    }
  }
  return out;
}

std::vector<unsigned char> EncountDataWriter::singleMonsterBytes() const {
  std::vector<unsigned char> out(m_single.size() * 80, 0);
  for (std::size_t i = 0; i < m_single.size(); ++i) {
    const SingleMonsterRecord& r = m_single[i];
    const std::size_t at = i * 80;
    // Checked before the bases are subtracted below, for the same reason as the hostile ids in
    // groupBytes(). The defaults of 100 and 400 both end up as 0.
    if (r.escapeAI < 100 || r.largeAI < 400) throw std::runtime_error("escape id below 100 or large id below 400");
    put16(out, at + 0, r.id);
    put16(out, at + 2, r.param);
    put16(out, at + 4, r.kind);
    put16(out, at + 6, r.cautSearch);
    put16(out, at + 8, r.ecoSearch);
    put16(out, at + 10, r.caution);
    put16(out, at + 12, thousandths(r.cautStep));
    put16(out, at + 14, thousandths(r.cautMove));
    put16(out, at + 16, r.link);
    put16(out, at + 18, r.spMotion);
    put16(out, at + 20, r.escapeAI - 100);
    put16(out, at + 22, r.moveType);
    put16(out, at + 24, r.height);
    put16(out, at + 26, r.largeAI - 400);
    put16(out, at + 28, r.reincarnation);
    for (std::size_t c = 0; c < 3; ++c) {
      put16(out, at + 30 + 6 * c, r.companion[c].enemy);
      put16(out, at + 32 + 6 * c, r.companion[c].kind);
      put16(out, at + 34 + 6 * c, r.companion[c].chance);
    }
    put16(out, at + 48, r.joinThreshold);
    put16(out, at + 50, static_cast<int>(r.flag));
    for (std::size_t v = 0; v < 3; ++v) put16(out, at + 52 + 2 * v, r.valueD[v]);
    for (std::size_t t = 0; t < 3; ++t) put16(out, at + 58 + 2 * t, r.joinTag[t]);
    for (std::size_t f = 0; f < 4; ++f) put16(out, at + 64 + 2 * f, r.react[f] ? 1 : 0);
    put16(out, at + 72, r.dropKind);
    put16(out, at + 74, r.dropItem);
    put16(out, at + 76, r.dropAmount);
    put16(out, at + 78, r.dropChance);
  }
  return out;
}

std::vector<unsigned char> EncountDataWriter::bytes() const {
  XbbWriter xbb;
  if (!m_encount.empty()) xbb.add("EncountData.bin", encountBytes());
  if (!m_group.empty()) xbb.add("GroupMonster.bin", groupBytes());
  // Added even when no single monster was queued, unlike the two tables above, which are left out
  // when empty.
  xbb.add("SingleMonster.bin", singleMonsterBytes());
  return writeGzip(xbb.bytes());
}

}  // namespace romgen
