#include "romgen/ServiceSeedWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using W = romgen::ServiceSeedWriter;

TEST(ServiceSeedWriterTest, TextsAreQuotedNumbersBareRowsEndInANewline) {
  EXPECT_EQ(W::csv({}), "");
  EXPECT_EQ(W::csv({{W::text("pro"), W::number(1), W::number(-30)}, {W::text(""), W::number(0)}}),
            "\"pro\",1,-30\n\"\",0\n");
}

TEST(ServiceSeedWriterTest, RefusesWhatTheReaderCannotCarry) {
  const char* texts[] = {"a\"b", "a,b", "a\nb", "a\tb"};
  for (const char* t : texts) EXPECT_THROW(W::csv({{W::text(t)}}), std::invalid_argument) << t;
  EXPECT_THROW(W::csv({{W::number(1)}, {}}), std::invalid_argument) << "an empty row";
  EXPECT_NO_THROW(W::csv({{W::text("caf\xc3\xa9 - ok!")}})) << "UTF-8 and punctuation pass";
}

}  // namespace
