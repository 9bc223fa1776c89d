/*
 * Compiles Squirrel scripts to a byte stream, reads the stream into another machine and checks
 * what runs and what is refused. Bytes leave a machine through the append callback and enter one
 * through give, which keeps its place in a Source. The damage tests alter a good stream. The
 * format and code tests give theirs a valid checksum, so that the check behind it is what refuses
 * them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SqTestVm.h"
#include "squirrel/src/SqFunction.h"
#include "squirrel/src/SqOpcodes.h"
#include "squirrel/src/SqState.h"
#include "squirrel/src/SqStream.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A read position over borrowed bytes: the vector must outlive the read, and a second read needs a
// fresh Source.
struct Source {
  const Bytes* bytes;
  std::size_t pos;
};

SQInteger append(SQUserPointer up, SQUserPointer data, SQInteger size) {
  auto* out = static_cast<Bytes*>(up);
  const auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
  return size;
}

// Reports one byte fewer than offered, which the writer must treat as failure.
SQInteger takeNothing(SQUserPointer, SQUserPointer, SQInteger size) { return size - 1; }

SQInteger give(SQUserPointer up, SQUserPointer data, SQInteger size) {
  auto* s = static_cast<Source*>(up);
  // Clamping keeps pos at or below the size, so the unsigned subtraction cannot wrap. At the end n
  // is 0, which is how a truncated stream shows itself to the reader.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), s->bytes->size() - s->pos);
  if (n > 0) std::memcpy(data, s->bytes->data() + s->pos, n);
  s->pos += n;
  return static_cast<SQInteger>(n);
}

// Traced: twice(2) is 4, plus 3 rows is 7; then come "row1", 1 * 0.5, and an integer too wide for
// 32 bits.
const char kScript[] =
    "const K = 3;\n"
    "rows <- [];\n"
    "for (local i = 0; i < K; i++) rows.append({ id = i, name = \"row\" + i, rate = i * 0.5 });\n"
    "function twice(x) { return x * 2; }\n"
    "r <- twice(rows[2].id) + rows.len() + \"/\" + rows[1].name + \"/\" + rows[1].rate + \"/\" + 0x7fffffffffff;\n";

// The machine closes on return, so nothing but the bytes can reach the test. EXPECT is used
// because ASSERT cannot return from a function with a result.
Bytes compileToBytes(const char* text) {
  SqTestVm vm;
  EXPECT_TRUE(SQ_SUCCEEDED(sq_compilebuffer(vm.v, text, static_cast<SQInteger>(std::strlen(text)), "s.nut", SQTrue)));
  Bytes out;
  EXPECT_TRUE(SQ_SUCCEEDED(sq_writeclosure(vm.v, append, &out)));
  return out;
}

// "" when the bytes were read and ran, else the error.
std::string readAndRun(SqTestVm& vm, const Bytes& bytes) {
  Source src{&bytes, 0};
  if (SQ_FAILED(sq_readclosure(vm.v, give, &src))) return vm.lastError();
  sq_pushroottable(vm.v);
  const bool ok = SQ_SUCCEEDED(sq_call(vm.v, 1, SQFalse, SQTrue));
  // Drops what the call left on the stack, after success and failure alike; the error text is
  // fetched afterwards.
  sq_settop(vm.v, 0);
  return ok ? std::string() : vm.lastError();
}

// Stores the CRC of everything before the last four bytes into those four, lowest byte first:
// 0x12345678 becomes 78 56 34 12. Needs at least four bytes.
void refixChecksum(Bytes& b) {
  const uint32_t crc = sq::crc32(b.data(), b.size() - 4);
  for (int i = 0; i < 4; ++i) b[b.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

}  // namespace

TEST(SqStreamTest, ReadClosureRunsLikeTheCompiledScript) {
  const Bytes bytes = compileToBytes(kScript);
  ASSERT_GT(bytes.size(), 10u);
  EXPECT_EQ(std::memcmp(bytes.data(), "SQBC", 4), 0);

  SqTestVm compiled;
  ASSERT_EQ(compiled.run(kScript), "");
  SqTestVm restored;
  ASSERT_EQ(readAndRun(restored, bytes), "");
  EXPECT_EQ(restored.show("r"), compiled.show("r"));
  // The literal catches a mistake that both machines would share.
  EXPECT_EQ(restored.show("r"), "string:7/row1/0.5/140737488355327");

  // Writing what was read gives the same bytes.
  Source src{&bytes, 0};
  SqTestVm again;
  ASSERT_TRUE(SQ_SUCCEEDED(sq_readclosure(again.v, give, &src)));
  Bytes rewritten;
  ASSERT_TRUE(SQ_SUCCEEDED(sq_writeclosure(again.v, append, &rewritten)));
  EXPECT_EQ(rewritten, bytes);
}

TEST(SqStreamTest, EveryTruncationIsRefused) {
  const Bytes bytes = compileToBytes(kScript);
  // Starts at the empty stream and stops one byte short of the whole, which would run.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    SqTestVm vm;
    const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_NE(readAndRun(vm, part), "") << n;
    EXPECT_EQ(sq_gettop(vm.v), 0) << n;
  }
}

TEST(SqStreamTest, EveryDamagedByteIsRefused) {
  const Bytes bytes = compileToBytes(kScript);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Lowest bit, highest bit and all bits. No mask is zero, so the byte really changes, and a
    // CRC-32 detects any change confined to one byte.
    for (uint8_t flip : {0x01, 0x80, 0xFF}) {
      Bytes damaged = bytes;
      damaged[i] ^= flip;
      SqTestVm vm;
      EXPECT_NE(readAndRun(vm, damaged), "") << "byte " << i << " flip " << int(flip);
    }
  }
}

TEST(SqStreamTest, StreamsOfOtherFormatsAreRefused) {
  const Bytes bytes = compileToBytes("r <- 1");
  struct Case {
    std::size_t offset;
    uint8_t value;
    const char* reason;
  };
  const Case cases[] = {
      {0, 'X', "not a compiled script"},
      {4, 2, "another build"},   // version
      {6, 4, "another build"},   // integer size
      {7, 8, "another build"},   // float size
      {8, 2, "another build"},   // character size
      {9, 0, "another build"},   // instruction set
  };
  for (const Case& c : cases) {
    Bytes foreign = bytes;
    // The value must differ from what the writer puts there; otherwise the script runs, the error
    // is "" and the search fails.
    foreign[c.offset] = c.value;
    refixChecksum(foreign);
    SqTestVm vm;
    EXPECT_NE(readAndRun(vm, foreign).find(c.reason), std::string::npos) << c.offset;
  }
  SqTestVm vm;
  const Bytes text = {'r', ' ', '<', '-', ' ', '1', '\n', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_NE(readAndRun(vm, text).find("not a compiled script"), std::string::npos);
}

TEST(SqStreamTest, CodeThatCouldRunOutOfBoundsIsRefused) {
  using namespace sq;
  struct Case {
    std::vector<uint32_t> code;
    uint32_t nparams, nlocals;
    const char* reason;
  };
  // The stack and jump cases need tracing. JZ 3 reaches RETURNNULL with one value fewer than
  // falling through PUSHNULL does. JMP 3 lands on the word 5, which belongs to FOREACH and is no
  // instruction. FOREACH 0 is refused with three locals; the later case gives it four, so there
  // the jump is at fault.
  const Case cases[] = {
      {{encode(OP_PUSHLOCAL, 5), encode(OP_RETURN, 0)}, 1, 1, "operand out of range"},
      {{encode(OP_PUSHK, 0), encode(OP_RETURN, 0)}, 1, 1, "operand out of range"},
      {{encode(OP_CLOSURE, 0), encode(OP_RETURN, 0)}, 1, 1, "operand out of range"},
      {{encode(OP_FOREACH, 0), 1, encode(OP_RETURNNULL, 0)}, 1, 3, "operand out of range"},
      {{encode(OP_POP, 0), encode(OP_RETURNNULL, 0)}, 1, 1, "underflow"},
      {{encode(OP_PUSHNULL, 0), encode(OP_CALL, 0), encode(OP_RETURN, 0)}, 1, 1, "underflow"},
      {{encode(OP_JMP, 100)}, 1, 1, "operand out of range"},
      {{encode(OP_PUSHNULL, 0)}, 1, 1, "outside the code"},
      {{encode(OP_PUSHTRUE, 0), encode(OP_JZ, 3), encode(OP_PUSHNULL, 0), encode(OP_RETURNNULL, 0)}, 1, 1,
       "different stacks"},
      {{encode(OP_PUSHINT, 0), encode(OP_STORELOCAL, 1), encode(OP_FOREACH, 0), 5, encode(OP_JMP, 3),
        encode(OP_RETURNNULL, 0)},
       1, 4, "outside the code"},
      {{encode(OP_CALL, 300), encode(OP_RETURNNULL, 0)}, 1, 1, "operand out of range"},
      {{200u, encode(OP_RETURNNULL, 0)}, 1, 1, "unknown operation"},
      {{encode(OP_RETURNNULL, 0)}, 0, 0, "locals"},
      {{encode(OP_RETURNNULL, 0)}, 2, 1, "locals"},
      {{}, 1, 1, "without code"},
  };
  for (const Case& c : cases) {
    Bytes bytes;
    {
      // The block ends this State before the reading machine opens. Being declared later, pv is
      // destroyed before ss.
      State ss;
      Value pv = ss.make<FuncProto>();
      FuncProto& p = *pv.as<FuncProto>();
      p.code = c.code;
      p.nparams = c.nparams;
      p.nlocals = c.nlocals;
      writeFunction(p, bytes);
    }
    SqTestVm vm;
    const std::string err = readAndRun(vm, bytes);
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.reason << " gave: " << err;
  }
}

TEST(SqStreamTest, WriterThatTakesLessFailsAndOnlyScriptsAreWritten) {
  SqTestVm vm;
  ASSERT_TRUE(SQ_SUCCEEDED(sq_compilebuffer(vm.v, "r <- 1", 6, "s", SQTrue)));
  EXPECT_TRUE(SQ_FAILED(sq_writeclosure(vm.v, takeNothing, nullptr)));
  // The integer now lies above the closure, so the writer meets a value that is no script and must
  // fail before append receives a byte.
  sq_pushinteger(vm.v, 5);
  Bytes out;
  EXPECT_TRUE(SQ_FAILED(sq_writeclosure(vm.v, append, &out)));
  EXPECT_TRUE(out.empty());
}

TEST(SqStreamTest, ChecksumIsTheCommonCrc32) {
  const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(sq::crc32(check, sizeof check), 0xCBF43926u);
  Bytes counting(200);
  for (std::size_t i = 0; i < counting.size(); ++i) counting[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(sq::crc32(counting.data(), counting.size()), 0xED086180u);
  // In pieces as the reader sees the bytes.
  uint32_t crc = 0;
  // 200 bytes make 28 pieces of 7 and a last one of 4. Each result seeds the next call, starting
  // from 0.
  for (std::size_t at = 0; at < counting.size(); at += 7) {
    crc = sq::crc32(counting.data() + at, std::min<std::size_t>(7, counting.size() - at), crc);
  }
  EXPECT_EQ(crc, 0xED086180u);
}
