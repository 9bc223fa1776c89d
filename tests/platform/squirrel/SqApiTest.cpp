/*
 * Checks the Squirrel C API call by call: stack indexing, typed reads, slots, native closures,
 * compiling, classes, threads and wake-up. Most tests make a fresh machine, push a table and a
 * key, let the call consume them, and then read the top of the stack or ask a script for the
 * result. The stack is the state these calls share, so the tests check its height after a call and
 * empty it with sq_settop(v, 0) before starting the next sequence. Failing calls are held to the
 * same rule: they must answer an error and leave a known height.
 */
#include <gtest/gtest.h>

#include <string>

#include "SqTestVm.h"

namespace {

// Adds up its integer arguments. With none, the stack holds only `this`, the loop does not run and
// the answer is 0.
SQInteger addArgs(HSQUIRRELVM v) {
  // 1 is `this`, the numbers follow.
  SQInteger sum = 0;
  for (SQInteger i = 2; i <= sq_gettop(v); ++i) {
    SQInteger n = 0;
    // The result of sq_throwerror has to be returned, since that is how the machine learns that
    // the call failed.
    if (SQ_FAILED(sq_getinteger(v, i, &n))) return sq_throwerror(v, "addArgs takes integers");
    sum += n;
  }
  sq_pushinteger(v, sum);
  // Tells the machine that one value, the one on top, is the result; 0 would mean no result.
  return 1;
}

SQInteger refuse(HSQUIRRELVM v) { return sq_throwerror(v, "refused by the host"); }

// Free variables follow the parameters, so the one free variable is on top.
SQInteger answerFreeVariable(HSQUIRRELVM) { return 1; }

// Copies the text into a std::string, because the pointer belongs to the machine and may not
// outlive the value on the stack. A value that is no string gives a marker that tests can print.
std::string topString(HSQUIRRELVM v) {
  const SQChar* s = nullptr;
  return SQ_SUCCEEDED(sq_getstring(v, -1, &s)) ? s : "<not a string>";
}

}  // namespace

TEST(SqApiTest, StackIndicesCountFromBothEnds) {
  SqTestVm vm;
  HSQUIRRELVM v = vm.v;
  EXPECT_EQ(sq_gettop(v), 0);
  sq_pushinteger(v, 10);
  // An explicit length cuts the text to "abc"; -1 on the next line means up to the terminating
  // zero.
  sq_pushstring(v, "abcdef", 3);
  sq_pushstring(v, "xyz", -1);
  EXPECT_EQ(sq_gettop(v), 3);
  SQInteger i = 0;
  const SQChar* s = nullptr;
  ASSERT_TRUE(SQ_SUCCEEDED(sq_getinteger(v, 1, &i)));
  EXPECT_EQ(i, 10);
  ASSERT_TRUE(SQ_SUCCEEDED(sq_getstring(v, -2, &s)));
  EXPECT_STREQ(s, "abc");
  EXPECT_EQ(sq_getsize(v, -1), 3);
  // Indices beyond the stack answer an error instead of reading past it.
  EXPECT_TRUE(SQ_FAILED(sq_getinteger(v, 4, &i)));
  // With three values the valid indices are 1 to 3 and -3 to -1, so 4, -4 and 0 each miss by one.
  EXPECT_TRUE(SQ_FAILED(sq_getinteger(v, -4, &i)));
  EXPECT_TRUE(SQ_FAILED(sq_getinteger(v, 0, &i)));
  // Raising the top fills the new places with null, which makes 3 values 5.
  sq_settop(v, 5);
  EXPECT_EQ(sq_gettop(v), 5);
  sq_pop(v, 2);
  EXPECT_EQ(sq_gettop(v), 3);
  // Asking for more than is there empties the stack and stops at 0.
  sq_pop(v, 100);
  EXPECT_EQ(sq_gettop(v), 0);
}

TEST(SqApiTest, TypedReadsConvertOnlyNumbers) {
  SqTestVm vm;
  ASSERT_EQ(vm.run("f <- 2.9; n <- -2.9; i <- 3; b <- true; one <- 1; s <- \"abc\"; big <- 1e30"), "");
  HSQUIRRELVM v = vm.v;
  struct Slot {
    const char* name;
    bool isBool, isInt, isFloat, isString;
    SQInteger asInt;
    SQFloat asFloat;
  };
  // Integers and floats convert into each other, while bools and strings do not: true is no
  // integer, and 1 is no bool. A float is cut toward zero, so -2.9 reads as -2, and one too large
  // for 64 bits reads as the greatest integer.
  const Slot slots[] = {
      {"f", false, true, true, false, 2, 2.9f},
      {"n", false, true, true, false, -2, -2.9f},
      {"i", false, true, true, false, 3, 3.0f},
      {"b", true, false, false, false, 0, 0},
      {"one", false, true, true, false, 1, 1.0f},
      {"s", false, false, false, true, 0, 0},
      {"big", false, true, true, false, INT64_MAX, 1e30f},
  };
  for (const Slot& slot : slots) {
    sq_pushroottable(v);
    sq_pushstring(v, slot.name, -1);
    // sq_get replaces the key on top with the value found, leaving the root table at 1 and the
    // value at 2.
    ASSERT_TRUE(SQ_SUCCEEDED(sq_get(v, -2))) << slot.name;
    SQBool b = SQFalse;
    SQInteger i = 0;
    SQFloat f = 0;
    const SQChar* s = nullptr;
    EXPECT_EQ(SQ_SUCCEEDED(sq_getbool(v, -1, &b)), slot.isBool) << slot.name;
    EXPECT_EQ(SQ_SUCCEEDED(sq_getinteger(v, -1, &i)), slot.isInt) << slot.name;
    EXPECT_EQ(SQ_SUCCEEDED(sq_getfloat(v, -1, &f)), slot.isFloat) << slot.name;
    EXPECT_EQ(SQ_SUCCEEDED(sq_getstring(v, -1, &s)), slot.isString) << slot.name;
    // The number is compared only where the read should succeed; the zeros in the other rows are
    // fillers.
    if (slot.isInt) {
      EXPECT_EQ(i, slot.asInt) << slot.name;
    }
    if (slot.isFloat) {
      EXPECT_FLOAT_EQ(f, slot.asFloat) << slot.name;
    }
    sq_settop(v, 0);
  }
}

TEST(SqApiTest, SizesOfArraysTablesAndStrings) {
  SqTestVm vm;
  ASSERT_EQ(vm.run("a <- [1, 2, 3, 4]; t <- {x = 1, y = 2, z = 3}; s <- \"abc\"; i <- 5"), "");
  HSQUIRRELVM v = vm.v;
  // Tables count their slots and strings their bytes; a type without a size answers -1.
  const std::pair<const char*, SQInteger> sizes[] = {{"a", 4}, {"t", 3}, {"s", 3}, {"i", -1}};
  for (const auto& [name, size] : sizes) {
    sq_pushroottable(v);
    sq_pushstring(v, name, -1);
    ASSERT_TRUE(SQ_SUCCEEDED(sq_get(v, -2)));
    EXPECT_EQ(sq_getsize(v, -1), size) << name;
    sq_settop(v, 0);
  }
}

TEST(SqApiTest, SlotsAreMadeReadAndDeleted) {
  SqTestVm vm;
  HSQUIRRELVM v = vm.v;
  sq_pushroottable(v);
  sq_pushstring(v, "t", -1);
  sq_newtable(v);
  // At this point -3 is the root table, -2 the key and -1 the value. The call takes the last two,
  // so only the table remains.
  ASSERT_TRUE(SQ_SUCCEEDED(sq_newslot(v, -3, SQFalse)));
  EXPECT_EQ(sq_gettop(v), 1);
  // The new table went with the call above and has to be fetched again. It then lies on top of the
  // root, so -3 below means t and no longer the root.
  sq_pushstring(v, "t", -1);
  ASSERT_TRUE(SQ_SUCCEEDED(sq_get(v, -2)));
  sq_pushstring(v, "k", -1);
  sq_pushinteger(v, 7);
  ASSERT_TRUE(SQ_SUCCEEDED(sq_newslot(v, -3, SQFalse)));
  sq_settop(v, 0);
  ASSERT_EQ(vm.run("r <- t.k"), "");
  EXPECT_EQ(vm.show("r"), "integer:7");

  // A missing key fails and leaves the stack as it was before the key was pushed.
  sq_pushroottable(v);
  sq_pushstring(v, "missing", -1);
  EXPECT_TRUE(SQ_FAILED(sq_get(v, -2)));
  EXPECT_EQ(sq_gettop(v), 1);

  sq_pushstring(v, "r", -1);
  // SQTrue asks for the removed value, which takes the place of the key on top.
  ASSERT_TRUE(SQ_SUCCEEDED(sq_deleteslot(v, -2, SQTrue)));
  SQInteger old = 0;
  ASSERT_TRUE(SQ_SUCCEEDED(sq_getinteger(v, -1, &old)));
  EXPECT_EQ(old, 7);
  sq_pop(v, 1);
  sq_pushstring(v, "r", -1);
  // The slot is already gone. Even so, the key is consumed and the height is back to 1.
  EXPECT_TRUE(SQ_FAILED(sq_deleteslot(v, -2, SQFalse)));
  EXPECT_EQ(sq_gettop(v), 1);
  sq_settop(v, 0);
  // The right side is read before the slot is made, so this fails at run time as long as r is
  // really deleted. rfind with position 0 tests for a prefix.
  EXPECT_EQ(vm.run("r <- r").rfind("run: ", 0), 0u);

  // Not enough values is an error, not a read below the stack.
  sq_pushinteger(v, 1);
  EXPECT_TRUE(SQ_FAILED(sq_newslot(v, 1, SQFalse)));
  EXPECT_TRUE(SQ_FAILED(sq_get(v, 1)));
}

TEST(SqApiTest, NativeClosuresTakeThisArgumentsAndFreeVariables) {
  SqTestVm vm;
  HSQUIRRELVM v = vm.v;
  sq_pushroottable(v);
  sq_pushstring(v, "add", -1);
  sq_newclosure(v, addArgs, 0);
  sq_newslot(v, -3, SQFalse);
  sq_pushstring(v, "refuse", -1);
  sq_newclosure(v, refuse, 0);
  sq_newslot(v, -3, SQFalse);
  sq_pushstring(v, "free", -1);
  // The free variable goes on the stack before its closure, and sq_newclosure takes it off. That
  // leaves root, name and closure, as for the two functions above.
  sq_pushstring(v, "kept", -1);
  sq_newclosure(v, answerFreeVariable, 1);
  sq_newslot(v, -3, SQFalse);
  sq_settop(v, 0);

  // add(1, 2, 3) gives 6 and add() gives 0.
  ASSERT_EQ(vm.run("r <- add(1, 2, 3) + add()"), "");
  EXPECT_EQ(vm.show("r"), "integer:6");
  ASSERT_EQ(vm.run("r <- free()"), "");
  EXPECT_EQ(vm.show("r"), "string:kept");
  // The host's error ends the script, so the assignment after it is not reached and a stays 1.
  EXPECT_EQ(vm.run("a <- 1; refuse(); a = 2"), "run: refused by the host");
  EXPECT_EQ(vm.show("a"), "integer:1");
  EXPECT_EQ(vm.run("add(\"x\")"), "run: addArgs takes integers");

  // Called from outside: the closure stays, its parameters go, the result comes on top.
  sq_pushroottable(v);
  sq_pushstring(v, "add", -1);
  ASSERT_TRUE(SQ_SUCCEEDED(sq_get(v, -2)));
  // The second root table is the `this` of the call and counts as a parameter, which is why
  // sq_call gets 3 for two numbers. Afterwards root, closure and result are left.
  sq_pushroottable(v);
  sq_pushinteger(v, 40);
  sq_pushinteger(v, 2);
  ASSERT_TRUE(SQ_SUCCEEDED(sq_call(v, 3, SQTrue, SQTrue)));
  EXPECT_EQ(sq_gettop(v), 3);
  SQInteger r = 0;
  ASSERT_TRUE(SQ_SUCCEEDED(sq_getinteger(v, -1, &r)));
  EXPECT_EQ(r, 42);
  sq_settop(v, 0);
  // The stack is empty, so there is neither a parameter nor a closure to take.
  EXPECT_TRUE(SQ_FAILED(sq_call(v, 1, SQFalse, SQTrue)));
}

TEST(SqApiTest, CompiledScriptIsPushedOnlyOnSuccess) {
  SqTestVm vm;
  HSQUIRRELVM v = vm.v;
  // The length is given apart from the text, and the name given here opens the message, followed
  // by the line.
  ASSERT_TRUE(SQ_FAILED(sq_compilebuffer(v, "x <- ", 5, "broken.nut", SQTrue)));
  EXPECT_EQ(sq_gettop(v), 0);
  EXPECT_EQ(vm.lastError().rfind("broken.nut:1:", 0), 0u);
  ASSERT_TRUE(SQ_SUCCEEDED(sq_compilebuffer(v, "return 5", 8, "ok.nut", SQTrue)));
  EXPECT_EQ(sq_gettop(v), 1);
  sq_pushroottable(v);
  ASSERT_TRUE(SQ_SUCCEEDED(sq_call(v, 1, SQTrue, SQTrue)));
  SQInteger r = 0;
  ASSERT_TRUE(SQ_SUCCEEDED(sq_getinteger(v, -1, &r)));
  EXPECT_EQ(r, 5);
  // A null text is refused even with length 0.
  EXPECT_TRUE(SQ_FAILED(sq_compilebuffer(v, nullptr, 0, "none", SQTrue)));
}

TEST(SqApiTest, ClassesAnswerMembersOfTheirBase) {
  SqTestVm vm;
  HSQUIRRELVM v = vm.v;
  sq_pushroottable(v);
  sq_pushstring(v, "Base", -1);
  ASSERT_TRUE(SQ_SUCCEEDED(sq_newclass(v, SQFalse)));
  sq_newslot(v, -3, SQFalse);
  sq_pushstring(v, "Base", -1);
  ASSERT_TRUE(SQ_SUCCEEDED(sq_get(v, -2)));
  // The class lies on top of the root here, so sq_newslot adds the method to the class, not to the
  // root table.
  sq_pushstring(v, "add", -1);
  sq_newclosure(v, addArgs, 0);
  ASSERT_TRUE(SQ_SUCCEEDED(sq_newslot(v, -3, SQFalse)));
  sq_pop(v, 1);
  sq_pushstring(v, "Derived", -1);
  sq_pushstring(v, "Base", -1);
  // The root is addressed as 1 from the bottom, because two things are about to lie above it: the
  // name Derived and the base class that sq_newclass takes.
  ASSERT_TRUE(SQ_SUCCEEDED(sq_get(v, 1)));
  ASSERT_TRUE(SQ_SUCCEEDED(sq_newclass(v, SQTrue)));
  sq_newslot(v, -3, SQFalse);
  sq_settop(v, 0);

  // 2 + 3 through an instance and 1 through the class itself give 6, although add was put only in
  // Base.
  ASSERT_EQ(vm.run("local o = Derived(); r <- o.add(2, 3) + Derived.add(1)"), "");
  EXPECT_EQ(vm.show("r"), "integer:6");
  EXPECT_EQ(vm.show("Derived"), "class:(class)");

  // An integer cannot serve as a base class.
  sq_pushinteger(v, 1);
  EXPECT_TRUE(SQ_FAILED(sq_newclass(v, SQTrue)));
}

TEST(SqApiTest, ThreadsShareTheRootTableAndLiveWhileReferenced) {
  SqTestVm vm;
  HSQUIRRELVM v = vm.v;
  ASSERT_EQ(vm.run("shared <- 1; function bump() { shared += 1; return shared; }"), "");
  HSQUIRRELVM t = sq_newthread(v, 256);
  HSQOBJECT handle;
  // A handle must start as the null object before the machine writes to it.
  sq_resetobject(&handle);
  ASSERT_TRUE(SQ_SUCCEEDED(sq_getstackobj(v, -1, &handle)));
  // The new thread is kept alive by its place on v's stack. The reference has to be taken before
  // the stack is cleared, or t would dangle.
  sq_addref(v, &handle);
  sq_settop(v, 0);

  // The thread has its own stack but sees the same root table, so bump() turns the shared 1 into 2
  // for both machines.
  sq_pushroottable(t);
  sq_pushstring(t, "bump", -1);
  ASSERT_TRUE(SQ_SUCCEEDED(sq_get(t, -2)));
  sq_pushroottable(t);
  ASSERT_TRUE(SQ_SUCCEEDED(sq_call(t, 1, SQTrue, SQTrue)));
  SQInteger r = 0;
  ASSERT_TRUE(SQ_SUCCEEDED(sq_getinteger(t, -1, &r)));
  EXPECT_EQ(r, 2);
  EXPECT_EQ(sq_getvmstate(t), SQ_VMSTATE_IDLE);
  EXPECT_EQ(vm.show("shared"), "integer:2");

  // Makes two references in all. The first release answers SQFalse because one is left; the second
  // answers SQTrue as it drops the last, and t must not be used after that.
  sq_addref(v, &handle);
  EXPECT_EQ(sq_release(v, &handle), SQFalse);
  EXPECT_EQ(sq_release(v, &handle), SQTrue);
}

TEST(SqApiTest, OnlyASuspendedMachineWakesUp) {
  SqTestVm vm;
  EXPECT_EQ(sq_getvmstate(vm.v), SQ_VMSTATE_IDLE);
  EXPECT_TRUE(SQ_FAILED(sq_wakeupvm(vm.v, SQFalse, SQFalse, SQTrue)));
  // Pushes the error of the failed wake-up, which topString then reads from the top.
  sq_getlasterror(vm.v);
  EXPECT_NE(topString(vm.v).find("not suspended"), std::string::npos);
}
