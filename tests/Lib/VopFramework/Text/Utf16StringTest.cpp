/*
 * Checks the UTF-16 string helpers: length, comparison, copying, conversion to and from UTF-8 and
 * wide strings, and formatted printing. Destination buffers are often filled with '#' first, so
 * that a unit still holding it shows where writing stopped. The functions differ in whether a
 * count includes the terminator, and the tests pin that down for each form they use.
 */
#include "Text/Utf16String.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace S = Corvane::Utility::String;

// Casts a plain literal to the signed char pointer that one overload of toUtf16 takes.
const signed char* sc(const char* s) { return reinterpret_cast<const signed char*>(s); }

TEST(Utf16String, LengthAndCompareCountsUnitsPastTheEnd) {
  EXPECT_EQ(S::su16len(u""), 0u);
  EXPECT_EQ(S::su16len(u"abc"), 3u);
  const char16_t a[] = {u'a', u'b', 0, u'x'};
  const char16_t b[] = {u'a', u'b', 0, u'y'};
  EXPECT_EQ(S::su16cmp(a, b, 3), 0);
  // The count alone ends the comparison: with 4 it goes on past the zero and finds x below y.
  EXPECT_EQ(S::su16cmp(a, b, 4), -1);
  EXPECT_EQ(S::su16cmp(b, a, 4), 1);
  const char16_t hi[] = {0xFFFF};
  const char16_t lo[] = {0x0001};
  EXPECT_EQ(S::su16cmp(hi, lo, 1), 1);  // unsigned units
}

TEST(Utf16String, CopyFormsHonourTheirCounts) {
  char16_t d[8];
  std::fill(std::begin(d), std::end(d), u'#');
  // A count in front of the source leaves out the terminator: two units go to d[0] and d[1], the
  // zero to d[2], and d[3] is untouched.
  S::su16cpy(d, 2, u"abc");
  EXPECT_EQ(std::u16string(d), u"ab");
  EXPECT_EQ(d[3], u'#');

  std::fill(std::begin(d), std::end(d), u'#');
  S::su16cpy(d, 5, u"ab");
  EXPECT_EQ(std::u16string(d), u"ab");
  EXPECT_EQ(d[3], u'#');

  const char16_t withNul[] = {u'a', 0, u'c'};
  // With the count last, the embedded zero is copied like any other unit and a terminator follows
  // after the third.
  S::su16cpy(d, withNul, 3);
  EXPECT_EQ(d[2], u'c');
  EXPECT_EQ(d[3], 0);

  // Both limits apply and the smaller wins: 2 of 3 units here, 3 with room for 5 below.
  S::su16cpy(d, 2, u"abcd", 3);
  EXPECT_EQ(std::u16string(d), u"ab");
  S::su16cpy(d, 5, u"abcd", 3);
  EXPECT_EQ(std::u16string(d), u"abc");

  S::su16cpy(d, u"xy");
  S::su16cat(d, u"z");
  EXPECT_EQ(std::u16string(d), u"xyz");
}

TEST(Utf16String, Char8CopyCutsToTheDestination) {
  char d[4] = {'#', '#', '#', '#'};
  // Here the size is that of the whole buffer, terminator included, so 4 bytes hold three
  // characters.
  S::char8cpy(d, sizeof d, "abcdef", 6);
  EXPECT_STREQ(d, "abc");
  S::char8cpy(d, sizeof d, "abcdef", 1);
  EXPECT_STREQ(d, "a");
  EXPECT_EQ(S::char8len("hello"), 5u);
}

TEST(Utf16String, ConversionsRoundTrip) {
  const std::string utf8 = "A\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80";  // A é あ 😀
  const std::u16string utf16 = u"A\u00E9\u3042\U0001F600";
  EXPECT_EQ(S::toUtf16(sc(utf8.c_str())), utf16);
  EXPECT_EQ(S::toUtf16(utf8), utf16);
  EXPECT_EQ(S::toUtf8(utf16.c_str()), utf8);
  EXPECT_EQ(S::toUtf8(utf16), utf8);
  EXPECT_EQ(S::toWstring(utf16), L"A\u00E9\u3042\U0001F600");
  EXPECT_EQ(S::toU16string(std::wstring(L"A\u00E9\u3042\U0001F600")), utf16);
  // One wide character above U+FFFF becomes two UTF-16 units, so the lengths of the two forms can
  // differ.
  EXPECT_EQ(S::toU16string(L"\U0001F600").size(), 2u);
}

TEST(Utf16String, LengthFormsReadNoFurtherThanTheirLength) {
  const char bytes[] = {'a', 'b', 'c'};  // no terminator
  EXPECT_EQ(S::toUtf16(reinterpret_cast<const signed char*>(bytes), 2), u"ab");
  const char16_t units[] = {u'x', u'y'};
  EXPECT_EQ(S::toUtf8(units, 1), "x");
}

TEST(Utf16String, MalformedInputFailsTheWholeConversion) {
  const char* badUtf8[] = {
      "\xC3",              // cut sequence
      "a\x80z",            // stray continuation byte
      "\xC0\xAF",          // overlong
      "\xED\xA0\x80",      // encoded surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xE3\x41\x42",      // continuation byte missing
  };
  for (const char* s : badUtf8) EXPECT_TRUE(S::toUtf16(std::string(s)).empty()) << s;

  const char16_t loneHigh[] = {u'a', 0xD800, 0};
  const char16_t loneLow[] = {0xDC00, u'a', 0};
  EXPECT_TRUE(S::toUtf8(loneHigh).empty());
  EXPECT_TRUE(S::toUtf8(loneLow).empty());

  std::wstring w = L"stale";
  // A failed conversion returns false and also clears the output, so the old text cannot be taken
  // for a result.
  EXPECT_FALSE(S::toWstring(w, loneHigh));
  EXPECT_TRUE(w.empty());
  EXPECT_TRUE(S::toWstring(loneLow).empty());

  std::u16string u = u"stale";
  const wchar_t badWide[] = {L'a', static_cast<wchar_t>(0x110000), 0};
  EXPECT_FALSE(S::toU16string(u, badWide));
  EXPECT_TRUE(u.empty());
  const wchar_t surrogate[] = {static_cast<wchar_t>(0xDFFF), 0};
  EXPECT_TRUE(S::toU16string(surrogate).empty());
  EXPECT_TRUE(S::toUtf16(static_cast<const signed char*>(nullptr)).empty());
}

TEST(Utf16String, PrintfWithUtf16FormatNeedsRoomForTheTerminator) {
  char16_t d[8];
  std::fill(std::begin(d), std::end(d), u'#');
  // Five digits need a sixth unit for the terminator. With room for 5 the call returns 0 and
  // leaves the buffer as it was.
  EXPECT_EQ(S::Impl::su16printf(d, 5, u"%d", 12345), 0);
  EXPECT_EQ(d[0], u'#');
  EXPECT_EQ(S::Impl::su16printf(d, 6, u"%d", 12345), 5);
  EXPECT_EQ(std::u16string(d), u"12345");
  EXPECT_EQ(S::Impl::su16printf(d, 8, u"%ls-%d", L"\u3042", 7), 3);
  EXPECT_EQ(std::u16string(d), u"\u3042-7");
}

TEST(Utf16String, PrintfWithWideFormatWritesNoTerminator) {
  char16_t d[8];
  std::fill(std::begin(d), std::end(d), u'#');
  EXPECT_EQ(S::Impl::su16printf(d, 4, L"%d", 12345), 0);
  // The wide form needs room for the digits alone, so 5 is enough where the UTF-16 form asks for
  // 6. The caller has to use the returned count to find the end.
  EXPECT_EQ(S::Impl::su16printf(d, 5, L"%d", 12345), 5);
  EXPECT_EQ(std::u16string(d, 5), u"12345");
  EXPECT_EQ(d[5], u'#');
  // An empty result also returns 0, the same value as too little room.
  EXPECT_EQ(S::Impl::su16printf(d, 8, L"%s", ""), 0);
}

TEST(Utf16String, PrintfCountsUnitsSoPairsAreNeverCut) {
  const wint_t smile = 0x1F600;
  char16_t d[8] = {};
  // The face takes two units and the terminator a third, so room for 2 is refused instead of
  // storing half a pair.
  EXPECT_EQ(S::Impl::su16printf(d, 2, u"%lc", smile), 0);
  EXPECT_EQ(S::Impl::su16printf(d, 3, u"%lc", smile), 2);
  EXPECT_EQ(std::u16string(d), u"\U0001F600");
  EXPECT_EQ(S::Impl::su16printf(d, 1, L"%lc", smile), 0);
  EXPECT_EQ(S::Impl::su16printf(d, 2, L"%lc", smile), 2);
}

TEST(Utf16String, PrintfIntoStringCutsAt255Characters) {
  std::u16string out;
  EXPECT_EQ(S::Impl::su16printf(out, L"%d/%ls", 3, L"ab"), 4);
  EXPECT_EQ(out, u"3/ab");
  const std::wstring longText(300, L'z');
  EXPECT_EQ(S::Impl::su16printf(out, L"%ls", longText.c_str()), 255);
}

}  // namespace
