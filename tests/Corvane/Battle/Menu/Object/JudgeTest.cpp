/*
 * Checks the pop-up for added judge points and the final round icon. The fixture registers
 * stand-alone digit frames in the global sprite frame cache, and shown() turns the frames found on
 * the visible sprites back into text such as "[120]". Time passes through frames(), while the
 * pop-up also needs updatePoints() to notice that its clip has ended.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Corvane/Battle/Menu/Object/Judge.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/renderer/Texture2D.h"

namespace {

using Corvane::Battle::Menu::Object::AddJudge;
using Corvane::Battle::Menu::Object::FinalRound;

// The ten digit frames and the question mark, each its own frame of one small texture.
class JudgeTest : public MenuWidgetTest {
protected:
  void SetUp() override {
    MenuWidgetTest::SetUp();
    // The frames share one texture and one rectangle, so they look alike; shown() tells them apart
    // by pointer.
    m_sheet = tovix2d::adoptRef(new tovix2d::Texture2D());
    ASSERT_TRUE(m_sheet->initWithSize(16, 16, tovix2d::Texture2D::PixelFormat::RGBA8888));
    for (int d = 0; d < 10; ++d) cache("num_judge_point_" + std::to_string(d) + ".png", std::to_string(d));
    cache("num_judge_point_question.png", "?");
  }
  void TearDown() override {
    // The cache is shared by the whole process, so the names are taken out again for the tests
    // that follow.
    for (const auto& f : m_frames) tovix2d::SpriteFrameCache::getInstance()->removeSpriteFrameByName(f.second);
    MenuWidgetTest::TearDown();
  }
  void cache(const std::string& name, const std::string& shown) {
    tovix2d::SpriteFrame* frame = tovix2d::SpriteFrame::createWithTexture(m_sheet.get(), tovix2d::Rect(0, 0, 16, 16));
    tovix2d::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    m_frames[frame] = name;
    m_shown[name] = shown;
  }
  // The shown layout's digits, from sprite 1 on, or "" when the pop-up is hidden.
  std::string shown(AddJudge& icon) {
    tovix2d::Node& add = Tovix2dEx::child(icon.nodeTree(), "node_num_add");
    if (!add.isVisible()) return "";
    std::string text;
    for (int n = 1; n <= 6; ++n) {
      tovix2d::Node& layout = Tovix2dEx::child(add, "node_num_" + std::to_string(n));
      if (!layout.isVisible()) continue;
      // Each visible layout adds its own bracket, so two layouts shown at once would read
      // "[..][..]" and fail the comparison. A sprite whose frame is not one of the fixture's reads
      // as "-".
      text += "[";
      for (int k = 1; k <= n; ++k) {
        auto& sprite = Tovix2dEx::child<tovix2d::Sprite>(layout, "spr_judge_num_0" + std::to_string(k));
        const auto f = m_frames.find(sprite.getSpriteFrame());
        text += f != m_frames.end() ? m_shown[f->second] : "-";
      }
      text += "]";
    }
    return text;
  }

  tovix2d::RefPtr<tovix2d::Texture2D> m_sheet;
  std::map<tovix2d::SpriteFrame*, std::string> m_frames;
  std::map<std::string, std::string> m_shown;
};

TEST_F(JudgeTest, AnAdditionShowsItsDigitsInTheLayoutOfItsCount) {
  struct Case {
    int points;
    bool hidden;
    const char* shown;
  };
  // The layouts reach six digits, so 999999 is the largest number shown and 1000000 shows nothing,
  // as do nought and negative points. Hidden points take the one-digit layout with a question
  // mark, however many digits they have.
  const Case cases[] = {{7, false, "[7]"},      {120, false, "[120]"}, {999999, false, "[999999]"},
                        {10, false, "[10]"},    {0, false, ""},        {-5, false, ""},
                        {1000000, false, ""},   {120, true, "[?]"},    {999999, true, "[?]"}};
  for (const Case& c : cases) {
    tovix2d::RefPtr<AddJudge> icon = AddJudge::create();
    scene->addChild(icon.get());
    EXPECT_EQ(shown(*icon), "");
    icon->showPoints(c.points, c.hidden);
    EXPECT_EQ(shown(*icon), c.shown) << c.points << (c.hidden ? " hidden" : "");
    icon->removeFromParent();
  }
}

TEST_F(JudgeTest, TheAdditionHidesWhenItsClipHasEnded) {
  tovix2d::RefPtr<AddJudge> icon = AddJudge::create();
  scene->addChild(icon.get());
  icon->showPoints(42, false);
  // An update while the clip still runs must leave the number up.
  icon->updatePoints();
  EXPECT_EQ(shown(*icon), "[42]");
  // Long enough for the clip to end; the check follows an updatePoints() call, which does the
  // hiding.
  frames(40);
  icon->updatePoints();
  EXPECT_EQ(shown(*icon), "");
  icon->removeFromParent();
}

TEST_F(JudgeTest, TheFinalRoundIconPlaysItsEntranceAndExit) {
  tovix2d::RefPtr<FinalRound> icon = FinalRound::create();
  scene->addChild(icon.get());
  tovix2d::Node& node = Tovix2dEx::child(icon->nodeTree(), "node_final_round");
  EXPECT_FALSE(node.isVisible());
  // With nothing played yet the icon already counts as done, so a caller waiting on isDone() does
  // not hang.
  EXPECT_TRUE(icon->isDone());
  // 0 plays the entrance clip and 1 the exit clip. The second play() follows a finished first one,
  // so isDone() must turn false again.
  for (int which : {0, 1}) {
    icon->play(which);
    EXPECT_TRUE(node.isVisible());
    EXPECT_FALSE(icon->isDone());
    EXPECT_TRUE(icon->animationManager()->hasAnimationClip(&node, which == 1 ? "o_final_round" : "i_final_round"));
    frames(40);
    EXPECT_TRUE(icon->isDone());
  }
  icon->hideIcon();
  EXPECT_FALSE(node.isVisible());
  icon->removeFromParent();
}

}  // namespace
