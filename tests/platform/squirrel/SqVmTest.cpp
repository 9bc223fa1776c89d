/*
 * Drives scripts into the machine's limits on steps, call depth, source nesting and memory, and
 * expects an error text instead of a hang or a crash. Scripts go in through SqTestVm::run, whose
 * result says whether compiling or running failed. Results are read with show, which runs a
 * further script on the same machine, so reading a value after an error also proves that the
 * machine still works.
 */
#include <gtest/gtest.h>

#include <string>

#include "SqTestVm.h"
#include "sqlimits.h"

namespace {

// Builds the text in loops, so 10000 levels cost the test no recursion: nested("(", "1", ")", 2)
// gives "((1))".
std::string nested(const char* open, const char* inner, const char* close, int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

}  // namespace

TEST(SqVmTest, RunAwayScriptsEndInTheStepLimit) {
  // Each script sets a before looping, so the later check shows that work done before the stop is
  // kept.
  const char* loops[] = {
      "a <- 1; while (true) {}",
      "a <- 1; for (;;) a = 1",
      "a <- 1; do {} while (1)",
      "a <- 1; function f() { while (1) {} } f()",
  };
  for (const char* script : loops) {
    SqTestVm vm;
    sq_setsteplimit(vm.v, 100000);
    EXPECT_EQ(vm.run(script), "run: step limit exceeded: the script runs too long") << script;
    EXPECT_EQ(vm.show("a"), "integer:1") << script;
  }
  // Each call from outside gets the whole budget again.
  SqTestVm vm;
  sq_setsteplimit(vm.v, 1000);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(vm.run("local n = 0; while (n < 100) n++"), "");
}

// No limit is set here: the test ends only because a new machine already has one.
TEST(SqVmTest, DefaultStepLimitStopsAnEndlessLoop) {
  SqTestVm vm;
  EXPECT_EQ(vm.run("while (true) {}"), "run: step limit exceeded: the script runs too long");
}

TEST(SqVmTest, DeepRecursionIsARunTimeError) {
  SqTestVm vm;
  // The call is in tail position, yet it must still count as nesting; with reused frames the step
  // limit would end it instead.
  EXPECT_EQ(vm.run("a <- 1; function f(n) { return f(n + 1); } f(0)"), "run: stack overflow: calls nested too deeply");
  EXPECT_EQ(vm.show("a"), "integer:1");
  // 401 calls are open at the deepest point, g(400) down to g(0), and this must stay within the
  // depth limit.
  ASSERT_EQ(vm.run("function g(n) { return n == 0 ? 0 : 1 + g(n - 1); } r <- g(400)"), "");
  EXPECT_EQ(vm.show("r"), "integer:400");
}

TEST(SqVmTest, NestingIsLimitedWhileCompiling) {
  struct Case {
    std::string script;
    bool compiles;
  };
  // Different constructs, since a compiler may descend into each by its own path. Depth 90 must
  // pass where tested, so the limit may not be too strict either.
  const Case cases[] = {
      {"r <- " + nested("(", "1", ")", 90), true},
      {"r <- " + nested("(", "1", ")", 10000), false},
      {"r <- " + nested("[", "1", "]", 90), true},
      {"r <- " + nested("[", "1", "]", 10000), false},
      {"r <- " + nested("{a = ", "1", "}", 10000), false},
      {"r <- " + nested("-", "1", "", 10000), false},
      {nested("if (1) ", "r <- 1", "", 10000), false},
      {nested("{", "r <- 1", "}", 10000), false},
      {"r <- " + nested("1 + (", "1", ")", 10000), false},
      {nested("a = ", "1", "", 10000), false},
      {"r <- " + nested("1 ? 2 : ", "3", "", 10000), false},
      {"r <- " + nested("function() { return ", "1", "; }()", 10000), false},
  };
  for (const Case& c : cases) {
    SqTestVm vm;
    const std::string err = vm.run(c.script);
    if (c.compiles) {
      EXPECT_EQ(err, "") << c.script.substr(0, 40);
    } else {
      EXPECT_NE(err.find("nesting too deep"), std::string::npos) << c.script.substr(0, 40) << " gave: " << err;
    }
  }
}

TEST(SqVmTest, HugeLiteralsAreHandled) {
  SqTestVm vm;
  const std::string big(1 << 20, 'x');
  ASSERT_EQ(vm.run("r <- \"" + big + "\".len()"), "");
  EXPECT_EQ(vm.show("r"), "integer:1048576");
  const std::string longName(100000, 'n');
  ASSERT_EQ(vm.run(longName + " <- 5; r <- " + longName), "");
  EXPECT_EQ(vm.show("r"), "integer:5");
  // 400 digits exceed a 64-bit integer, which is an error, while the same digits with ".5" form a
  // float and overflow to infinity.
  EXPECT_NE(vm.run("r <- " + std::string(400, '9')).find("integer literal too large"), std::string::npos);
  ASSERT_EQ(vm.run("r <- " + std::string(400, '9') + ".5"), "");
  EXPECT_EQ(vm.show("r"), "float:inf");
  ASSERT_EQ(vm.run("r <- 1e-999"), "");
  EXPECT_EQ(vm.show("r"), "float:0");
  std::string wide = "r <- [";
  for (int i = 0; i < 100000; ++i) wide += std::to_string(i) + ",";
  // The length 100000 plus the last element 99999 gives 199999; the count is beyond 16 bits.
  ASSERT_EQ(vm.run(wide + "]; r = r.len() + r[99999]"), "");
  EXPECT_EQ(vm.show("r"), "integer:199999");
}

TEST(SqVmTest, MemoryLimitTurnsGrowthIntoAnError) {
  const char* growers[] = {
      "a <- 1; local s = \"x\"; while (true) s += s;",
      "a <- 1; local l = []; while (true) l.append([1, 2, 3]);",
      "a <- 1; local t = {}; local i = 0; while (true) { t[i] <- i; i++; }",
  };
  for (const char* script : growers) {
    SqTestVm vm;
    // Raised so that the 8 MiB memory limit is reached before the step limit.
    sq_setsteplimit(vm.v, 1000000000);
    sq_setmemorylimit(vm.v, 8 << 20);
    EXPECT_EQ(vm.run(script), "run: out of memory") << script;
    EXPECT_EQ(vm.show("a"), "integer:1") << script;
  }
}

TEST(SqVmTest, DeeplyNestedDataAndCyclesAreFreed) {
  // Freed without deep recursion, and (under the leak checker) without leaks.
  SqTestVm vm;
  sq_setsteplimit(vm.v, 100000000);
  ASSERT_EQ(vm.run("local a = []; for (local i = 0; i < 300000; i++) a = [a]; a = null;"), "");
  // Unlike the arrays above, this chain stays reachable from the root table, so it is freed when
  // the machine closes.
  ASSERT_EQ(vm.run("chain <- {}; for (local i = 0; i < 100000; i++) chain = {next = chain};"), "");
  ASSERT_EQ(vm.run("t <- {}; t.self <- t; a <- [t]; t.list <- a; function f() {} t.f <- f;"), "");
  // The table and array still refer to each other, so reference counts alone would never reach
  // zero.
  ASSERT_EQ(vm.run("t = null; a = null;"), "");
}

TEST(SqVmTest, ErrorsInsideCallsLeaveTheMachineUsable) {
  SqTestVm vm;
  for (int i = 0; i < 3; ++i) {
    // The error is raised two calls deep, while f still holds a local array, and the loop repeats
    // it to expose leftovers.
    EXPECT_EQ(vm.run("function f(n) { local t = [n]; return g(t); } function g(t) { return t.missing; } f(1)"),
              "run: the index 'missing' does not exist");
    EXPECT_EQ(sq_gettop(vm.v), 0);
  }
  ASSERT_EQ(vm.run("r <- 1 + 1"), "");
  EXPECT_EQ(vm.show("r"), "integer:2");
}
