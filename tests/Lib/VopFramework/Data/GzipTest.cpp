/*
 * Tests a gzip reader that learns the size of its output from the last four bytes of the input,
 * then inflates into its own buffer or into one from the caller. SetGzipData has to come first,
 * since InfSize and Inflate depend on it; after inflation the input can be let go. Good input
 * comes from the romgen writer, and most broken cases are made by changing its bytes.
 */
#include "Data/Gzip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "Data/Xbb.h"
#include "romgen/GzipWriter.h"
#include "romgen/XbbWriter.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Overwrites the last four bytes, where gzip keeps the unpacked length with the lowest byte first:
// 300 becomes 2C 01 00 00. b must hold at least four bytes, or the index wraps round.
void setTrailer(Bytes& b, unsigned int length) {
  for (int i = 0; i < 4; ++i) b[b.size() - 4 + i] = static_cast<unsigned char>(length >> (8 * i));
}

// Takes the text by its size and not up to a terminator, so gz must have been inflated before.
std::string inflated(const Vop::Gzip& gz) {
  return std::string(static_cast<const char*>(gz.InfData()), static_cast<std::size_t>(gz.InfSize()));
}

const std::string kText = "Slimes gather where the river bends; the third slime is always late. ";

TEST(Gzip, InflatesIntoItsOwnBufferOrTheCallers) {
  std::string body;
  for (int i = 0; i < 200; ++i) body += kText;
  const Bytes gz = romgen::writeGzip(text(body));

  Vop::Gzip own;
  // The reader keeps the caller's pointer and makes no copy, so the compressed bytes must stay
  // alive until Inflate is done.
  own.SetGzipData(gz.data(), gz.size());
  EXPECT_EQ(own.GzipData(), gz.data());
  EXPECT_EQ(own.GzipSize(), gz.size());
  ASSERT_EQ(own.InfSize(), static_cast<int>(body.size()));
  ASSERT_TRUE(own.Inflate(nullptr, 0));
  EXPECT_EQ(inflated(own), body);
  // Only the input is let go. The size and the inflated text stay, so the compressed bytes are no
  // longer needed from here on.
  own.ReleaseGzipData();
  EXPECT_EQ(own.GzipData(), nullptr);
  EXPECT_EQ(own.InfSize(), static_cast<int>(body.size()));
  EXPECT_EQ(inflated(own), body);

  std::vector<char> room(body.size());
  Vop::Gzip into;
  into.SetGzipData(gz.data(), gz.size());
  ASSERT_TRUE(into.Inflate(room.data(), room.size()));
  // With room from the caller, InfData points into that room, which must then live as long as the
  // result is read.
  EXPECT_EQ(into.InfData(), room.data());
  EXPECT_EQ(std::string(room.begin(), room.end()), body);
}

TEST(Gzip, EmptyTextInflatesToNothing) {
  const Bytes gz = romgen::writeGzip(Bytes());
  Vop::Gzip g;
  g.SetGzipData(gz.data(), gz.size());
  EXPECT_EQ(g.InfSize(), 0);
  // An output of no bytes is a success, so a size of 0 must not be taken for a failure.
  EXPECT_TRUE(g.Inflate(nullptr, 0));
}

TEST(Gzip, RefusesBrokenOrLyingInput) {
  const Bytes body = text(kText + kText);
  const Bytes good = romgen::writeGzip(body);
  const unsigned int n = static_cast<unsigned int>(body.size());

  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  // Changes a copy, so each case starts from the good bytes and differs in its trailer only.
  auto withTrailer = [&](unsigned int length) {
    Bytes b = good;
    setTrailer(b, length);
    return b;
  };
  cases.push_back({"trailer one short: no room", withTrailer(n - 1)});
  cases.push_back({"trailer one long: zlib's length check", withTrailer(n + 1)});
  // Read as a signed 32-bit number, this length is -1.
  cases.push_back({"trailer negative", withTrailer(0xFFFFFFFFu)});
  cases.push_back({"trailer beyond the cap", withTrailer(0x7FFFFFFFu)});
  // Deflate packs at best a little over 1000 to 1, so a length of 2000 times the input cannot be
  // true and can be refused before any memory is taken for it.
  cases.push_back({"trailer beyond what the input can hold", withTrailer(static_cast<unsigned int>(good.size()) * 2000)});
  Bytes corrupt = good;
  // A bare gzip header is 10 bytes long, so bytes 12 and 13 lie past it.
  corrupt[12] ^= 0xFF;
  corrupt[13] ^= 0xFF;
  cases.push_back({"corrupt data", corrupt});
  // The cut also moves the place where the length is read, so it now comes from bytes that were
  // never a trailer.
  cases.push_back({"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))});
  cases.push_back({"fewer than four bytes", Bytes(good.begin(), good.begin() + 3)});
  Bytes zlibOnly(compressBound(n));
  uLongf zlibSize = zlibOnly.size();
  ASSERT_EQ(compress(zlibOnly.data(), &zlibSize, body.data(), n), Z_OK);
  zlibOnly.resize(zlibSize);
  cases.push_back({"zlib data without the gzip wrapper", zlibOnly});
  Bytes zlibSized = zlibOnly;  // and with a length that a gzip trailer would hold
  // The last four bytes now give the right length, which leaves the missing gzip header as the
  // reason to refuse.
  for (int i = 0; i < 4; ++i) zlibSized.push_back(static_cast<unsigned char>(n >> (8 * i)));
  cases.push_back({"zlib data with a gzip trailer's length", zlibSized});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vop::Gzip own;
    own.SetGzipData(c.bytes.data(), c.bytes.size());
    EXPECT_FALSE(own.Inflate(nullptr, 0));
    // A failed call must leave no partly filled buffer to read.
    EXPECT_EQ(own.InfData(), nullptr);
  }

  std::vector<char> small(n - 1, 'x');
  Vop::Gzip into;
  into.SetGzipData(good.data(), good.size());
  EXPECT_FALSE(into.Inflate(small.data(), small.size()));  // the caller's room is short of the trailer
  // Inflating up to the end of the room would have overwritten this last x.
  EXPECT_EQ(small.back(), 'x');
}

TEST(Gzip, ReadsOnlyTheFirstMemberSizedByTheLastTrailer) {
  const Bytes shortPart = romgen::writeGzip(text("short"));
  const Bytes longPart = romgen::writeGzip(text(kText));

  // The size is read from the end of the input, which belongs to the second member, while the text
  // comes from the first. InfSize therefore gives the length of kText although only "short" is
  // inflated.
  Bytes fits = shortPart;
  fits.insert(fits.end(), longPart.begin(), longPart.end());
  Vop::Gzip a;
  a.SetGzipData(fits.data(), fits.size());
  EXPECT_EQ(a.InfSize(), static_cast<int>(kText.size()));
  ASSERT_TRUE(a.Inflate(nullptr, 0));
  EXPECT_EQ(std::string(static_cast<const char*>(a.InfData()), 5), "short");

  // The other way round, the size is 5 and the long first member does not fit into it, so Inflate
  // fails.
  Bytes tooBig = longPart;
  tooBig.insert(tooBig.end(), shortPart.begin(), shortPart.end());
  Vop::Gzip b;
  b.SetGzipData(tooBig.data(), tooBig.size());
  EXPECT_EQ(b.InfSize(), 5);
  EXPECT_FALSE(b.Inflate(nullptr, 0));
}

TEST(Gzip, CompressedArchiveIsReadInPlaceAfterInflation) {
  romgen::XbbWriter writer(0, 11);
  writer.add("enc/table.bin", text("encounters"));
  writer.add("item/points.bin", text("items"));
  const Bytes gz = romgen::writeGzip(writer.bytes());

  Vop::Gzip g;
  g.SetGzipData(gz.data(), gz.size());
  ASSERT_TRUE(g.Inflate(nullptr, 0));
  g.ReleaseGzipData();
  // The archive is read where it lies in g's buffer, so g must outlive xbb.
  Vop::Xbb xbb(g.InfData(), static_cast<std::size_t>(g.InfSize()));
  ASSERT_EQ(xbb.FileCount(), 2u);
  EXPECT_EQ(std::string(static_cast<const char*>(xbb.FileAddress("item/points.bin")), xbb.FileSize("item/points.bin")),
            "items");
}

}  // namespace
