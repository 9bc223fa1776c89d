/*
 * Runs short pieces of markup through a SAX parser that has the visitor as its delegate, then
 * compares the text the visitor has gathered. The conversion tables cover tags, attributes,
 * colours and escaping as seen from outside, while one test calls the visitor's conversion methods
 * directly. A last test checks that adding a page to a page view leaves the page's size alone.
 */
#include "Tovix2dEx/creator/RichtextStringVisitor.h"

#include <gtest/gtest.h>

#include <string>

#include "Tovix2dEx/creator/CreatorPageView.h"
#include "tovix2d/base/AutoreleasePool.h"
#include "tovix2d/platform/SAXParser.h"
#include "tovix2d/ui/Layout.h"

namespace {

// A new visitor for each call keeps output from one case out of the next. The markup comes by
// value because the parser is given a writable pointer to its buffer.
std::string convert(std::string markup) {
  creator::RichtextStringVisitor visitor;
  tovix2d::SAXParser parser;
  parser.init("UTF-8");
  parser.setDelegator(&visitor);
  parser.parseIntrusive(markup.data(), markup.size());
  return visitor.getOutput();
}

TEST(RichtextStringVisitorTest, ConvertsTheEditorsMarkup) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Colour names match by exact case, so Red falls back to white while red gives #ff0000. Blanks
  // inside a colour value are dropped first, which is why " re d " still reads as red.
  const Case cases[] = {
      {"<color=#ff0000>Hi</color>", "<font color=\"#ff0000\">Hi</font>"},
      {"<color=red>Hi</color>", "<font color=\"#ff0000\">Hi</font>"},
      {"<color=Red>Hi</color>", "<font color=\"#ffffff\">Hi</font>"},
      {"<size=30>Hi</size>", "<font size=\"30\">Hi</font>"},
      {"<outline color='blue' width='2'>Hi</outline>", "<outline color=\"#0000ff\" size=\"2\">Hi</outline>"},
      {"<img src='btn_txt_title_01'/>", "<img src=\"btn_txt_title_01.png\" type='1' ></img>"},
      {"<b>Hi</b>", "<b>Hi</b>"},
      {"<color=#00ff00><size=20>a</size>b</color>", "<font color=\"#00ff00\"><font size=\"20\">a</font>b</font>"},
      {"<color= re d >Hi</color>", "<font color=\"#ff0000\">Hi</font>"},
      {"<color=\tblue\r\n>Hi</color>", "<font color=\"#0000ff\">Hi</font>"},
      {"<b color='navy'>Hi</b>", "<b color=\"#000080\">Hi</b>"},
  };
  for (const Case& c : cases) EXPECT_EQ(convert(c.in), c.out) << c.in;
}

TEST(RichtextStringVisitorTest, DecodedMarkupCharactersAreEscapedAgainSoNoTextIsLost) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The parser hands over decoded text, so &lt; arrives as a bare < and has to be escaped again,
  // in attribute values as well as in text.
  const Case cases[] = {
      {"<b>a &lt; b &amp; c</b>", "<b>a &lt; b &amp; c</b>"},
      {"<color=red>1 &gt; 0 &quot;ok&quot;</color>", "<font color=\"#ff0000\">1 &gt; 0 &quot;ok&quot;</font>"},
      {"<outline color='blue' width='a&quot;b'>x</outline>", "<outline color=\"#0000ff\" size=\"a&quot;b\">x</outline>"},
  };
  for (const Case& c : cases) EXPECT_EQ(convert(c.in), c.out) << c.in;
  // Parsed again, the text comes back whole.
  EXPECT_EQ(convert(convert("<b>a &lt; b &amp; c</b>")), "<b>a &lt; b &amp; c</b>");
}

TEST(RichtextStringVisitorTest, ColourConversion) {
  creator::RichtextStringVisitor v;
  // A value that starts with # comes back as it is; three digits are not widened to six.
  EXPECT_EQ(v.convertColorString2Hex("#123"), "#123");
  const std::pair<const char*, const char*> names[] = {
      {"white", "#ffffff"}, {"silver", "#c0c0c0"}, {"gray", "#808080"},  {"black", "#000000"},
      {"red", "#ff0000"},   {"maroon", "#800000"}, {"yellow", "#ffff00"}, {"olive", "#808000"},
      {"lime", "#00ff00"},  {"green", "#00ff00"},  {"aqua", "#00ffff"},   {"teal", "#008080"},
      {"blue", "#0000ff"},  {"navy", "#000080"},   {"fuchsia", "#ff00ff"}, {"purple", "#800080"},
  };
  for (const auto& [name, hex] : names) EXPECT_EQ(v.convertColorString2Hex(name), hex) << name;
  EXPECT_EQ(v.convertColorString2Hex(""), "#ffffff");
  // Renaming depends on the tag: width turns into size under outline but stays width under b, and
  // src gains .png under img only.
  EXPECT_EQ(v.convertAttributeName("b", "width"), "width");
  EXPECT_EQ(v.convertAttributeValue("b", "src", "x"), "x");
}

TEST(CreatorPageViewTest, PagesKeepTheirOwnSize) {
  tovix2d::AutoreleasePool pool("test");
  creator::CreatorPageView* view = creator::CreatorPageView::create();
  ASSERT_NE(view, nullptr);
  // The view is larger than the page, so a page stretched to fit it would report 300 by 200 and
  // fail.
  view->setContentSize({300, 200});
  tovix2d::ui::Layout* page = tovix2d::ui::Layout::create();
  page->setContentSize({100, 100});
  view->addPage(page);
  EXPECT_EQ(page->getContentSize(), tovix2d::Size(100, 100));
}

}  // namespace
