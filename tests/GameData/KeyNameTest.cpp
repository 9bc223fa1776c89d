/*
 * Checks the text made for key names and levels, mainly at the edges: levels below one, keys
 * without a name and elements that are all unset. Each call writes into one reused buffer, which
 * is then read up to its nul.
 */
#include "GameData/KeyName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccessFixture.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameKey.h"

namespace {

class KeyNameTest : public AccessTest {
 protected:
  std::u16string text() const { return std::u16string(m_out.data()); }
  // Filled with '#' and holding no nul, so text() may be called only after a call that ends its
  // text.
  std::vector<char16_t> m_out = std::vector<char16_t>(Key::kKeyTextUnits, u'#');
};

TEST_F(KeyNameTest, LevelTextIsPaddedAndEmptyBelowOne) {
  Key::MakeLevelString(m_out.data(), 0, 3);
  EXPECT_EQ(text(), u"");
  Key::MakeLevelNum(m_out.data(), -4, 2);
  EXPECT_EQ(text(), u"");
  Key::MakeLevelString(m_out.data(), 12, 3);
  // The last argument counts leading spaces, not total width: 3 puts three before 12.
  EXPECT_EQ(text().substr(0, 3), u"   ");
  Key::MakeLevelNum(m_out.data(), 100, 1);
  EXPECT_EQ(text().substr(0, 1), u" ");
  KEY_INFO scenario;
  SynGame_SetupKeyInfo(&scenario, Key::kScenario, 0);
  Key::MakeKeyLevelString(m_out.data(), &scenario, 2);
  EXPECT_EQ(text(), u"") << "a scenario key has no level";
}

TEST_F(KeyNameTest, KeysThatDoNotExistHaveNoName) {
  Key::MakeKeyName(static_cast<const KEY_INFO*>(nullptr), m_out.data(), true);
  EXPECT_EQ(text(), u"");
  Key::MakeKeyName(777u, m_out.data(), true);
  EXPECT_EQ(text(), u"");
  KEY_INFO other;
  SynGame_SetupKeyInfo(&other, 6, 0);
  Key::MakeKeyName(&other, m_out.data(), false);
  EXPECT_EQ(text(), u"");
  Key::MakeClearedIconString(m_out.data(), &other);
  EXPECT_EQ(text(), u"") << "not cleared";
  // A null output buffer must be accepted; there is nothing to compare afterwards.
  Key::MakeKeyName(&other, nullptr, true);
}

TEST_F(KeyNameTest, ElementsEndWithTheAskedSpace) {
  Key::MakeCustomKeyNameByElement(-1, -1, -1, -1, true, -1, m_out.data());
  ASSERT_FALSE(text().empty());
  EXPECT_EQ(text().back(), u' ');
  EXPECT_FALSE(Key::isFieldKeyUse());
}

}  // namespace
