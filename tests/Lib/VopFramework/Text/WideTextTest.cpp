/*
 * Checks that Char2WChar and WChar2Char convert between UTF-8 and wide text, and that malformed or
 * null input leaves an empty string. The locale is set to "C" first, so a conversion that leaned
 * on it would fail on the non-ASCII cases.
 */
#include "Text/WideText.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(WideText, NarrowToWideIsUtf8WhateverTheProcessLocale) {
  std::setlocale(LC_ALL, "C");
  std::wstring out = L"stale";
  EXPECT_EQ(Vop::Char2WChar(out, "abc"), L"abc");
  EXPECT_EQ(Vop::Char2WChar(out, "\xC3\xA9\xE3\x81\x82"), L"\u00E9\u3042");
  EXPECT_EQ(Vop::Char2WChar(out, "a\xFFz"), L"");
  EXPECT_EQ(Vop::Char2WChar(out, "\xE3\x81"), L"");
  EXPECT_EQ(Vop::Char2WChar(out, "\xF4\x90\x80\x80"), L"");  // above U+10FFFF
  EXPECT_EQ(Vop::Char2WChar(out, "\xED\xA0\x80"), L"");      // a surrogate
  // Filled again so that the null case has old text to clear.
  out = L"stale";
  EXPECT_EQ(Vop::Char2WChar(out, nullptr), L"");
}

TEST(WideText, WideToNarrowGivesFullUtf8) {
  std::setlocale(LC_ALL, "C");
  std::string out = "stale";
  EXPECT_EQ(Vop::WChar2Char(out, L"a\u00E9\U0001F600"), "a\xC3\xA9\xF0\x9F\x98\x80");
  const wchar_t bad[] = {L'a', static_cast<wchar_t>(0x110000), 0};
  EXPECT_EQ(Vop::WChar2Char(out, bad), "");
  const wchar_t surrogate[] = {static_cast<wchar_t>(0xD800), 0};
  EXPECT_EQ(Vop::WChar2Char(out, surrogate), "");
  out = "stale";
  EXPECT_EQ(Vop::WChar2Char(out, nullptr), "");
}

}  // namespace
