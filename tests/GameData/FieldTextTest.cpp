#include "GameData/FieldText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "GameData/ProfileData.h"

namespace {

TEST(FieldText, ReadsUpToTheNulOrTheEndOfTheField) {
  struct Case {
    const char* what;
    std::string bytes;  // the field's contents, at most 8 bytes
    std::string expected;
  };
  const Case cases[] = {
      {"empty", std::string(8, '\0'), ""},
      {"short", std::string("abc\0\0\0\0\0", 8), "abc"},
      {"stops at the first nul", std::string("ab\0cd\0\0\0", 8), "ab"},
      {"fills the field without nul", "abcdefgh", "abcdefgh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The field is followed by more text, as the next field of a record would be.
    struct {
      char field[8];
      char next[8];
    } record;
    std::memcpy(record.field, c.bytes.data(), 8);
    std::memcpy(record.next, "XXXXXXX", 8);
    EXPECT_EQ(FieldText::Length(record.field), c.expected.size());
    EXPECT_EQ(std::string(FieldText::View(record.field)), c.expected);
  }
}

TEST(FieldText, ReadsSignedAndUnsignedByteFields) {
  PROFILE_ENTRY entry{};
  std::memset(entry.pname_c8, 'n', sizeof entry.pname_c8);
  entry.playtime = 0x41414141;  // text right behind the name must not be taken for it
  EXPECT_EQ(FieldText::View(entry.pname_c8), std::string(52, 'n'));

  uint8_t name[28] = {'m', 'o', 'n'};
  EXPECT_EQ(FieldText::View(name), "mon");
}

}  // namespace
