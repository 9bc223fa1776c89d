#include <gtest/gtest.h>

#include "CondFuncFixture.h"

namespace {

class HighCondTest : public CondFuncTest {};

TEST_F(HighCondTest, FillsEntries352To511EachWithAFunctionOfItsOwn) {
  const BtlAIActFuncTable t = filled(BtlAIFunc_FillHigh);
  const std::vector<int> entries = entriesOf(t);
  ASSERT_EQ(entries.size(), 160u);
  EXPECT_EQ(entries.front(), 352);
  EXPECT_EQ(entries.back(), 511);
  EXPECT_EQ(distinctFunctions(t), 160u);
}

}  // namespace
