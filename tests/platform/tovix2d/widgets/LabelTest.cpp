// Labels lay text out with a real font: FreeType advances, lines, wrapping, alignment,
// overflow and per-letter sprites.
#include <string>

#include "WidgetsFixture.h"
#include "romgen/BMFontWriter.h"
#include "tovix2d/2d/FontFreeType.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/GlyphCache.h"

namespace tovix2d::test {
namespace {

// Expected sizes are measured from the font itself rather than written as numbers, so the tests
// hold whatever font file kFontFile names.
class LabelTest : public WidgetTest {
protected:
  // Adds up the advance of each letter and the kerning between neighbours; the first letter has no
  // neighbour before it and gets none. It reads the text byte by byte, so it is only for plain
  // ASCII: a letter of several bytes would be measured as several wrong ones.
  float advance(const std::string& text, float size) {
    auto font = FontFreeType::create(kFontFile, size);
    float x = 0;
    char32_t previous = 0;
    for (char c : text) {
      if (previous) x += font->getKerning(previous, static_cast<char32_t>(c));
      x += font->getGlyph(static_cast<char32_t>(c)).advance;
      previous = static_cast<char32_t>(c);
    }
    return x;
  }
  float lineHeight(float size) { return FontFreeType::create(kFontFile, size)->getLineHeight(); }
};

TEST_F(LabelTest, MeasuresTextWithTheFontsOwnAdvances) {
  Label* hello = Label::createWithTTF("Hello", kFontFile, 32);
  ASSERT_NE(hello, nullptr);
  EXPECT_TRUE(hello->hasFont());
  EXPECT_FLOAT_EQ(hello->getContentSize().width, advance("Hello", 32));
  EXPECT_FLOAT_EQ(hello->getContentSize().height, lineHeight(32));
  EXPECT_GT(hello->getContentSize().width, 50.0f);
  // Shows that the letters have widths of their own: in a font with equal advances both sides
  // would differ by exactly the factor 2, and the check would fail.
  EXPECT_GT(Label::createWithTTF("WWW", kFontFile, 20)->getContentSize().width,
            2 * Label::createWithTTF("iii", kFontFile, 20)->getContentSize().width);
  // Unhinted outlines scale with the size.
  EXPECT_NEAR(Label::createWithTTF("Hello", kFontFile, 64)->getContentSize().width, 2 * advance("Hello", 32), 0.5f);
  // An empty text still gives a label, only one without size.
  EXPECT_EQ(Label::createWithTTF("", kFontFile, 32)->getContentSize(), Size::ZERO);
}

// The font lacks the full-width forms: they measure as their plain forms; a character with no
// plain form stays missing.
TEST_F(LabelTest, FullWidthFormsTheFontLacksMeasureAsTheirPlainForms) {
  auto font = FontFreeType::create(kFontFile, 32);
  struct Case {
    char32_t shown;
    char32_t plain;
  } cases[] = {{U'\uFF1A', U':'}, {U'\uFF10', U'0'}, {U'\uFF21', U'A'}, {U'\u3000', U' '}};
  for (const Case& c : cases) {
    // The font reports the wide form as present although the glyph it gives is the plain one's, so
    // hasGlyph alone does not tell whose shape will be drawn.
    EXPECT_TRUE(font->hasGlyph(c.shown)) << static_cast<unsigned>(c.shown);
    EXPECT_FLOAT_EQ(font->getGlyph(c.shown).advance, font->getGlyph(c.plain).advance) << static_cast<unsigned>(c.shown);
  }
  EXPECT_FALSE(font->hasGlyph(U'\u3042')) << "a kana has no plain form";
}

TEST_F(LabelTest, BreaksAtLineFeedsAndWrapsAtWordsOrAnywhereInLongWordsAndCjk) {
  Label* l = Label::createWithTTF("ab\ncd", kFontFile, 20);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->getStringNumLines(), 2);
  EXPECT_FLOAT_EQ(l->getContentSize().height, 2 * lineHeight(20));
  // The line feed keeps its place in the letter numbering, so "c" is number 3, but it has no
  // sprite.
  EXPECT_EQ(l->getLetter(2), nullptr);

  struct Case {
    const char* text;
    float maxWidth;
    int lines;
    // Counted in letters from 0, spaces included; -1 when the text stays on one line.
    int firstLetterOfSecondLine;
  };
  const float oneTwo = advance("one two", 20);
  // In "one two three" the break falls at the second space, so the next line starts with letter 8.
  // The ten letters without a space are cut after the five that fit, at letter 5. A width of 0
  // means no limit. The small amounts added keep rounding from pushing out a text that just fits.
  const Case cases[] = {
      {"one two three", oneTwo + 1, 2, 8},
      {"one two three", advance("one two three", 20) + 1, 1, -1},
      {"abcdefghij", advance("abcde", 20) + 0.5f, 2, 5},
      {"\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82", 0, 1, -1},
  };
  for (const Case& c : cases) {
    Label* w = Label::createWithTTF(c.text, kFontFile, 20);
    w->setMaxLineWidth(c.maxWidth);
    EXPECT_EQ(w->getStringNumLines(), c.lines) << c.text;
    // Also keeps -1 from being turned into a huge index.
    if (c.firstLetterOfSecondLine >= 0) {
      const auto& letters = w->getLetterInfos();
      EXPECT_EQ(letters[static_cast<std::size_t>(c.firstLetterOfSecondLine)].lineIndex, 1) << c.text;
      // The space at the break must not indent the new line.
      EXPECT_FLOAT_EQ(letters[static_cast<std::size_t>(c.firstLetterOfSecondLine)].rect.getMinX(), 0.0f) << c.text;
      EXPECT_LE(w->getContentSize().width, c.maxWidth) << c.text;
    }
  }
  Label* cjk = Label::createWithTTF("\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82", kFontFile, 20);
  // Three equal letters with room for 0.7 of their width, that is 2.1 letters: two stay and the
  // third wraps, though there is no space to break at.
  cjk->setMaxLineWidth(cjk->getContentSize().width * 0.7f);
  EXPECT_EQ(cjk->getStringNumLines(), 2);
  Label* noWrap = Label::createWithTTF("one two three", kFontFile, 20);
  noWrap->enableWrap(false);
  // Too narrow for the whole text, so only the switched-off wrapping keeps it on one line.
  noWrap->setMaxLineWidth(oneTwo);
  EXPECT_EQ(noWrap->getStringNumLines(), 1);
}

TEST_F(LabelTest, AlignsLinesInsideItsDimensions) {
  const float w = advance("ab", 20);
  const float h = lineHeight(20);
  struct Case {
    TextHAlignment h;
    TextVAlignment v;
    float x;
    float y;
  };
  // The y axis points up, so a line at the top has its lower edge at 100 - h and one at the bottom
  // has it at 0. Centring leaves half of the free space on each side.
  const Case cases[] = {
      {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 100 - h},
      {TextHAlignment::CENTER, TextVAlignment::CENTER, (300 - w) / 2, (100 - h) / 2},
      {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 300 - w, 0},
  };
  for (const Case& c : cases) {
    Label* l = Label::createWithTTF("ab", kFontFile, 20, Size(300, 100), c.h, c.v);
    ASSERT_NE(l, nullptr);
    // With dimensions given, the label reports those and not the size of its text.
    EXPECT_EQ(l->getContentSize(), Size(300, 100));
    EXPECT_NEAR(l->getLetterInfos()[0].rect.getMinX(), c.x, 1e-3);
    EXPECT_NEAR(l->getLetterInfos()[0].rect.getMinY(), c.y, 1e-3);
  }
}

TEST_F(LabelTest, OverflowClampsShrinksOrGrowsTheHeight) {
  const std::string text = "one two three four";
  const float h = lineHeight(20);

  // Room for one line of "one two". The rest wraps to lines below the box, so letter 8, the first
  // of "three", is laid out but marked as not visible.
  Label* clamp = Label::createWithTTF(text, kFontFile, 20, Size(advance("one two", 20) + 1, h));
  clamp->setOverflow(Label::Overflow::CLAMP);
  EXPECT_TRUE(clamp->getLetterInfos()[0].visible);
  EXPECT_FALSE(clamp->getLetterInfos()[8].visible);

  // Without wrapping the whole text has to fit the width of "one", which only a smaller font can
  // do. The upper and lower checks show that it shrank, but not to nearly nothing.
  Label* shrink = Label::createWithTTF(text, kFontFile, 20, Size(advance("one", 20), h * 2));
  shrink->enableWrap(false);
  shrink->setOverflow(Label::Overflow::SHRINK);
  EXPECT_LT(shrink->getRenderingFontSize(), 20.0f);
  EXPECT_GT(shrink->getRenderingFontSize(), 2.0f);
  // The rightmost edge over all letters, since the reported size would be the given box and say
  // nothing about the text.
  float right = 0;
  for (const auto& l : shrink->getLetterInfos()) right = std::max(right, l.rect.getMaxX());
  EXPECT_LE(right, advance("one", 20) + 0.01f);

  // The height of 5 is less than a line and is replaced: the lines are "one two", "three" and
  // "four", and the label grows to hold all three.
  Label* grow = Label::createWithTTF(text, kFontFile, 20, Size(advance("one two", 20) + 1, 5));
  grow->setOverflow(Label::Overflow::RESIZE_HEIGHT);
  EXPECT_EQ(grow->getStringNumLines(), 3);
  EXPECT_FLOAT_EQ(grow->getContentSize().height, 3 * h);
}

TEST_F(LabelTest, OutlineWidensTheContentAndIsKeptAsTheEffect) {
  Label* l = Label::create();
  // The text is set before there is a font and is measured once the font arrives.
  l->setString("Go");
  ASSERT_TRUE(l->setTTFConfig(TTFConfig(kFontFile, 24)));
  const Size plain = l->getContentSize();
  l->enableOutline(Color4B::BLACK, 2);
  // An outline of 2 is added on both sides, so each dimension grows by 4.
  EXPECT_EQ(l->getContentSize(), Size(plain.width + 4, plain.height + 4));
  EXPECT_EQ(l->getOutlineSize(), 2.0f);
  EXPECT_EQ(l->getTTFConfig().outlineSize, 2);
  EXPECT_EQ(l->getEffectColor(), Color4F::BLACK);
  EXPECT_EQ(l->getLabelEffectType(), Label::LabelEffect::OUTLINE);
  // Without a size the outline keeps the one it had, and only the colour is new.
  l->enableOutline(Color4B(255, 0, 0, 255));
  EXPECT_EQ(l->getOutlineSize(), 2.0f);
  l->disableEffect(Label::LabelEffect::OUTLINE);
  EXPECT_EQ(l->getContentSize(), plain);
}

TEST_F(LabelTest, LettersAreChildSpritesThatFollowTheLayoutAndKeepTheirColour) {
  Label* l = Label::createWithTTF("abc", kFontFile, 20);
  Sprite* b = l->getLetter(1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getParent(), l);
  // Asking again gives the same sprite, so changes made to it are not lost.
  EXPECT_EQ(l->getLetter(1), b);
  const Rect r = l->getLetterInfos()[1].rect;
  EXPECT_EQ(b->getPosition(), Vec2(r.getMidX(), r.getMidY()));
  b->setColor(Color3B::RED);
  // The sprite belongs to the place in the text, not to the letter: number 1 is now an "x", and it
  // keeps the red colour while moving to the new letter's middle.
  l->setString("xxabc");
  EXPECT_EQ(l->getLetter(1), b);
  EXPECT_EQ(b->getColor(), Color3B::RED);
  EXPECT_FLOAT_EQ(b->getPositionX(), l->getLetterInfos()[1].rect.getMidX());
  // A text too short for the sprite's place takes it off the label, and asking for that place
  // gives none.
  l->setString("a");
  EXPECT_EQ(b->getParent(), nullptr);
  EXPECT_EQ(l->getLetter(1), nullptr);
  EXPECT_EQ(l->getLetter(-1), nullptr);
}

TEST_F(LabelTest, SystemFontsMeasureWithTheSystemFontFile) {
  // The name given to a system font label is only kept and reported; the measuring is done with
  // this file.
  FontFreeType::setSystemFontFile(kFontFile);
  Label* l = Label::createWithSystemFont("abc", "Arial", 20);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->getLabelType(), Label::LabelType::STRING_TEXTURE);
  EXPECT_EQ(l->getSystemFontName(), "Arial");
  EXPECT_FLOAT_EQ(l->getContentSize().width, advance("abc", 20));
  l->setSystemFontSize(40);
  // Twice the size gives twice the width, with a little room for rounding.
  EXPECT_NEAR(l->getContentSize().width, 2 * advance("abc", 20), 0.5f);
}

TEST_F(LabelTest, DefaultFontIsTakenOnlyWhenItIsAFont) {
  // The font files are static settings shared by every label, so they are noted here and put back
  // at the end for the tests that follow.
  const std::string before = FontFreeType::getSystemFontFile();
  writeFile("fonts/fake.ttf", std::string("this is not a font"));
  // One file does not exist and the other exists but holds plain text. Both are turned down, and
  // the setting in force stays untouched.
  EXPECT_FALSE(FontFreeType::setDefaultFont("fonts/none.ttf", "Default-H"));
  EXPECT_FALSE(FontFreeType::setDefaultFont("fonts/fake.ttf", "Default-H"));
  EXPECT_EQ(FontFreeType::getSystemFontFile(), before);
  ASSERT_TRUE(FontFreeType::setDefaultFont(kFontFile, "Default-H"));
  EXPECT_EQ(FontFreeType::getSystemFontFile(), kFontFile);
  EXPECT_EQ(FontFreeType::getDefaultFontName(), "Default-H");
  // A label naming the default font by its name measures with the file.
  Label* l = Label::createWithSystemFont("abc", "Default-H", 20);
  ASSERT_NE(l, nullptr);
  EXPECT_FLOAT_EQ(l->getContentSize().width, advance("abc", 20));
  FontFreeType::setSystemFontFile(before);
}

// A font file missing or damaged is drawn with the system font, or without one the fallback
// font; with neither the label has no font.
TEST_F(LabelTest, AMissingFontIsStoodInForByTheSystemFontThenTheFallback) {
  const std::string system = FontFreeType::getSystemFontFile();
  const std::string fallback = FontFreeType::getFallbackFontFile();
  writeFile("fonts/cut.ttf", std::string("cut"));
  FontFreeType::setSystemFontFile(kFontFile);
  // The system font comes first, and the label made from the damaged file measures exactly like
  // it.
  EXPECT_EQ(FontFreeType::standInFor("fonts/cut.ttf"), kFontFile);
  Label* l = Label::createWithTTF("abc", "fonts/cut.ttf", 20);
  ASSERT_NE(l, nullptr);
  EXPECT_FLOAT_EQ(l->getContentSize().width, advance("abc", 20));
  // Whole again, the file is its own font.
  const Data whole = FileUtils::getInstance()->getDataFromFile(kFontFile);
  // The same path now holds a real font. It must be opened as itself, so an earlier failure may
  // not be remembered for good.
  writeFile("fonts/cut.ttf", std::vector<unsigned char>(whole.getBytes(), whole.getBytes() + whole.getSize()));
  EXPECT_NE(FontFreeType::create("fonts/cut.ttf", 20)->getFontFile(), kFontFile);
  FontFreeType::setSystemFontFile("fonts/none.ttf");
  FontFreeType::setFallbackFontFile(kFontFile);
  // Each stage asks for a name not used before, so an answer given for an earlier name cannot pass
  // for a new one.
  EXPECT_EQ(FontFreeType::standInFor("fonts/gone.ttf"), kFontFile);
  EXPECT_NE(Label::createWithTTF("abc", "fonts/gone.ttf", 20), nullptr);
  FontFreeType::setFallbackFontFile("fonts/none.ttf");
  EXPECT_EQ(FontFreeType::standInFor("fonts/lost.ttf"), "");
  EXPECT_EQ(Label::createWithTTF("abc", "fonts/lost.ttf", 20), nullptr);
  FontFreeType::setSystemFontFile(system);
  FontFreeType::setFallbackFontFile(fallback);
}

// Kana the label's font lacks measure and draw with the fallback font's own glyphs, as the
// phone's text engine takes them from its system font; without one they stay missing boxes.
TEST_F(LabelTest, LettersTheFontLacksComeFromTheFallbackFont) {
  constexpr const char* kFallback = "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf";
  const std::string before = FontFreeType::getFallbackFontFile();
  const char32_t a = U'\u3042';
  FontFreeType::setFallbackFontFile("fonts/none.ttf");
  EXPECT_FALSE(FontFreeType::create(kFontFile, 20)->getGlyph(a).present);
  // Fonts already made have met the letter without a fallback, so they are let go before the
  // setting changes; the next create then starts anew.
  FontFreeType::releaseAllFonts();

  FontFreeType::setFallbackFontFile(kFallback);
  auto font = FontFreeType::create(kFontFile, 20);
  auto fallback = FontFreeType::create(kFallback, 20);
  ASSERT_NE(fallback, nullptr) << "fonts-droid-fallback is installed (scripts/deps.sh)";
  ASSERT_TRUE(fallback->getGlyph(a).present);
  EXPECT_TRUE(font->getGlyph(a).present);
  EXPECT_FLOAT_EQ(font->getGlyph(a).advance, fallback->getGlyph(a).advance);
  // Letters of its own keep the label's font.
  EXPECT_FLOAT_EQ(font->getGlyph(U'W').advance, advance("W", 20));
  // Makes sure the two fonts really differ in this letter; if they were alike, the check before it
  // would prove nothing.
  EXPECT_NE(font->getGlyph(U'W').advance, fallback->getGlyph(U'W').advance);
  Label* l = Label::createWithTTF("\xE3\x81\x82", kFontFile, 20);
  ASSERT_NE(l, nullptr);
  EXPECT_FLOAT_EQ(l->getContentSize().width, fallback->getGlyph(a).advance);

  // The drawn letter is the fallback font's, not the label font's missing box.
  GlyphCache glyphs;
  // Asked for through the label's font and directly from the fallback, the letter must give the
  // same pixels, not just the same advance.
  const GlyphCache::Bitmap* drawn = glyphs.glyph(kFontFile, 20, a, 0);
  const GlyphCache::Bitmap* own = glyphs.glyph(kFallback, 20, a, 0);
  ASSERT_NE(drawn, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(drawn->image.pixels, own->image.pixels);
  FontFreeType::setFallbackFontFile("fonts/none.ttf");
  // A second cache is needed because the first already holds the letter as drawn with the
  // fallback. Both stay alive to the end, as the bitmaps compared belong to them.
  GlyphCache boxes;
  const GlyphCache::Bitmap* box = boxes.glyph(kFontFile, 20, a, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->image.pixels, own->image.pixels);
  FontFreeType::setFallbackFontFile(before);
}

// The renderer keeps letters it was given until it draws them: the cache tells it beforehand
// when the next letter asked for may drop them.
TEST_F(LabelTest, GlyphCacheTellsWhenTheNextLetterMayDropTheKeptOnes) {
  GlyphCache glyphs;
  const GlyphCache::Bitmap* first = glyphs.glyph(kFontFile, 20, U'A', 0);
  ASSERT_NE(first, nullptr);
  // Letters of a font that cannot be read are kept too (as none): a quick way to fill it.
  int asked = 1;
  // The upper bound ends the test with a failed count, not an endless loop, should the cache never
  // report that it is full.
  while (!glyphs.mayDrop() && asked < 100000) {
    // Each pass needs a new key: 4000 sizes in steps of 0.25, then the next letter with the same
    // sizes. Pass 4001, for example, asks for "b" at 1.25.
    glyphs.glyph("fonts/none.ttf", 1.0f + 0.25f * static_cast<float>(asked % 4000), static_cast<char32_t>(U'a' + asked / 4000), 0);
    ++asked;
  }
  // The "A" and 8191 unreadable letters.
  EXPECT_EQ(asked, 8192);
  // Until then nothing was dropped: the first letter is still the one given.
  EXPECT_EQ(glyphs.glyph(kFontFile, 20, U'A', 0), first);
  // Asking for a letter already kept takes no room, so a full cache stays full and drops nothing.
  EXPECT_TRUE(glyphs.mayDrop());
  // The next new letter starts the cache afresh, with room again.
  ASSERT_NE(glyphs.glyph(kFontFile, 21, U'B', 0), nullptr);
  EXPECT_FALSE(glyphs.mayDrop());
}

TEST_F(LabelTest, UnreadableFontsGiveNoLabelOrAnEmptyMeasure) {
  writeFile("fonts/fake.ttf", std::string("this is not a font"));
  EXPECT_EQ(Label::createWithTTF("a", "fonts/none.ttf", 20), nullptr);
  EXPECT_EQ(Label::createWithTTF("a", "fonts/fake.ttf", 20), nullptr);
  Label* l = Label::create();
  l->setString("abc");
  // The failed setting is still recorded, so the path can be read back, but the label has no font,
  // no width and no letters.
  EXPECT_FALSE(l->setTTFConfig(TTFConfig("fonts/none.ttf", 20)));
  EXPECT_EQ(l->getTTFConfig().fontFilePath, "fonts/none.ttf");
  EXPECT_FALSE(l->hasFont());
  EXPECT_EQ(l->getContentSize().width, 0.0f);
  EXPECT_EQ(l->getLetter(0), nullptr);
  // A good font file does not help when the size is 0.
  EXPECT_FALSE(l->setTTFConfig(TTFConfig(kFontFile, 0)));
}

TEST_F(LabelTest, BitmapFontsUseTheirAdvancesKerningAndSize) {
  romgen::BMFontWriter w("Digits", 20, 24, 18, "digits.png");
  // The last number is the advance, 10 for "1" and 12 for "2". The kerning below draws a "2" that
  // follows a "1" closer by 2.
  w.add({'1', 0, 0, 8, 20, 0, 2, 10});
  w.add({'2', 8, 0, 10, 20, 0, 2, 12});
  w.addKerning('1', '2', -2);
  writeFile("fonts/digits.fnt", w.text());
  writePng("fonts/digits.png", 64, 32);
  Label* l = Label::createWithBMFont("fonts/digits.fnt", "122");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->getLabelType(), Label::LabelType::BMFONT);
  // The kerning counts once, since "22" has no pair of its own: 10 - 2 + 12 + 12 = 32, at the line
  // height of 24.
  EXPECT_EQ(l->getContentSize(), Size(10 - 2 + 12 + 12, 24));
  // Twice the font's own size of 20, so both dimensions double.
  l->setBMFontSize(40);
  EXPECT_EQ(l->getContentSize(), Size(2 * (10 - 2 + 12 + 12), 48));
  l->setString("1x");
  // A letter the font lacks keeps its place in the list but is marked as not valid.
  EXPECT_FALSE(l->getLetterInfos()[1].valid);
  std::filesystem::remove(root / "fonts/digits.png");
  // Both the parsed font and its texture are cached. Unless both are emptied, the label could
  // still be built from memory although the image is gone.
  BMFontConfiguration::releaseAll();
  TextureCache::getInstance()->removeAllTextures();
  EXPECT_EQ(Label::createWithBMFont("fonts/digits.fnt", "1"), nullptr);
}

}  // namespace
}  // namespace tovix2d::test
