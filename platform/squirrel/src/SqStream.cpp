/*
 * Saves a compiled function tree as bytes and loads it back. The stream is a ten-byte header, the
 * main function with its inner functions nested inside it, and a CRC-32 of everything before it.
 * putFunction and Reader::function must agree on the order and width of each field, so a change to
 * one needs the same change in the other and a new kStreamVersion. Reading stops at the first
 * failure, whose reason travels through Reader to readFunction's caller.
 */
#include "SqStream.h"

#include <algorithm>
#include <new>

#include "SqCodeCheck.h"
#include "SqCompiler.h"
#include "SqFunction.h"
#include "SqOpcodes.h"
#include "SqState.h"

namespace sq {

namespace {

constexpr uint8_t kMagic[4] = {'S', 'Q', 'B', 'C'};
constexpr uint8_t kConstInteger = 1;
constexpr uint8_t kConstFloat = 2;
constexpr uint8_t kConstString = 3;
constexpr uint32_t kMaxStringBytes = 1u << 30;

// Eight tables, so that eight bytes take one step.
struct CrcTable {
  // t[0] is the usual one-byte table; t[k][i] is the effect of byte i followed by k zero bytes,
  // which lets eight lookups be combined with XOR.
  uint32_t t[8][256] = {};
  constexpr CrcTable() {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i) {
      for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xff];
    }
  }
};
// Computed at compile time, so no start-up order matters.
constexpr CrcTable kCrc;

void put8(std::vector<uint8_t>& o, uint8_t v) { o.push_back(v); }
// Low byte first whatever the host's own order, as in the wider forms below: 0x1234 is written as
// 34 12.
void put16(std::vector<uint8_t>& o, uint16_t v) {
  o.push_back(static_cast<uint8_t>(v));
  o.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put64(std::vector<uint8_t>& o, uint64_t v) {
  for (int i = 0; i < 8; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putString(std::vector<uint8_t>& o, const Value& v) {
  // A value that is no string, such as a null name, is stored as length 0 and therefore reads back
  // as an empty string.
  if (v.type != OT_STRING) {
    put32(o, 0);
    return;
  }
  const String* s = v.as<String>();
  put32(o, static_cast<uint32_t>(s->len));
  o.insert(o.end(), s->data(), s->data() + s->len);
}

// Writes the parts in the order Reader::function expects, inner functions before the code.
// maxstack is not stored; loading passes it to checkCode instead.
void putFunction(std::vector<uint8_t>& o, const FuncProto& p) {
  put32(o, p.nparams);
  put32(o, p.nlocals);
  put8(o, p.varargs ? 1 : 0);
  putString(o, p.name);
  putString(o, p.source);
  put32(o, static_cast<uint32_t>(p.consts.size()));
  for (const Value& k : p.consts) {
    switch (k.type) {
      case OT_INTEGER:
        put8(o, kConstInteger);
        put64(o, static_cast<uint64_t>(k.u.i));
        break;
      case OT_FLOAT: {
        uint32_t bits;
        // Copying the bits keeps the float exact, including NaN payloads and the sign of zero.
        std::memcpy(&bits, &k.u.f, 4);
        put8(o, kConstFloat);
        put32(o, bits);
        break;
      }
      default:
        put8(o, kConstString);
        putString(o, k);
        break;
    }
  }
  put32(o, static_cast<uint32_t>(p.funcs.size()));
  for (const Value& f : p.funcs) putFunction(o, *f.as<FuncProto>());
  put32(o, static_cast<uint32_t>(p.code.size()));
  for (uint32_t w : p.code) put32(o, w);
}

// Pulls bytes from the caller's callback, keeping a running checksum and the first failure. Its
// methods return false on failure, and the caller must then stop.
class Reader {
public:
  Reader(State& ss, SQREADFUNC f, SQUserPointer up) : m_ss(ss), m_f(f), m_up(up) {}

  bool bytes(void* dst, std::size_t n) {
    uint8_t* d = static_cast<uint8_t*>(dst);
    while (n > 0) {
      const std::size_t chunk = std::min<std::size_t>(n, 1u << 16);
      // A short read counts as the end of the data; there is no retry for the remainder.
      if (m_f(m_up, d, static_cast<SQInteger>(chunk)) != static_cast<SQInteger>(chunk)) return fail("the bytes end early");
      // Each byte read enters the checksum here, header included, so other methods must fetch
      // their data through bytes().
      m_crc = crc32(d, chunk, m_crc);
      d += chunk;
      n -= chunk;
    }
    return true;
  }
  bool u8(uint8_t& v) { return bytes(&v, 1); }
  bool u16(uint16_t& v) {
    uint8_t b[2];
    if (!bytes(b, 2)) return false;
    v = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
  }
  bool u32(uint32_t& v) {
    uint8_t b[4];
    if (!bytes(b, 4)) return false;
    v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
        static_cast<uint32_t>(b[3]) << 24;
    return true;
  }
  bool u64(uint64_t& v) {
    uint32_t lo, hi;
    // The low half comes first, matching put64.
    if (!u32(lo) || !u32(hi)) return false;
    v = static_cast<uint64_t>(hi) << 32 | lo;
    return true;
  }
  // Bounds a number from the stream before a loop or an allocation relies on it.
  bool count(uint32_t& n, uint32_t limit) {
    if (!u32(n)) return false;
    if (n > limit) return fail("a count is out of range");
    return true;
  }
  bool string(Value& out) {
    uint32_t len;
    if (!count(len, kMaxStringBytes)) return false;
    // Checks the declared length against the memory bound before reading any of the text.
    if (!m_ss.roomFor(len)) return fail("out of memory");
    m_buf.clear();
    while (m_buf.size() < len) {
      // Grown as bytes arrive, so that a false length costs nothing.
      const std::size_t chunk = std::min<std::size_t>(len - m_buf.size(), 1u << 16);
      const std::size_t at = m_buf.size();
      m_buf.resize(at + chunk);
      if (!bytes(&m_buf[at], chunk)) return false;
    }
    out = m_ss.newString(m_buf);
    return true;
  }

  // Reads one function and, by recursion, those inside it. The main one has depth 0, and the limit
  // keeps a crafted or damaged stream from exhausting the native stack. out is set at the very
  // end, after the code check.
  bool function(Value& out, int depth) {
    if (depth > kMaxNesting) return fail("functions nested too deeply");
    // pv holds the reference, so an early return releases the half-read function.
    Value pv = m_ss.make<FuncProto>();
    FuncProto& p = *pv.as<FuncProto>();
    uint8_t varargs;
    if (!count(p.nparams, kMaxLocals) || !count(p.nlocals, kMaxLocals) || !u8(varargs)) return false;
    if (varargs > 1) return fail("bad function flags");
    p.varargs = varargs == 1;
    if (!string(p.name) || !string(p.source)) return false;
    uint32_t n;
    // Half of kMaxArg, because OP_INCENV and OP_PINCENV pack a constant's index with a flag bit
    // into 24 bits: the limit is 8388607.
    if (!count(n, kMaxArg >> 1)) return false;
    for (uint32_t i = 0; i < n; ++i) {
      uint8_t kind;
      if (!u8(kind)) return false;
      Value k;
      if (kind == kConstInteger) {
        uint64_t v;
        if (!u64(v)) return false;
        k = Value::integer(static_cast<SQInteger>(v));
      } else if (kind == kConstFloat) {
        uint32_t bits;
        if (!u32(bits)) return false;
        SQFloat f;
        std::memcpy(&f, &bits, 4);
        k = Value::number(f);
      } else if (kind == kConstString) {
        if (!string(k)) return false;
      } else {
        return fail("unknown kind of constant");
      }
      p.consts.push_back(std::move(k));
      // Tested after each constant, so a long list stops soon after passing the bound.
      if (m_ss.overMemory()) return fail("out of memory");
    }
    if (!count(n, kMaxArg)) return false;
    for (uint32_t i = 0; i < n; ++i) {
      Value inner;
      if (!function(inner, depth + 1)) return false;
      p.funcs.push_back(std::move(inner));
    }
    if (!count(n, kMaxArg)) return false;
    if (!m_ss.roomFor(static_cast<std::size_t>(n) * 4u)) return fail("out of memory");
    // Room for a false count is only taken as far as 1 MB of code.
    p.code.reserve(std::min<uint32_t>(n, 1u << 18));
    for (uint32_t done = 0; done < n;) {
      // 2500 words arrive as 1024, 1024 and 452, with memory charged and checked after each piece.
      const uint32_t chunk = std::min<uint32_t>(n - done, kChunkWords);
      if (!bytes(m_raw, chunk * 4u)) return false;
      for (uint32_t i = 0; i < chunk; ++i) {
        const uint8_t* b = m_raw + 4 * i;
        p.code.push_back(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                         static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
      }
      m_ss.charge(&p, chunk * 4u);
      if (m_ss.overMemory()) return fail("out of memory");
      done += chunk;
    }
    std::string why;
    // Inner functions have passed this check already, since they are loaded by the same method
    // before the outer code is read.
    if (!checkCode(p, p.maxstack, why)) return fail("unsafe code: " + why);
    out = std::move(pv);
    return true;
  }

  bool fail(const std::string& why) {
    // The first reason is kept, as it lies closest to the cause.
    if (m_why.empty()) m_why = why;
    return false;
  }

  uint32_t crc() const { return m_crc; }
  const std::string& why() const { return m_why; }

private:
  // Code is read through one buffer kept here, not on the stack of each nested function.
  static constexpr uint32_t kChunkWords = 1024;
  // One buffer can serve nested functions because inner ones are finished before the outer
  // function's code uses it.
  uint8_t m_raw[kChunkWords * 4];

  State& m_ss;
  SQREADFUNC m_f;
  SQUserPointer m_up;
  uint32_t m_crc = 0;
  std::string m_buf;
  std::string m_why;
};

}  // namespace

// Passing an earlier result as crc continues it over the next piece, because the inversion on
// return is undone on entry. Start with 0; splitting the data differently does not change the
// result.
uint32_t crc32(const uint8_t* p, std::size_t n, uint32_t crc) {
  crc = ~crc;
  const auto& t = kCrc.t;
  for (; n >= 8; n -= 8, p += 8) {
    const uint32_t lo = crc ^ (static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    // The first byte has seven more after it and so uses t[7]; the last uses t[0]. The old crc
    // touches just the first four bytes.
    crc = t[7][lo & 0xff] ^ t[6][(lo >> 8) & 0xff] ^ t[5][(lo >> 16) & 0xff] ^ t[4][lo >> 24] ^ t[3][p[4]] ^
          t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
  }
  for (; n > 0; --n, ++p) crc = t[0][(crc ^ *p) & 0xff] ^ (crc >> 8);
  return ~crc;
}

void writeFunction(const FuncProto& main, std::vector<uint8_t>& out) {
  out.clear();
  for (uint8_t b : kMagic) put8(out, b);
  put16(out, kStreamVersion);
  put8(out, sizeof(SQInteger));
  put8(out, sizeof(SQFloat));
  put8(out, sizeof(SQChar));
  // The number of operations acts as a fingerprint of the instruction set: adding one makes older
  // streams unreadable.
  put8(out, OP_COUNT);
  putFunction(out, main);
  // The checksum is worked out before put32 appends it, so it does not cover itself.
  put32(out, crc32(out.data(), out.size()));
}

// Loads a function from the callback. proto is assigned on success alone; otherwise why holds the
// reason.
bool readFunction(State& ss, SQREADFUNC readf, SQUserPointer up, Value& proto, std::string& why) {
  Reader r(ss, readf, up);
  try {
    uint8_t magic[4];
    uint16_t version;
    uint8_t sizes[4];
    if (!r.bytes(magic, 4) || !r.u16(version) || !r.bytes(sizes, 4)) {
      why = r.why();
      return false;
    }
    if (std::memcmp(magic, kMagic, 4) != 0) {
      why = "not a compiled script";
      return false;
    }
    // Sizes must match exactly, since integers and floats are stored at fixed widths and nothing
    // is converted.
    if (version != kStreamVersion || sizes[0] != sizeof(SQInteger) || sizes[1] != sizeof(SQFloat) ||
        sizes[2] != sizeof(SQChar) || sizes[3] != OP_COUNT) {
      why = "compiled by another build of the script library";
      return false;
    }
    Value main;
    if (!r.function(main, 0)) {
      why = r.why();
      return false;
    }
    // Taken before the stored value is read, because u32 would fold those four bytes into the
    // running checksum.
    const uint32_t expected = r.crc();
    uint32_t stored;
    if (!r.u32(stored)) {
      why = r.why();
      return false;
    }
    if (stored != expected) {
      why = "the bytes are damaged (checksum)";
      return false;
    }
    proto = std::move(main);
    return true;
  } catch (const std::bad_alloc&) {
    why = "out of memory";
    return false;
  }
}

}  // namespace sq
