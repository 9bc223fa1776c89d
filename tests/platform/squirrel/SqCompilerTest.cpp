/*
 * Runs short Squirrel scripts from source text to result and checks what the compiler and the
 * machine make of them. Most tests are tables of Case rows. For a script that should work,
 * runCases reads the global r afterwards as "type:text"; for one that should fail, expectErrors
 * looks for a piece of the message. A fresh machine runs each row, so no slot or constant leaks
 * into the next, except in the last test, where keeping them is the point. Errors from compiling
 * start with the script name and position, those from running with "run: ".
 */
#include <gtest/gtest.h>

#include "SqTestVm.h"

namespace {

// One row of a table. The same second field serves both kinds of table, and the helper that gets
// the table decides how it is read.
struct Case {
  const char* script;
  const char* expected;  // root["r"] as "type:text", or the start of the error
};

// Expects each script to finish without an error and to leave its answer in r. Comparing type and
// text together keeps 3 apart from 3.0: the one is "integer:3", the other "float:3".
void runCases(const Case* cases, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    SqTestVm vm;
    const std::string err = vm.run(cases[i].script);
    // A failed ASSERT leaves this helper, so the remaining rows of the table are skipped while the
    // calling test goes on.
    ASSERT_EQ(err, "") << cases[i].script;
    EXPECT_EQ(vm.show("r"), cases[i].expected) << cases[i].script;
  }
}

// Passes when the expected text occurs anywhere in the error, whether the script failed while
// compiling or while running. A script that works gives an empty error, in which nothing is found,
// so it is reported as a failure.
void expectErrors(const Case* cases, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    SqTestVm vm;
    const std::string err = vm.run(cases[i].script);
    EXPECT_NE(err.find(cases[i].expected), std::string::npos) << cases[i].script << " gave: " << err;
  }
}

// Takes the row count from the array's type, so a table can grow without a number to keep in step.
template <std::size_t N>
void runCases(const Case (&cases)[N]) {
  runCases(cases, N);
}
template <std::size_t N>
void expectErrors(const Case (&cases)[N]) {
  expectErrors(cases, N);
}

}  // namespace

TEST(SqCompilerTest, LiteralsKeepTheirTypeAndValue) {
  // Integers are 64 bits wide: 0x7fffFFFF + 1 does not wrap, while sixteen hex digits are taken as
  // a bit pattern, so all ones read as -1. Negating 0x8000000000000000 gives the same lowest value
  // again. A character in single quotes is an integer, a float beyond the range becomes inf, and
  // in a verbatim string a backslash stays as it is while a doubled quote stands for one. The
  // UTF-8 row must come through byte for byte.
  const Case cases[] = {
      {"r <- 42", "integer:42"},
      {"r <- -42", "integer:-42"},
      {"r <- 0x7fffFFFF + 1", "integer:2147483648"},
      {"r <- 0xFFFFFFFFFFFFFFFF", "integer:-1"},
      {"r <- 9223372036854775807", "integer:9223372036854775807"},
      {"r <- -0x8000000000000000", "integer:-9223372036854775808"},
      {"r <- 'A'", "integer:65"},
      {"r <- '\\n'", "integer:10"},
      {"r <- '\\x41'", "integer:65"},
      {"r <- 1.5", "float:1.5"},
      {"r <- -0.25", "float:-0.25"},
      {"r <- 2e3", "float:2000"},
      {"r <- 1.5E-2", "float:0.015"},
      {"r <- 1e999", "float:inf"},
      {"r <- \"a\\tb\\\\c\\\"d\\x41\"", "string:a\tb\\c\"dA"},
      {"r <- @\"C:\\path \"\"quoted\"\"\n next line\"", "string:C:\\path \"quoted\"\n next line"},
      {"r <- \"\"", "string:"},
      {"r <- \"\xe3\x83\x87\xe3\x83\x95\xe3\x82\xa9\xe3\x83\xab\xe3\x83\x88\"",
       "string:\xe3\x83\x87\xe3\x83\x95\xe3\x82\xa9\xe3\x83\xab\xe3\x83\x88"},
      {"r <- true", "bool:true"},
      {"r <- false", "bool:false"},
      {"r <- typeof null", "string:null"},
  };
  runCases(cases);
}

// The rows are chosen so that a wrong precedence or a wrong grouping gives another number. 10 - 4
// - 3 is 3 from the left and would be 9 from the right.
TEST(SqCompilerTest, OperatorsFollowTheLanguagePrecedence) {
  // Shifts bind looser than +, so 1 << 2 + 1 is 1 << 3 = 8. In 1 | 6 ^ 3 & 5 the & comes first: 3
  // & 5 = 1, 6 ^ 1 = 7, 1 | 7 = 7. && and || answer an operand and not a bool, and they skip the
  // right side once the left decides; the undefined name would otherwise raise an error. An empty
  // string counts as true. >>> shifts in zeros, so -16 >>> 60 leaves the top four bits, 15. On an
  // array, `in` asks for an index: 1 is in [5, 6], 2 is not.
  const Case cases[] = {
      {"r <- 1 + 2 * 3", "integer:7"},
      {"r <- (1 + 2) * 3", "integer:9"},
      {"r <- 10 - 4 - 3", "integer:3"},
      {"r <- 2 * 3 % 4", "integer:2"},
      {"r <- 1 << 2 + 1", "integer:8"},
      {"r <- 5 & 3 | 8", "integer:9"},
      {"r <- 1 | 6 ^ 3 & 5", "integer:7"},
      {"r <- 1 + 2 == 3 && 2 < 1 + 2", "bool:true"},
      {"r <- 1 < 2 == 2 < 3", "bool:true"},
      {"r <- 0 || 2 && 3", "integer:3"},
      {"r <- null || \"d\"", "string:d"},
      {"r <- 0 && undefined_name", "integer:0"},
      {"r <- 1 || undefined_name", "integer:1"},
      {"r <- !0", "bool:true"},
      {"r <- !!\"\"", "bool:true"},
      {"r <- ~5", "integer:-6"},
      {"r <- - -3", "integer:3"},
      {"r <- -(2 * 3)", "integer:-6"},
      {"r <- 7 / 2", "integer:3"},
      {"r <- -7 / 2", "integer:-3"},
      {"r <- 7 % -3", "integer:1"},
      {"r <- 7.0 / 2", "float:3.5"},
      {"r <- 1 + 2.5", "float:3.5"},
      {"r <- -16 >> 2", "integer:-4"},
      {"r <- -16 >>> 60", "integer:15"},
      {"r <- 10 <=> 3", "integer:1"},
      {"r <- \"abc\" < \"abd\"", "bool:true"},
      {"r <- 1 == 1.0", "bool:true"},
      {"r <- 1 != \"1\"", "bool:true"},
      {"r <- 1 ? 2 : 3", "integer:2"},
      {"r <- 0 ? 1 : 0 ? 2 : 3", "integer:3"},
      {"r <- \"a\" + 1 + 2", "string:a12"},
      {"r <- 1 + 2 + \"a\"", "string:3a"},
      {"r <- \"v\" + 1.5 + true + null", "string:v1.5truenull"},
      {"r <- typeof (1 + 1.0)", "string:float"},
      {"local t = {a = 1}; r <- \"a\" in t && !(\"b\" in t)", "bool:true"},
      {"local a = [5, 6]; r <- 1 in a && !(2 in a)", "bool:true"},
  };
  runCases(cases);
}

TEST(SqCompilerTest, ConstructorsBuildNestedArraysAndTables) {
  // Entries may be separated by commas or just by line ends, and a comma after the last one is
  // accepted. In the first row the sum turns to text at "two", so the later numbers are appended:
  // 1two, 3.5, 3, 4. A key given twice keeps the last value and counts once, 2 + 1 = 3, while 1
  // and 1.0 are two different keys. The append row depends on reading from left to right: length
  // 4, top 4, popped 4, then length 3, 15 in all. A negative end in slice counts from the back.
  const Case cases[] = {
      {"t <- { a = 1, b = \"two\", [3] = 3.5, [\"d\"] = [1, [2, 3], {x = 4}], }; "
       "r <- t.a + t.b + t[3] + t.d[1][1] + t.d[2].x",
       "string:1two3.534"},
      {"a <- [1, 2, 3,]; r <- a.len()", "integer:3"},
      {"a <- []; r <- a.len()", "integer:0"},
      {"t <- {}; r <- t.len()", "integer:0"},
      {"t <- {\n  a = 1\n  b = 2\n  [10] = 3\n}; r <- t.a + t.b + t[10] + t.len()", "integer:9"},
      {"a <- [\n 1\n 2\n [3]\n]; r <- a.len() + a[2][0]", "integer:6"},
      {"t <- { function f(x) { return x * 2; } }; r <- t.f(21)", "integer:42"},
      {"t <- { n = 5, function get() { return this.n; } }; r <- t.get()", "integer:5"},
      {"t <- {a = 1}; t.b <- 2; t[\"c\"] <- 3; t.a = 10; r <- t.a + t.b + t.c", "integer:15"},
      {"t <- {a = 1, a = 2}; r <- t.a + t.len()", "integer:3"},
      {"t <- {}; t[1] <- \"int\"; t[1.0] <- \"float\"; r <- t[1] + t[1.0] + t.len()", "string:intfloat2"},
      {"a <- [1, 2]; a.append(3); a.push(4); r <- a.len() + a.top() + a.pop() + a.len()", "integer:15"},
      {"r <- \"abcdef\".slice(2, -1)", "string:cde"},
      {"r <- \"abc\"[1]", "integer:98"},
      {"r <- \"12\".tointeger() + \"0x10\".tointeger() + 2.9.tointeger()", "integer:30"},
      {"r <- 3.tofloat()", "float:3"},
      {"r <- 65.tochar() + 1.5.tostring()", "string:A1.5"},
  };
  runCases(cases);
}

// Several rows fold the order of execution into the result, as r * 10 + i does: 12345 comes out
// only if the loop body ran five times in the right order.
TEST(SqCompilerTest, StatementsAndFunctionsRunAsWritten) {
  // The loop with continue and break adds 0, 1, 2, 4 and 5, skips 3 and stops before 6, which
  // makes 12. x++ + ++x with x = 5 is 5 + 7. In the t.n row the value climbs 1, 2, 3, 6, and r
  // gets the 6 from before the last decrement. The n row goes 1, 2, 3, 9, 8, 4, 1. A slot added to
  // a table during foreach is still visited here, so 1 + 2 + 3 + 4 = 10. Iterating a string gives
  // character codes: 65 * 1000 + 66.
  const Case cases[] = {
      {"local x = 1; { local x = 2; } r <- x", "integer:1"},
      {"local a = 1, b, c = 3; r <- a + c + (b == null ? 10 : 0)", "integer:14"},
      {"const K = 7; r <- K * 2", "integer:14"},
      {"const N = -2.5; const S = \"s\"; r <- S + N", "string:s-2.5"},
      {"enum E { A, B = 5, C, D = \"d\" } r <- E.A + E.B + E.C + E.D", "string:6d"},
      {"function f(a, b) { return a * b; } r <- f(6, 7)", "integer:42"},
      {"function fact(n) { return n <= 1 ? 1 : n * fact(n - 1); } r <- fact(20)", "integer:2432902008176640000"},
      {"local function sq(x) { return x * x; } r <- sq(9)", "integer:81"},
      {"local f = function(x) { return x + 1; }; r <- f(1)", "integer:2"},
      {"function nothing() {} r <- nothing()", "null:null"},
      {"local x = 5; if (x > 3) r <- \"big\"; else r <- \"small\"", "string:big"},
      {"local x = 1; if (x > 3) r <- 1; else if (x > 0) r <- 2; else r <- 3", "integer:2"},
      {"r <- 0; for (local i = 0; i < 10; i++) { if (i == 3) continue; if (i == 6) break; r += i; }", "integer:12"},
      {"r <- 0; for (local i = 0, j = 10; i < j; i++, j--) r++", "integer:5"},
      {"r <- 0; local i = 0; while (i < 5) { i += 1; r = r * 10 + i; }", "integer:12345"},
      {"r <- 0; do { r++; } while (r < 3)", "integer:3"},
      {"r <- 0; do r += 10; while (false)", "integer:10"},
      {"r <- \"\"; foreach (k, v in {a = 1, b = 2, c = 3}) r += k + v", "string:a1b2c3"},
      {"r <- 0; foreach (i, v in [10, 20, 30]) r += i * v", "integer:80"},
      {"r <- 0; foreach (c in \"AB\") r = r * 1000 + c", "integer:65066"},
      {"r <- 0; foreach (v in [1, 2, 3, 4]) { if (v == 2) continue; if (v == 4) break; r += v; }", "integer:4"},
      {"t <- {a = 1, b = 2, c = 3}; r <- 0; foreach (k, v in t) { if (k == \"b\") t.d <- 4; r += v; }", "integer:10"},
      {"local x = 5; r <- x++ + ++x", "integer:12"},
      {"t <- {n = 1}; t.n++; ++t.n; t[\"n\"] += 3; r <- t.n--", "integer:6"},
      {"n <- 1; n++; ++n; n *= 3; n -= 1; n /= 2; n %= 3; r <- n", "integer:1"},
      {"r <- 1.5; r += 1; r++", "float:3.5"},
      {"this.x <- 2; ::y <- 3; r <- x + ::y + this.y", "integer:8"},
      {"rows <- []; for (local i = 0; i < 4; i++) rows.append({id = i, name = \"n\" + i}); r <- rows[3].name",
       "string:n3"},
      {"r <- 1; return; r = 2", "integer:1"},
  };
  runCases(cases);
}

TEST(SqCompilerTest, CommentsAndStatementEndsAreAccepted) {
  // The last row reaches the compiler as "r <- 5" alone, since a plain char pointer ends at the
  // first zero byte.
  const Case cases[] = {
      {"// line\nr <- 1 // after\n", "integer:1"},
      {"# hash comment\nr <- 2", "integer:2"},
      {"/* block\n comment */ r <- /* inside */ 3", "integer:3"},
      {"r <- 1\nr = r + 1\n", "integer:2"},
      {";;r <- 4;;", "integer:4"},
      {"r <- 5\0r <- 6", "integer:5"},
  };
  runCases(cases);
  // Runs the same text again with its length stated, so that the zero byte and what follows it
  // really get to the compiler. It must still stop there and leave 5 in r.
  SqTestVm vm;
  const char text[] = "r <- 5\0r <- 6";
  // sizeof counts the zero that closes the literal as well; taking one off leaves the 13 bytes of
  // the script.
  ASSERT_EQ(vm.run(std::string_view(text, sizeof text - 1)), "");
  EXPECT_EQ(vm.show("r"), "integer:5");
}

TEST(SqCompilerTest, CompileErrorsNameLineAndCause) {
  const Case cases[] = {
      {"x <- ;", "test:1:6: expression expected"},
      {"r <- 1 +", "expression expected before the end of the text"},
      {"r <- \"abc", "unfinished string"},
      {"r <- \"abc\nd\"", "newline in a constant"},
      {"r <- @\"abc", "unfinished verbatim string"},
      {"r <- 99999999999999999999", "integer literal too large"},
      {"r <- 0x11112222333344445", "too many digits for a hex number"},
      {"r <- 0x", "hex digits expected"},
      {"r <- 12abc", "malformed number"},
      {"r <- \"\\q\"", "unknown escape sequence"},
      {"r <- 'ab'", "too many characters"},
      {"r <- ''", "empty char constant"},
      {"/* open", "missing */"},
      {"r <- $", "unexpected character"},
      {"class A {}", "'class' is not supported"},
      {"local x; x <- 1", "'<-' cannot create a local variable"},
      {"1 = 2", "cannot assign"},
      {"break;", "'break' outside a loop"},
      {"continue", "'continue' outside a loop"},
      {"r <- 1 r <- 2", "end of statement expected"},
      {"r <- [1, 2", "expected ]"},
      {"r <- {a = 1", "expected }"},
      {"r <- {a 1}", "expected ="},
      {"enum E { A } r <- E.B", "the enum has no member 'B'"},
      {"enum E { A } r <- E", "expected . after the name of an enum"},
      {"const C = x;", "a constant needs"},
      {"function f(a,) {}", "expected an identifier"},
      {"if (1 {}", "expected )"},
      {"\n\n  r <- +", "test:3:8"},
  };
  expectErrors(cases);
}

// An error stops a script but undoes nothing. Each row therefore makes a first, and that slot must
// still hold 1 after the failure.
TEST(SqCompilerTest, RunTimeErrorsKeepTheSlotsMadeBefore) {
  // Plain = needs a slot that exists, while <- makes one, hence the error for x = 5. Integer
  // division and remainder by zero are errors. In the last row append is taken out of its array
  // and called on its own, so `this` is no longer an array and the call is refused.
  const Case cases[] = {
      {"a <- 1; r <- undefined_name", "the index 'undefined_name' does not exist"},
      {"a <- 1; x = 5", "the index 'x' does not exist"},
      {"a <- 1; r <- [1, 2][5]", "the index '5' does not exist"},
      {"a <- 1; r <- {}.missing", "the index 'missing' does not exist"},
      {"a <- 1; r <- 5 / 0", "division by zero"},
      {"a <- 1; r <- 5 % 0", "modulo by zero"},
      {"a <- 1; r <- \"a\" < 1", "comparison between 'string' and 'integer'"},
      {"a <- 1; r <- {} - 1", "operator - between 'table' and 'integer'"},
      {"a <- 1; r <- 1.5 & 1", "operator & between 'float' and 'integer'"},
      {"a <- 1; r <- 5()", "attempt to call a value of type 'integer'"},
      {"a <- 1; function f(x) {} f()", "wrong number of parameters"},
      {"a <- 1; foreach (v in 5) {}", "cannot iterate"},
      {"a <- 1; local n = null; n++", "operator ++ or --"},
      {"a <- 1; r <- -\"s\"", "negation"},
      {"a <- 1; t <- {}; t[null] <- 1", "null cannot be used as index"},
      {"a <- 1; r <- \"x\".tointeger()", "cannot convert"},
      {"a <- 1; [].pop()", "pop() needs an array"},
      {"a <- 1; local f = [].append; f(1)", "append() of a value that is no array"},
  };
  for (const Case& c : cases) {
    SqTestVm vm;
    const std::string err = vm.run(c.script);
    // The prefix proves that the script compiled and failed while running; a compile error would
    // start with the script name, and a would not exist.
    EXPECT_EQ(err.rfind("run: ", 0), 0u) << c.script << " gave: " << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.script << " gave: " << err;
    EXPECT_EQ(vm.show("a"), "integer:1") << c.script;
  }
}

// What the language itself answers for each snippet: the constant tables of the game's data
// are written against it.
TEST(SqCompilerTest, SnippetsMeanWhatTheLanguageMeans) {
  // In the second enum, B takes 0 and D takes 1, whatever the given values are, so 0 * 10 + 1 = 1.
  // A member named twice uses up two numbers and keeps the later: 1 * 10 + 2 = 12. 16777216 is 2
  // to the 24th, where a 32-bit float can no longer hold the next integer, so adding 1 changes
  // nothing; floats print with six significant digits. \x takes at most two digits, so \x414 is A
  // and then 4. The emoji row is split in two because C++ would read the A as part of the hex
  // escape.
  const Case cases[] = {
      // Enums: only members without a value take the counter, and only they advance it.
      {"enum F { A, B = 5, C } r <- F.C", "integer:1"},
      {"enum F { A = 10, B, C = -3, D } r <- F.B * 10 + F.D", "integer:1"},
      {"enum F { A = 1.5, B, C = \"s\", D } r <- F.A + F.B + F.C + F.D", "string:1.5s1"},
      {"enum F { A = true, B } r <- F.A == true && F.B == 0", "bool:true"},
      {"enum F { A, A, B } r <- F.A * 10 + F.B", "integer:12"},
      {"enum F { A = -0x10 } r <- F.A", "integer:-16"},
      // Constants: scalars of every kind, replaced where they are named.
      {"const T = true; const F = false; r <- T && !F", "bool:true"},
      {"const K = -9223372036854775807; r <- K - 1", "integer:-9223372036854775808"},
      {"const X = 0.5; r <- typeof X", "string:float"},
      {"const O = 017; r <- O", "integer:15"},
      // Integer literals: octal after a leading 0, decimal for 08 and 09.
      {"r <- 010", "integer:8"},
      {"r <- 0", "integer:0"},
      {"r <- 08", "integer:8"},
      {"r <- 0777 + 00", "integer:511"},
      {"r <- 1.", "float:1"},
      {"r <- 1.e2", "float:100"},
      // Integer arithmetic: 64 bits that wrap, division toward zero, remainder of the dividend's sign.
      {"r <- 9223372036854775807 + 1", "integer:-9223372036854775808"},
      {"r <- -9223372036854775807 - 2", "integer:9223372036854775807"},
      {"r <- 4611686018427387904 * 2", "integer:-9223372036854775808"},
      {"r <- -7 / -2", "integer:3"},
      {"r <- 7 / -2", "integer:-3"},
      {"r <- -7 % 3", "integer:-1"},
      {"r <- -7 % -3", "integer:-1"},
      {"r <- 7 % 7", "integer:0"},
      {"r <- 1 / 3 * 3", "integer:0"},
      // Float arithmetic: 32-bit floats; a float operand makes the result a float.
      {"r <- 7 / 2.0", "float:3.5"},
      {"r <- -7.5 % 2", "float:-1.5"},
      {"r <- 5.5 % -2", "float:1.5"},
      {"r <- 1 / 0.0", "float:inf"},
      {"r <- -1 / 0.0", "float:-inf"},
      {"r <- 16777216.0 + 1", "float:1.67772e+07"},
      {"r <- 0.1 + 0.2", "float:0.3"},
      {"r <- 100000.0", "float:100000"},
      {"r <- 1000000.0", "float:1e+06"},
      {"r <- 0.0001", "float:0.0001"},
      {"r <- 0.00001", "float:1e-05"},
      {"r <- \"\" + 2.0 / 3", "string:0.666667"},
      {"r <- (7.9).tointeger() + (-7.9).tointeger()", "integer:0"},
      {"r <- 3 == 3.0 && 2 < 2.5", "bool:true"},
      // String escapes.
      {"r <- \"\\x41\\x4a\\x7\"", "string:AJ\x07"},
      {"r <- \"\\x414\"", "string:A4"},
      {"r <- \"\\u00e9\\u3042\"", "string:\xc3\xa9\xe3\x81\x82"},
      {"r <- \"\\U0001F600\\u41\"", "string:\xf0\x9f\x98\x80" "A"},
      {"r <- \"a\\0b\".len()", "integer:3"},
      {"r <- \"\\a\\b\\f\\v\\r\".len()", "integer:5"},
      {"r <- '\\''", "integer:39"},
      {"r <- @\"a\\nb\".len()", "integer:4"},
      // Table slots: <- makes a slot, = only changes one; integer and float keys differ.
      {"t <- {}; t.a <- 1; t.a <- 2; r <- t.a + t.len()", "integer:3"},
      {"t <- {[1] = \"i\", [1.0] = \"f\", [\"1\"] = \"s\"}; r <- t[1] + t[1.0] + t[\"1\"] + t.len()",
       "string:ifs3"},
      {"t <- {a = 1}; r <- (\"a\" in t) && !(\"A\" in t)", "bool:true"},
      {"t <- {[true] = 1}; r <- t[true]", "integer:1"},
  };
  runCases(cases);
  // A leading 0 followed by 1 starts an octal number, so the 9 in 019 is an error although 08
  // alone is read as decimal. The row with t.a = 1 compiles and fails only when run; expectErrors
  // accepts both kinds.
  const Case errors[] = {
      {"r <- 019", "invalid octal number"},
      {"r <- \"\\u\"", "hexadecimal digits expected after \\u"},
      {"r <- \"\\xg\"", "hexadecimal digits expected after \\x"},
      {"t <- {}; t.a = 1", "the index 'a' does not exist"},
      {"const C = -true;", "a number is expected after -"},
      {"enum E { A = x }", "a constant needs"},
  };
  expectErrors(errors);
}

TEST(SqCompilerTest, ConstantsOutliveOneCompile) {
  // One machine serves all the runs here, because constants and enums are kept by the machine and
  // not by the script that declares them.
  SqTestVm vm;
  ASSERT_EQ(vm.run("const LIMIT = 3; enum Kind { Slime = 1 }"), "");
  // Neither name is declared in this text; both come from the run before, 3 + 1 = 4.
  ASSERT_EQ(vm.run("r <- LIMIT + Kind.Slime"), "");
  EXPECT_EQ(vm.show("r"), "integer:4");
  // Declaring a constant again replaces its value without an error, and the code after it in the
  // same text already gets 10.
  ASSERT_EQ(vm.run("const LIMIT = 10; r <- LIMIT"), "");
  EXPECT_EQ(vm.show("r"), "integer:10");
}
