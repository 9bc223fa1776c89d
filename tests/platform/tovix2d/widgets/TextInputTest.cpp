// Edit boxes through the headless keyboard, rich text from markup, and the inert video and
// web views.
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "tovix2d/ui/EditBox.h"
#include "tovix2d/ui/RichText.h"
#include "tovix2d/ui/VideoPlayer.h"
#include "tovix2d/ui/WebView.h"

namespace tovix2d::test {
namespace {

// Drives edit boxes, rich text and the video and web views through their public calls, then checks
// the state they report. A box opened by a tap or by openKeyboard takes insertText, deleteBackward
// and pressReturnKey, while the delegate turns its callbacks into strings in one log, so a single
// comparison covers both their order and their text. Boxes from placedBox share the fixture's
// delegate; a box created directly in a test has none and leaves no trace in that log. The rich
// text tests read back elements and laid-out lines, the media test the recorded calls.
class RecordingDelegate : public ui::EditBoxDelegate {
public:
  void editBoxEditingDidBegin(ui::EditBox*) override { log.push_back("begin"); }
  void editBoxTextChanged(ui::EditBox*, const std::string& text) override { log.push_back("changed:" + text); }
  void editBoxEditingDidEndWithAction(ui::EditBox*, EditBoxEndAction action) override {
    log.push_back(action == EditBoxEndAction::RETURN ? "end:return" : "end:other");
  }
  void editBoxReturn(ui::EditBox* box) override { log.push_back("return:" + box->getText()); }
  std::vector<std::string> log;
};

class TextInputTest : public WidgetTest {
protected:
  // The position is the point the tap test touches. The delegate is a fixture member passed by
  // address, so it lives until after TearDown.
  ui::EditBox* placedBox() {
    ui::EditBox* box = ui::EditBox::create(Size(200, 40));
    box->setPosition(Vec2(300, 300));
    box->setDelegate(&delegate);
    scene->addChild(box);
    return box;
  }
  RecordingDelegate delegate;
};

TEST_F(TextInputTest, ATapOpensTheKeyboardAndTheDelegateHearsTheEdit) {
  ui::EditBox* box = placedBox();
  // A box without the keyboard refuses text, and the log compared below shows that the refusal
  // reaches no delegate method.
  EXPECT_FALSE(box->insertText("x"));
  down(1, Vec2(300, 300));
  up(1, Vec2(300, 300));
  EXPECT_TRUE(box->isEditing());
  EXPECT_EQ(ui::EditBox::getKeyboardOwner(), box);
  EXPECT_TRUE(box->insertText("ab"));
  // Deleting reports a change just as typing does: "ab" becomes "a", then "c" makes it "ac".
  box->deleteBackward();
  EXPECT_TRUE(box->insertText("c"));
  // Return also closes the keyboard. The end callback comes before the return callback, and the
  // text is still in the box for both.
  box->pressReturnKey();
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(ui::EditBox::getKeyboardOwner(), nullptr);
  EXPECT_EQ(box->getText(), "ac");
  EXPECT_EQ(delegate.log,
            (std::vector<std::string>{"begin", "changed:ab", "changed:a", "changed:ac", "end:return", "return:ac"}));
  EXPECT_EQ(box->getTextLabel()->getString(), "ac");
  EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
}

TEST_F(TextInputTest, TypedTextKeepsToTheMaximumLengthInUtf16Units) {
  ui::EditBox* box = placedBox();
  box->setMaxLength(4);
  box->openKeyboard();
  // The rows build on each other, as the box is not cleared between them. With "ab" in place, "c"
  // fits but the two-unit character needs more than the one unit left, so it is dropped whole,
  // never split.
  struct Case {
    const char* typed;
    bool accepted;
    const char* text;
  };
  // "\xF0\x9F\x98\x80" is one character of two UTF-16 units.
  const Case cases[] = {
      {"ab", true, "ab"},
      {"c\xF0\x9F\x98\x80", true, "abc"},
      {"\xF0\x9F\x98\x80", false, "abc"},
      {"de", true, "abcd"},
      {"e", false, "abcd"},
  };
  for (const Case& c : cases) {
    // The result is true when at least part of the text was taken, so "de" is accepted although
    // only "d" fits.
    EXPECT_EQ(box->insertText(c.typed), c.accepted) << c.typed;
    EXPECT_EQ(box->getText(), c.text) << c.typed;
  }
  // setText cuts to the limit as well instead of refusing the whole string.
  box->setText("123456");
  EXPECT_EQ(box->getText(), "1234");
  box->setText("");
  // Neither byte can occur in UTF-8, so nothing is left to insert.
  EXPECT_FALSE(box->insertText("\xFF\xFE"));
  // In the default input mode the line break is dropped and the letters around it are kept; ANY
  // lets it through.
  EXPECT_TRUE(box->insertText("a\nb"));
  EXPECT_EQ(box->getText(), "ab");
  box->setInputMode(ui::EditBox::InputMode::ANY);
  EXPECT_TRUE(box->insertText("\n"));
  EXPECT_EQ(box->getText(), "ab\n");
}

TEST_F(TextInputTest, OneBoxHasTheKeyboardAtATimeAndPasswordsShowBullets) {
  ui::EditBox* first = placedBox();
  ui::EditBox* second = ui::EditBox::create(Size(100, 30));
  scene->addChild(second);
  first->openKeyboard();
  // Opening the second box ends the first one's edit with an action other than RETURN. The return
  // callback still follows, with empty text because nothing was typed.
  second->openKeyboard();
  EXPECT_FALSE(first->isEditing());
  EXPECT_EQ(ui::EditBox::getKeyboardOwner(), second);
  EXPECT_EQ(delegate.log, (std::vector<std::string>{"begin", "end:other", "return:"}));
  second->setInputFlag(ui::EditBox::InputFlag::PASSWORD);
  second->insertText("key");
  EXPECT_EQ(second->getText(), "key");
  // Only the label is masked, with one bullet for each typed character; getText keeps the real
  // text.
  EXPECT_EQ(second->getTextLabel()->getString(), "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F");
  // Leaving the scene gives up the keyboard, so the static owner does not go on pointing at a
  // removed box.
  second->removeFromParent();
  EXPECT_EQ(ui::EditBox::getKeyboardOwner(), nullptr);
  first->setPlaceHolder("name");
  EXPECT_TRUE(first->getPlaceholderLabel()->isVisible());
  EXPECT_EQ(first->getPlaceholderLabel()->getString(), "name");
}

TEST_F(TextInputTest, RichTextReadsMarkupIntoStyledElements) {
  ui::RichText* text = ui::RichText::create();
  // This size applies where no tag sets one: "there" comes out at 18, while the font tag gives
  // "Hi" its 30.
  text->setFontSize(18);
  text->setFontFace(kFontFile);
  ASSERT_TRUE(text->initWithXML("<font color=\"#ff0000\" size=\"30\">Hi</font> there<br/>"
                                "<outline color=\"#0000ff\" size=\"2\"><b>x</b></outline><img src=\"btn_txt.png\" type='1' ></img>"));
  // The nested outline and b tags yield one element, so the five are two texts, the line break,
  // "x" and the image. The indexes below rely on this count.
  ASSERT_EQ(text->getElementCount(), 5u);
  auto* hi = static_cast<ui::RichElementText*>(text->getElement(0));
  EXPECT_EQ(hi->getType(), ui::RichElement::Type::TEXT);
  EXPECT_EQ(hi->getText(), "Hi");
  EXPECT_EQ(hi->getColor(), Color3B(255, 0, 0));
  EXPECT_EQ(hi->getStyle().fontSize, 30.0f);
  auto* there = static_cast<ui::RichElementText*>(text->getElement(1));
  EXPECT_EQ(there->getStyle().fontSize, 18.0f);
  EXPECT_EQ(there->getColor(), Color3B::WHITE);
  EXPECT_EQ(text->getElement(2)->getType(), ui::RichElement::Type::NEWLINE);
  auto* x = static_cast<ui::RichElementText*>(text->getElement(3));
  EXPECT_EQ(x->getStyle().flags, ui::RichElementText::OUTLINE_FLAG | ui::RichElementText::BOLD_FLAG);
  EXPECT_EQ(x->getStyle().outlineColor, Color3B(0, 0, 255));
  EXPECT_EQ(x->getStyle().outlineSize, 2);
  auto* img = static_cast<ui::RichElementImage*>(text->getElement(4));
  EXPECT_EQ(img->getFilePath(), "btn_txt.png");
  EXPECT_EQ(img->getTextureType(), ui::TextureResType::PLIST);
  ASSERT_EQ(text->getLines().size(), 2u);
  EXPECT_GT(text->getContentSize().width, 0.0f);
  EXPECT_FALSE(text->initWithXML("<font>open"));
}

TEST_F(TextInputTest, RichTextWrapsAtItsWidthWhenNotAdaptingToTheContent) {
  ui::RichText* text = ui::RichText::createWithXML("one two three four five six",
                                                   ValueMap{{"fontFace", Value(kFontFile)}, {"fontSize", Value(20)}});
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->getLines().size(), 1u);
  // The natural width on one line; half of it later forces at least two lines.
  const float full = text->getContentSize().width;
  text->ignoreContentAdaptWithSize(false);
  text->setContentSize(Size(full / 2, 100));
  EXPECT_GE(text->getLines().size(), 2u);
  // The small allowance absorbs float rounding in the summed widths.
  for (const auto& line : text->getLines()) EXPECT_LE(line.width, full / 2 + 0.01f);
  EXPECT_EQ(text->getContentSize(), Size(full / 2, 100));
  // The short form doubles each digit, so f becomes ff, or 255. A string that is no such colour
  // gives white.
  EXPECT_EQ(ui::RichText::color3BWithString("#0f0"), Color3B(0, 255, 0));
  EXPECT_EQ(ui::RichText::color3BWithString("red"), Color3B::WHITE);
}

TEST_F(TextInputTest, VideoPlayerAndWebViewRecordWhatTheyWereAsked) {
  ui::VideoPlayer* video = ui::VideoPlayer::create();
  std::vector<ui::VideoPlayer::EventType> events;
  video->addEventListener([&](Ref*, ui::VideoPlayer::EventType t) { events.push_back(t); });
  // Without a file the call is recorded but nothing starts, and no PLAYING event is sent.
  video->play();
  EXPECT_FALSE(video->isPlaying());
  video->setFullScreenEnabled(true);
  video->setKeepAspectRatioEnabled(true);
  video->setFileName("movie/op.mp4");
  video->play();
  EXPECT_TRUE(video->isPlaying());
  video->notifyCompleted();
  EXPECT_FALSE(video->isPlaying());
  EXPECT_EQ(video->getRecordedCalls(),
            (std::vector<std::string>{"play", "setFullScreenEnabled:true", "setKeepAspectRatioEnabled:true",
                                      "setFileName:movie/op.mp4", "play"}));
  EXPECT_EQ(events, (std::vector<ui::VideoPlayer::EventType>{ui::VideoPlayer::EventType::PLAYING,
                                                             ui::VideoPlayer::EventType::COMPLETED}));
  ui::WebView* web = ui::WebView::create();
  // rfind from position 0 can match only at the start, which makes it a prefix test.
  web->setOnShouldStartLoading([](ui::WebView*, const std::string& url) { return url.rfind("https://", 0) == 0; });
  web->loadURL("https://example.invalid/terms");
  web->loadURL("file:///etc/passwd");
  // The refused address does not replace the loaded one, yet both calls are recorded.
  EXPECT_EQ(web->getLoadedURL(), "https://example.invalid/terms");
  EXPECT_EQ(web->getRecordedCalls().size(), 2u);
}

}  // namespace
}  // namespace tovix2d::test
