/*
 * Exercises the SqUtil helpers directly on a Squirrel virtual machine: compiling a script under a
 * name and calling it, reading typed values, writing compiled closures to bytes and back, binding
 * native functions, and running threads. The names are slots of the machine's root table, and they
 * are the state that links one helper call to the next. Each helper reports failure through its
 * result and leaves the machine's stack empty, so the tests need no clean-up between calls.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Script/SqUtil.h"

namespace {

// Gives each test its own virtual machine, so slots made by one test are not seen by another.
class SqUtilTest : public ::testing::Test {
protected:
  SqUtilTest() : vm(sq_open(1024)) {}
  ~SqUtilTest() override { sq_close(vm); }

  // Compile only stores the script as a closure in the slot "Script"; its slots appear when Call
  // runs it. The closure stays there, and some tests use it afterwards.
  bool compileAndRun(const std::string& text) {
    return Vop::SqUtil::Compile(vm, "Script", text.data(), static_cast<SQInteger>(text.size())) &&
           Vop::SqUtil::Call(vm, "Script");
  }
  SQInteger intOf(const char* name) {
    // The start value shows through if the read fails, since Int writes only on success.
    SQInteger v = -999;
    Vop::SqUtil::Int(vm, v, name);
    return v;
  }

  HSQUIRRELVM vm;
};

SQInteger seven(HSQUIRRELVM v) {
  sq_pushinteger(v, 7);
  // Returning 1 tells Squirrel that the value on top of the stack is the function's result.
  return 1;
}

SQInteger twice(HSQUIRRELVM v) {
  SQInteger n = 0;
  // Stack index 1 holds the script's "this", so the first real argument is at index 2.
  if (SQ_FAILED(sq_getinteger(v, 2, &n))) return sq_throwerror(v, "twice takes an integer");
  sq_pushinteger(v, n * 2);
  return 1;
}

}  // namespace

// The helpers clear the whole stack, not just what they pushed: the 99 put there before a call is
// gone afterwards. A caller must not keep its own values on the stack across one of them.
TEST_F(SqUtilTest, EveryFunctionLeavesTheStackEmpty) {
  ASSERT_TRUE(compileAndRun("i <- 1; a <- [1]; t <- {k = \"v\"}"));
  sq_pushinteger(vm, 99);
  bool b;
  SQInteger i;
  SQFloat f;
  const SQChar* s;
  std::vector<char> buf(4096);
  HSQUIRRELVM thread = nullptr;
  HSQOBJECT obj;
  // The unary plus turns each lambda into a plain function pointer, so that all have the same type
  // and fit in one list. Many of the calls fail on purpose, because error paths are where values
  // are most easily left behind.
  const auto calls = {
      +[](HSQUIRRELVM v) { Vop::SqUtil::Compile(v, "bad", "x <- ", 5); },
      +[](HSQUIRRELVM v) { Vop::SqUtil::Call(v, "missing"); },
      +[](HSQUIRRELVM v) { Vop::SqUtil::Call(v, "Script", nullptr); },
      +[](HSQUIRRELVM v) { Vop::SqUtil::CalcWriteSize(v, "Script"); },
      +[](HSQUIRRELVM v) { Vop::SqUtil::CalcWriteSize(v, "i"); },
      +[](HSQUIRRELVM v) { Vop::SqUtil::Wakeup(v); },
      +[](HSQUIRRELVM v) { Vop::SqUtil::VMState(v); },
      +[](HSQUIRRELVM v) { Vop::SqUtil::AddTable(v, "tbl"); },
      +[](HSQUIRRELVM v) { Vop::SqUtil::AddClosureInTable(v, "f", seven, "nope"); },
      +[](HSQUIRRELVM v) { Vop::SqUtil::AddClass(v, "C", "nope"); },
      +[](HSQUIRRELVM v) { Vop::SqUtil::DeleteSlot(v, "nope"); },
  };
  for (auto call : calls) {
    call(vm);
    EXPECT_EQ(sq_gettop(vm), 0);
    sq_pushinteger(vm, 99);
  }
  // Three bytes are too few for a closure, so these two calls take the failing path.
  Vop::SqUtil::WriteClosure(vm, "Script", buf.data(), 3);
  EXPECT_EQ(sq_gettop(vm), 0);
  Vop::SqUtil::ReadClosure(vm, "Copy", buf.data(), 3);
  EXPECT_EQ(sq_gettop(vm), 0);
  Vop::SqUtil::NewThread(vm, thread, obj, 64);
  EXPECT_EQ(sq_gettop(vm), 0);
  // NewThread hands back the thread object with a reference, which the caller has to release.
  sq_release(vm, &obj);
  Vop::SqUtil::Bool(vm, b, "i");
  Vop::SqUtil::Float(vm, f, "missing");
  Vop::SqUtil::StrFromArray(vm, s, "a", 5);
  Vop::SqUtil::IntFromTable(vm, i, "t", "k");
  Vop::SqUtil::SizeOfArray(vm, i, "i");
  EXPECT_EQ(sq_gettop(vm), 0);
}

TEST_F(SqUtilTest, TypedReadsWriteOnlyOnSuccess) {
  ASSERT_TRUE(compileAndRun("f <- 2.9; a <- [1, \"two\", 3.5, false]; t <- {n = 4, s = \"str\"}; i <- 5"));
  SQInteger i = -1;
  EXPECT_TRUE(Vop::SqUtil::Int(vm, i, "f"));
  EXPECT_EQ(i, 2);
  i = -1;
  // The element is a string, so the read fails and i keeps its -1; the index past the end below
  // behaves the same way.
  EXPECT_FALSE(Vop::SqUtil::IntFromArray(vm, i, "a", 1));
  EXPECT_EQ(i, -1);
  EXPECT_FALSE(Vop::SqUtil::IntFromArray(vm, i, "a", 9));
  EXPECT_EQ(i, -1);
  const SQChar* s = "untouched";
  EXPECT_TRUE(Vop::SqUtil::StrFromArray(vm, s, "a", 1));
  EXPECT_STREQ(s, "two");
  bool b = true;
  EXPECT_TRUE(Vop::SqUtil::BoolFromArray(vm, b, "a", 3));
  EXPECT_FALSE(b);
  SQFloat f = 0;
  EXPECT_TRUE(Vop::SqUtil::FloatFromTable(vm, f, "t", "n"));
  EXPECT_FLOAT_EQ(f, 4.0f);
  EXPECT_TRUE(Vop::SqUtil::StrFromTable(vm, s, "t", "s"));
  EXPECT_STREQ(s, "str");

  SQInteger size = 0;
  EXPECT_TRUE(Vop::SqUtil::SizeOfArray(vm, size, "a"));
  EXPECT_EQ(size, 4);
  EXPECT_TRUE(Vop::SqUtil::SizeOfTable(vm, size, "t"));
  EXPECT_EQ(size, 2);
  // The one failure here that does write: a slot without a size gives -1, while a missing slot
  // leaves the variable alone, as the 8 below shows.
  EXPECT_FALSE(Vop::SqUtil::SizeOfArray(vm, size, "i"));
  EXPECT_EQ(size, -1);
  size = 8;
  EXPECT_FALSE(Vop::SqUtil::SizeOfArray(vm, size, "missing"));
  EXPECT_EQ(size, 8);
}

TEST_F(SqUtilTest, ClosuresRoundTripThroughBytes) {
  ASSERT_TRUE(compileAndRun("x <- 11"));
  // A missing slot gives 0 and a slot that is not a closure gives -1, so only a positive size can
  // be used for a buffer.
  EXPECT_EQ(Vop::SqUtil::CalcWriteSize(vm, "missing"), 0);
  EXPECT_EQ(Vop::SqUtil::CalcWriteSize(vm, "x"), -1);
  const SQInteger size = Vop::SqUtil::CalcWriteSize(vm, "Script");
  ASSERT_GT(size, 0);
  // Eight spare bytes filled with a marker show whether a write goes past the size it was given.
  std::vector<char> buf(static_cast<std::size_t>(size) + 8, '#');
  std::vector<char> shortBuf(buf);
  ASSERT_TRUE(Vop::SqUtil::WriteClosure(vm, "Script", buf.data(), size));
  EXPECT_EQ(buf[static_cast<std::size_t>(size)], '#');
  // A buffer one byte short fails, keeps what fitted, and nothing past its room is touched.
  EXPECT_FALSE(Vop::SqUtil::WriteClosure(vm, "Script", shortBuf.data(), size - 1));
  // With room for size - 1 bytes, the byte at index size - 1 is the first one out of bounds and
  // must still hold the marker.
  EXPECT_EQ(shortBuf[static_cast<std::size_t>(size) - 1], '#');
  EXPECT_EQ(std::memcmp(shortBuf.data(), buf.data(), 4), 0);

  // A second machine shares no slots with the first, so x can get there only by running the copied
  // closure.
  HSQUIRRELVM other = sq_open(1024);
  EXPECT_FALSE(Vop::SqUtil::ReadClosure(other, "Copy", buf.data(), size - 1));
  ASSERT_TRUE(Vop::SqUtil::ReadClosure(other, "Copy", buf.data(), size));
  ASSERT_TRUE(Vop::SqUtil::Call(other, "Copy", &buf));
  SQInteger x = 0;
  EXPECT_TRUE(Vop::SqUtil::Int(other, x, "x"));
  EXPECT_EQ(x, 11);
  sq_close(other);
}

// Binds native functions at the root, in a table and in a class, and checks that a missing or
// unsuitable parent makes the binding fail.
TEST_F(SqUtilTest, NativeFunctionsTablesAndClassesAreBound) {
  EXPECT_TRUE(Vop::SqUtil::AddClosure(vm, "seven", seven));
  EXPECT_TRUE(Vop::SqUtil::AddTable(vm, "Math"));
  EXPECT_TRUE(Vop::SqUtil::AddClosureInTable(vm, "twice", twice, "Math"));
  EXPECT_FALSE(Vop::SqUtil::AddClosureInTable(vm, "twice", twice, "Missing"));
  EXPECT_TRUE(Vop::SqUtil::AddClass(vm, "Base"));
  EXPECT_TRUE(Vop::SqUtil::AddClosureInClass(vm, "seven", seven, "Base"));
  EXPECT_TRUE(Vop::SqUtil::AddClass(vm, "Derived", "Base"));
  EXPECT_FALSE(Vop::SqUtil::AddClass(vm, "Orphan", "Missing"));
  // The base has to be a class; Math exists, but it is a table.
  EXPECT_FALSE(Vop::SqUtil::AddClass(vm, "FromTable", "Math"));
  EXPECT_FALSE(Vop::SqUtil::AddClosureInClass(vm, "seven", seven, "Missing"));
  ASSERT_TRUE(compileAndRun("r <- seven() + Math.twice(10) + Derived().seven()"));
  // 7 from the root function, 20 from twice(10) and 7 from the method Derived inherits from Base
  // make 34.
  EXPECT_EQ(intOf("r"), 34);
  // twice throws for a string argument, and that error makes the whole call fail.
  EXPECT_FALSE(compileAndRun("bad <- Math.twice(\"x\")"));

  EXPECT_TRUE(Vop::SqUtil::DeleteSlot(vm, "seven"));
  EXPECT_FALSE(Vop::SqUtil::DeleteSlot(vm, "seven"));
  // The text still compiles, as names are looked up only at run time; the call fails because the
  // slot is gone.
  EXPECT_FALSE(compileAndRun("seven()"));
}

TEST_F(SqUtilTest, ThreadsRunOnTheSameRootTable) {
  ASSERT_TRUE(compileAndRun("count <- 1; function bump() { count += 1; }"));
  HSQUIRRELVM thread = nullptr;
  HSQOBJECT obj;
  ASSERT_TRUE(Vop::SqUtil::NewThread(vm, thread, obj, 128));
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(Vop::SqUtil::Call(thread, "bump"));
  // The thread found bump and changed count from 1 to 2 in the root table it shares with vm.
  EXPECT_EQ(intOf("count"), 2);
  EXPECT_EQ(Vop::SqUtil::VMState(thread), SQ_VMSTATE_IDLE);
  // Only a suspended thread can be woken, and this one has run to its end and is idle.
  EXPECT_FALSE(Vop::SqUtil::Wakeup(thread));
  // SQTrue means this was the last counted reference, so the thread pointer must not be used after
  // it.
  EXPECT_EQ(sq_release(vm, &obj), SQTrue);
}
