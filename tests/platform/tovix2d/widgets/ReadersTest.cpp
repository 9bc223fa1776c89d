// The readers of outside files: SAX markup, property lists, PNG headers, bitmap-font
// descriptions. Bad input must give an error result, never a crash or a read past the end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "romgen/BMFontWriter.h"
#include "romgen/PngWriter.h"
#include "tovix2d/2d/BMFontConfiguration.h"
#include "tovix2d/platform/PlistParser.h"
#include "tovix2d/platform/PngHeader.h"
#include "tovix2d/platform/SAXParser.h"

namespace tovix2d::test {
namespace {

// Writes what the parser reports as one line of text.
class Recorder : public SAXDelegator {
public:
  // Attributes arrive as one array of alternating names and values, closed by a null in a name
  // slot. Stepping by two means just the name slots are tested for the end.
  void startElement(void*, const char* name, const char** atts) override {
    log += "<" + std::string(name);
    for (std::size_t i = 0; atts[i]; i += 2) log += " " + std::string(atts[i]) + "=" + atts[i + 1];
    log += ">";
  }
  void endElement(void*, const char* name) override { log += "</" + std::string(name) + ">"; }
  // The text is given by pointer and length, so it must not be read as a C string. The brackets
  // show where one text call ends and the next begins.
  void textHandler(void*, const char* s, std::size_t len) override { log += "[" + std::string(s, len) + "]"; }
  // Grows over all parses that share the recorder; use a new one where a log must start empty.
  std::string log;
};

// Runs one parse with a fresh recorder and parser, so that cases cannot affect each other. The
// parse result goes to ok if that is given; the log is returned even when the parse fails.
std::string parseLog(const std::string& xml, bool* ok = nullptr) {
  Recorder r;
  SAXParser p;
  p.setDelegator(&r);
  const bool result = p.parse(xml.data(), xml.size());
  if (ok) *ok = result;
  return r.log;
}

TEST(SaxParserTest, DeliversElementsAttributesAndTextInOrder) {
  struct Case {
    const char* xml;
    const char* log;
  };
  // Decoded entities join the text around them in a single call, and an unknown entity stays as
  // written. The declaration, comment, doctype and its inner brackets report nothing. A
  // self-closing tag reports both a start and an end, and text outside any element is accepted.
  const Case cases[] = {
      {"<b>Hi</b>", "<b>[Hi]</b>"},
      {"<outline color='blue' width=\"2\">Hi</outline>", "<outline color=blue width=2>[Hi]</outline>"},
      {"<img src='a/b'/>", "<img src=a/b></img>"},
      {"x &lt;&amp;&gt; &#65;&#x42; &bogus; y", "[x <&> AB &bogus; y]"},
      {"<?xml version='1.0'?><!-- note --><!DOCTYPE p [<!ELEMENT p ANY>]><p>t</p>", "<p>[t]</p>"},
      {"<a><![CDATA[<raw>]]></a>", "<a>[<raw>]</a>"},
      {"one<x/>two", "[one]<x></x>[two]"},
      // The layout tool's tags: the whole tag is the name, its end tag names the first word.
      {"<color=#ff0000>Hi</color>", "<color=#ff0000>[Hi]</color>"},
      {"<color= #00ff00 ><size=20>a</size>b</color>", "<color= #00ff00 ><size=20>[a]</size>[b]</color>"},
      {"<size=30/>", "<size=30></size=30>"},
  };
  for (const Case& c : cases) {
    bool ok = false;
    EXPECT_EQ(parseLog(c.xml, &ok), c.log) << c.xml;
    EXPECT_TRUE(ok) << c.xml;
  }
}

// Events already delivered are not taken back when a fault is met, so a delegate has to cope with
// a log that stops midway. The faulty tag itself must not be reported.
TEST(SaxParserTest, RefusesMalformedMarkupAfterDeliveringWhatCameBefore) {
  struct Case {
    // A std::string, not a char pointer, because one case contains a NUL and needs its explicit
    // length of 8. That NUL is refused before even the opening tag is reported.
    std::string xml;
    const char* logBeforeFault;
  };
  // An unquoted attribute value is an error, although a '=' directly after the tag name is
  // accepted as part of that name.
  const Case cases[] = {
      {"<a><b></a>", "<a><b>"},
      {"<a>text", "<a>[text]"},
      {"</a>", ""},
      {"<a href=x>", ""},
      {"<a href='x>", ""},
      {"<a b>", ""},
      {"<>", ""},
      {"<!-- open", ""},
      {"<![CDATA[open", ""},
      {"<a/ >", ""},
      {std::string("<a>\0</a>", 8), ""},
  };
  for (const Case& c : cases) {
    bool ok = true;
    EXPECT_EQ(parseLog(c.xml, &ok), c.logBeforeFault) << c.xml;
    EXPECT_FALSE(ok) << c.xml;
  }
  std::string deep;
  for (std::size_t i = 0; i <= SAXParser::kMaxDepth; ++i) deep += "<d>";
  bool ok = true;
  parseLog(deep, &ok);
  EXPECT_FALSE(ok);
}

TEST(SaxParserTest, ReadsNoByteBeyondTheGivenLength) {
  // The buffer goes on with good markup after the limit, so reading too far would show up as extra
  // events.
  const std::string buffer = "<a>in</a><b>out</b>";
  Recorder r;
  SAXParser p;
  p.setDelegator(&r);
  // Nine bytes are exactly "<a>in</a>"; eleven end in the middle of "<b>".
  EXPECT_TRUE(p.parse(buffer.data(), 9));
  EXPECT_EQ(r.log, "<a>[in]</a>");
  // A cut start tag at the limit is an error, not a read on.
  EXPECT_FALSE(p.parse(buffer.data(), 11));
}

// Covers spaces around a number, entities in strings, binary data and nesting, with each value
// looked up by its key.
TEST(PlistParserTest, ReadsNestedValuesOfEveryKind) {
  const std::string text =
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
      "<key>name</key><string>a &amp; b</string><key>count</key><integer> 42 </integer>"
      "<key>ratio</key><real>0.5</real><key>yes</key><true/><key>no</key><false/>"
      "<key>bytes</key><data>AAEC</data><key>list</key><array><integer>1</integer><dict/></array>"
      "</dict></plist>";
  Value root;
  ASSERT_TRUE(PlistParser::parse(text.data(), text.size(), root));
  const ValueMap& m = root.asValueMap();
  EXPECT_EQ(m.at("name").asString(), "a & b");
  EXPECT_EQ(m.at("count").asInt(), 42);
  EXPECT_DOUBLE_EQ(m.at("ratio").asDouble(), 0.5);
  EXPECT_TRUE(m.at("yes").asBool());
  EXPECT_FALSE(m.at("no").asBool());
  // "AAEC" decodes to the bytes 0, 1, 2. The explicit length is needed because the first byte is a
  // NUL and would end a C string at once.
  EXPECT_EQ(m.at("bytes").asString(), std::string("\0\1\2", 3));
  ASSERT_EQ(m.at("list").asValueVector().size(), 2u);
  // An empty dict still has the map type; it does not turn into a null value.
  EXPECT_EQ(m.at("list").asValueVector()[1].getType(), Value::Type::MAP);
}

TEST(PlistParserTest, RefusesListsThatDoNotAddUp) {
  // The first three break the pairing of key and value. The next ones hold values that do not
  // parse in full, among them an integer beyond 64 bits, and the rest have stray content, a wrong
  // number of roots or a cut end.
  const char* cases[] = {
      "<plist><dict><key>a</key></dict></plist>",
      "<plist><dict><string>no key</string></dict></plist>",
      "<plist><dict><key>a</key><key>b</key><true/></dict></plist>",
      "<plist><dict><key>a</key><integer>12x</integer></dict></plist>",
      "<plist><dict><key>a</key><integer>99999999999999999999</integer></dict></plist>",
      "<plist><dict><key>a</key><real>nan</real></dict></plist>",
      "<plist><dict><key>a</key><data>@@@@</data></dict></plist>",
      "<plist><dict><key>a</key><widget/></dict></plist>",
      "<plist><dict>stray</dict></plist>",
      "<plist><key>a</key></plist>",
      "<plist><dict/><dict/></plist>",
      "<plist></plist>",
      "<plist><dict>",
  };
  for (const char* text : cases) {
    Value root;
    std::string error;
    EXPECT_FALSE(PlistParser::parse(text, std::strlen(text), root, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    // The result stays null even if good values were read before the fault, as with the two dicts,
    // where the first is complete.
    EXPECT_TRUE(root.isNull()) << text;
    // The shorthand has no error result: a refused list looks the same as an empty dictionary.
    EXPECT_TRUE(PlistParser::parseDictionary(text, std::strlen(text)).empty()) << text;
  }
}

TEST(PngHeaderTest, ReadsSizeAndKindFromAWrittenImage) {
  const auto rgba = romgen::writePng(123, 45, true);
  PngHeader h;
  ASSERT_TRUE(PngHeader::read(rgba.data(), rgba.size(), h));
  EXPECT_EQ(h.width, 123u);
  EXPECT_EQ(h.height, 45u);
  EXPECT_EQ(h.bitDepth, 8);
  EXPECT_TRUE(h.hasAlpha());
  // The second image is read into the same header, so the alpha answer of the first has to be
  // overwritten.
  const auto rgb = romgen::writePng(2, 3, false);
  ASSERT_TRUE(PngHeader::read(rgb.data(), rgb.size(), h));
  EXPECT_FALSE(h.hasAlpha());
}

// Damages one byte of a good image per case, or shortens it, and expects a refusal with no size
// left in the header.
TEST(PngHeaderTest, RefusesDamagedHeaders) {
  const auto good = romgen::writePng(16, 16, true);
  struct Case {
    const char* what;
    std::size_t offset;  // byte changed; ~0 cuts the file instead
    unsigned char value;
    std::size_t cut;
  };
  // Offsets follow the PNG layout: signature 0 to 7, chunk length 8 to 11, type 12 to 15, width 16
  // to 19, checksum from 29. Setting byte 18 to 1 turns width 16 into 272, a plausible size that
  // just the checksum gives away. The checksum case needs a byte that is not already 0, so check
  // it if the image size changes.
  const Case cases[] = {
      {"signature", 1, 'Q', 0},
      {"chunk length", 11, 12, 0},
      {"chunk type", 12, 'i', 0},
      {"width byte (checksum)", 18, 1, 0},
      {"checksum", 29, 0, 0},
      {"too short", ~std::size_t{0}, 0, PngHeader::kMinimumSize - 1},
      {"empty", ~std::size_t{0}, 0, 0},
  };
  for (const Case& c : cases) {
    // A copy for each case, so that damage does not add up.
    std::vector<unsigned char> bytes = good;
    if (c.offset == ~std::size_t{0}) {
      bytes.resize(c.cut);
    } else {
      bytes[c.offset] = c.value;
    }
    PngHeader h;
    std::string error;
    EXPECT_FALSE(PngHeader::read(bytes.data(), bytes.size(), h, &error)) << c.what;
    EXPECT_EQ(h.width, 0u) << c.what;
  }
  PngHeader h;
  // The claimed length is large enough, so the null pointer itself must be what is refused.
  EXPECT_FALSE(PngHeader::read(nullptr, 100, h));
}

// Feeds the writer's text straight to the reader, so both must agree on the format. The last
// number of each added glyph comes back as its advance, 16 for '2'.
TEST(BMFontConfigurationTest, ReadsCharsKerningAndPage) {
  romgen::BMFontWriter w("Sample", 32, 40, 30, "digits.png");
  w.add({'1', 0, 0, 10, 20, 1, 2, 12});
  w.add({'2', 10, 0, 14, 20, 0, 2, 16});
  w.addKerning('1', '2', -3);
  const std::string text = w.text();
  BMFontConfiguration config;
  ASSERT_TRUE(BMFontConfiguration::parse(text.data(), text.size(), config));
  EXPECT_EQ(config.getFontSize(), 32.0f);
  EXPECT_EQ(config.getCommonHeight(), 40.0f);
  ASSERT_EQ(config.getPageFiles().size(), 1u);
  EXPECT_EQ(config.getPageFiles()[0], "digits.png");
  ASSERT_NE(config.getGlyph('2'), nullptr);
  EXPECT_EQ(config.getGlyph('2')->xAdvance, 16.0f);
  // A character without a glyph gives null, so callers must test the pointer before using it.
  EXPECT_EQ(config.getGlyph('3'), nullptr);
  EXPECT_EQ(config.getKerning('1', '2'), -3.0f);
}

TEST(BMFontConfigurationTest, RefusesDescriptionsOutOfRange) {
  // Page ids start at 0, so a single page with id 1 is refused, as is a glyph on a page that was
  // not declared. 1114112 is 0x110000, one past the last Unicode code point. The others lack a
  // needed line or hold a negative width, a malformed number, an open quote or a huge page id.
  const char* cases[] = {
      "info size=32\npage id=0 file=\"a.png\"\n",
      "common lineHeight=40\n",
      "common lineHeight=40 pages=1\npage id=1 file=\"a.png\"\n",
      "common lineHeight=40\npage id=0 file=\"a.png\"\nchar id=65 x=1 y=2 width=-3 height=4\n",
      "common lineHeight=40\npage id=0 file=\"a.png\"\nchar id=65 x=1 y=2 width=3 height=4 page=2\n",
      "common lineHeight=40\npage id=0 file=\"a.png\"\nchar id=1114112 x=0 y=0 width=1 height=1\n",
      "common lineHeight=4x0\npage id=0 file=\"a.png\"\n",
      "common lineHeight=40\npage id=0 file=\"a.png\n",
      "common lineHeight=40\npage id=99999 file=\"a.png\"\n",
  };
  for (const char* text : cases) {
    BMFontConfiguration config;
    std::string error;
    EXPECT_FALSE(BMFontConfiguration::parse(text, std::strlen(text), config, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
}  // namespace tovix2d::test
