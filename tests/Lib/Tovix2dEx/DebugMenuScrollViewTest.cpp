/*
 * Drives a debug menu through a running director with simulated touches. A view builds its rows
 * from an array of items and works on that array directly: a touch changes the item's value, and a
 * later frame shows it in the row. A stack layer holds the open views, covers the lower one when a
 * sub-menu is pushed and uncovers it when the sub-menu returns. Touches are handed to the GL view
 * as they happen, but their effects are checked after a following frame(), so most steps here are
 * a touch, a frame and then the checks.
 */
#include "Tovix2dEx/DebugMenuScrollView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tovix2d/tovix2d.h"

namespace {

using View = Tovix2dEx::DebugMenuScrollView;
using Part = View::RowPart;
constexpr float kWidth = 1136.0f;
constexpr float kHeight = 640.0f;

class DebugMenuScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pool is made before the view and the scene, so that it can collect what they
        // autorelease.
        m_pool = std::make_unique<tovix2d::AutoreleasePool>("debug-view");
        director = tovix2d::Director::getInstance();
        director->setAnimationInterval(1.0f / 30.0f);
        director->setFixedStep(true);
        view = tovix2d::GLView::createWithRect("debug", tovix2d::Rect(0, 0, kWidth, kHeight));
        director->setOpenGLView(view);
        scene = tovix2d::Scene::create();
        director->runWithScene(scene);
        frame();
    }
    void TearDown() override {
        // The pool goes before the director, so that objects it still holds are released while the
        // engine exists.
        m_pool.reset();
        tovix2d::Director::destroyInstance();
        tovix2d::AsyncTaskPool::destroyInstance();
        tovix2d::FileUtils::destroyInstance();
    }

    // One call is one frame. The tests count time in these calls, not by the clock.
    void frame() { director->mainLoop(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Fingers in world points (origin bottom left).
    void down(float x, float y) { touch(&tovix2d::GLView::handleTouchesBegin, x, y); }
    void move(float x, float y) { touch(&tovix2d::GLView::handleTouchesMove, x, y); }
    void up(float x, float y) { touch(&tovix2d::GLView::handleTouchesEnd, x, y); }
    // The member pointer picks the begin, move or end handler, and the fixed id makes all calls
    // belong to one finger. The view counts y from the top, so it is turned over here: a world y
    // of 300 is sent as 640 - 300 = 340.
    void touch(void (tovix2d::GLView::*f)(int, const std::intptr_t*, const float*, const float*), float x, float y) {
        std::intptr_t id = 1;
        float fy = kHeight - y;
        (view->*f)(1, &id, &x, &fy);
    }
    // Converting the middle of the content box accounts for the node's anchor, its scale and all
    // its parents, so a tap lands on the node wherever the scroll view has put it.
    static tovix2d::Vec2 centre(const tovix2d::Node& node) {
        const tovix2d::Size s = node.getContentSize();
        return node.convertToWorldSpace(tovix2d::Vec2(s.width / 2, s.height / 2));
    }
    void tap(const tovix2d::Node& node) {
        const tovix2d::Vec2 p = centre(node);
        // Press and lift come with no frame between them; the caller runs one to see the result.
        down(p.x, p.y);
        up(p.x, p.y);
    }

    tovix2d::Director* director = nullptr;
    tovix2d::GLView* view = nullptr;
    tovix2d::Scene* scene = nullptr;
    std::unique_ptr<tovix2d::AutoreleasePool> m_pool;
};

TEST_F(DebugMenuScrollViewTest, RowsLieFiftyTwoApartOverAStripForTheReturnButton) {
    DebugMenu::Item items[] = {
        DebugMenu::Item("Flag", 0, 0, 1),
        DebugMenu::Item("Count", 5, 0, 99),
        DebugMenu::Item("Action", nullptr, nullptr),
        DebugMenu::Item("Fixed", 5, 0, 99),
        // An integer shown as no text: nothing to step.
        DebugMenu::Item("Blank", 5, 0, 99, nullptr, nullptr, [](DebugMenu::Item& item) { item.m_value_string.clear(); }),
    };
    items[1].m_label_color = {0, 0, 255};
    items[2].m_label_color = {0, 0, 0};
    // The type is overwritten on an otherwise ordinary number line. The table below expects its 5
    // to be shown, but without step buttons.
    items[3].m_value_type = 7;
    View menu;
    menu.resetItem(items, 5);
    ASSERT_NE(menu.dimLayer(), nullptr);
    EXPECT_EQ(menu.dimLayer()->getOpacity(), 192);
    for (int row = 0; row < 3; ++row) {
        // Rows run downwards from zero, so y is negative: -52 - 4 = -56 for row 0 and -156 - 4 =
        // -160 for row 2.
        EXPECT_FLOAT_EQ(menu.rowItem(row, Part::Name)->getPositionY(), -52.0f * static_cast<float>(row + 1) - 4.0f);
    }
    tovix2d::ui::ScrollView& scroll = *menu.scrollView();
    EXPECT_EQ(scroll.getPosition(), tovix2d::Vec2(0, 16));
    // The scroll view starts 16 above the bottom and is 640 - 16 = 624 high, which leaves the
    // strip to the return button.
    EXPECT_EQ(scroll.getContentSize(), tovix2d::Size(kWidth, kHeight - 16));
    EXPECT_FALSE(scroll.isBounceEnabled());
    EXPECT_EQ(menu.returnButton()->getPosition(), tovix2d::Vec2(kWidth, 0));
    EXPECT_EQ(menu.rowLabel(0, Part::Name)->getString(), "Flag");
    // A name takes its line's colour; black keeps the label's own.
    EXPECT_EQ(menu.rowLabel(1, Part::Name)->getTextColor(), tovix2d::Color4B(0, 0, 255, 255));
    EXPECT_EQ(menu.rowLabel(2, Part::Name)->getTextColor(), tovix2d::Label::create()->getTextColor());

    struct Case {
        int row;
        bool buttons;
        int valueTag;
        const char* value;
    };
    // Only the line with the range 0 to 1 has a value that acts as a toggle; Count, with the range
    // 0 to 99, gets the four step buttons instead.
    const Case cases[] = {{0, false, DebugMenu::Item::Toggle, "0"},
                          {1, true, DebugMenu::Item::None, "5"},
                          {2, false, DebugMenu::Item::None, ""},
                          {3, false, DebugMenu::Item::None, "5"},
                          {4, false, DebugMenu::Item::None, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        for (Part p : {Part::UpMore, Part::DownMore, Part::Up, Part::Down}) {
            EXPECT_EQ(menu.rowItem(c.row, p)->isVisible(), c.buttons);
        }
        EXPECT_EQ(menu.rowItem(c.row, Part::Value)->getTag(), c.valueTag);
        EXPECT_EQ(menu.rowLabel(c.row, Part::Value)->getString(), c.value);
    }
    // The visible buttons line up leftwards from the right edge, the value left of them.
    const tovix2d::Node* upMore = menu.rowItem(1, Part::UpMore);
    EXPECT_FLOAT_EQ(upMore->getPositionX(), kWidth - 4);
    const tovix2d::Node* down = menu.rowItem(1, Part::Down);
    const tovix2d::Node* value = menu.rowItem(1, Part::Value);
    // Positions here are right edges. The value ends where Down begins, which makes Down the
    // leftmost of the four buttons.
    EXPECT_FLOAT_EQ(value->getPositionX(), down->getPositionX() - down->getContentSize().width);
    EXPECT_LT(value->getPositionX(), kWidth - 4 - 3 * upMore->getContentSize().width);
    // A row without buttons keeps its value at the edge.
    EXPECT_FLOAT_EQ(menu.rowItem(0, Part::Value)->getPositionX(), kWidth - 4);
    // Asking again for the layer of a view that is already built returns the same layer, not a
    // second one.
    EXPECT_EQ(menu.createLayer(), menu.dimLayer());
}

TEST_F(DebugMenuScrollViewTest, TappingABoolValueTogglesItAndHoldingStepsEveryEleventhFrame) {
    DebugMenu::Item items[] = {DebugMenu::Item("Flag", 0, 0, 1), DebugMenu::Item("Count", 5, 0, 99)};
    View menu;
    menu.resetItem(items, 2);
    Tovix2dEx::DebugMenuStackLayer stack(&menu);
    scene->addChild(stack.createLayer());
    frame();

    tap(*menu.rowItem(0, Part::Value));
    frame();
    EXPECT_EQ(items[0].m_value, 1);
    EXPECT_EQ(menu.rowLabel(0, Part::Value)->getString(), "1");
    tap(*menu.rowItem(0, Part::Value));
    frame();
    EXPECT_EQ(items[0].m_value, 0);
    // Tapping a name of a line without a sub-menu changes nothing.
    tap(*menu.rowItem(1, Part::Name));
    frame();
    EXPECT_EQ(items[1].m_value, 5);

    const tovix2d::Vec2 p = centre(*menu.rowItem(1, Part::Up));
    down(p.x, p.y);
    // Steps fall on frames 11, 22 and 33 of the hold. Ten frames leave the 5, the next makes 6, 21
    // more reach frame 32 and have passed one step, and 11 more reach frame 43 and have passed
    // another.
    frames(10);
    EXPECT_EQ(items[1].m_value, 5);
    frame();
    EXPECT_EQ(items[1].m_value, 6);
    frames(21);
    EXPECT_EQ(items[1].m_value, 7);
    frames(11);
    EXPECT_EQ(items[1].m_value, 8);
    // Lifted over the button: one more step.
    up(p.x, p.y);
    frame();
    EXPECT_EQ(items[1].m_value, 9);
    EXPECT_EQ(menu.rowLabel(1, Part::Value)->getString(), "9");
    // Moved off before the lift: no step.
    down(p.x, p.y);
    move(p.x, p.y + 200);
    up(p.x, p.y + 200);
    frames(3);
    EXPECT_EQ(items[1].m_value, 9);
    // The value is drawn at its item's text scale, and its tap area follows.
    items[1].m_value_scale = 2.0f;
    frame();
    EXPECT_FLOAT_EQ(menu.rowLabel(1, Part::Value)->getScaleX(), 2.0f);
    // A label's own content size ignores its scale, so the row item has to be twice as wide to
    // cover the enlarged text.
    EXPECT_FLOAT_EQ(menu.rowItem(1, Part::Value)->getContentSize().width,
                    2.0f * menu.rowLabel(1, Part::Value)->getContentSize().width);
}

TEST_F(DebugMenuScrollViewTest, ASubMenuIsPushedAndTheReturnButtonPopsItOnTheNextFrame) {
    // Items refer to their sub-menu by address, and views to their items. Each is therefore
    // declared before whatever points to it, so that it is also destroyed after it.
    DebugMenu::Item subItems[] = {DebugMenu::Item("Inner", 1, 0, 9)};
    View sub;
    sub.resetItem(subItems, 1);
    DebugMenu::Item items[] = {DebugMenu::Item("Open", &sub, nullptr)};
    View top;
    top.resetItem(items, 1);
    Tovix2dEx::DebugMenuStackLayer stack(&top);
    tovix2d::Layer* layer = stack.createLayer();
    scene->addChild(layer);
    // Something running on the top view, to see it stop while the view is covered.
    top.dimLayer()->scheduleUpdate();
    frame();

    tap(*top.rowItem(0, Part::Name));
    frame();
    ASSERT_EQ(stack.currentMenu(), &sub);
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    EXPECT_FALSE(top.dimLayer()->isVisible());
    EXPECT_TRUE(director->getScheduler()->isTargetPaused(top.dimLayer())) << "the view below is paused";
    // The last child is drawn on top, so the pushed view has to be at the back of the list.
    EXPECT_EQ(layer->getChildren().back(), sub.dimLayer());
    // The view below takes no touches while covered.
    tap(*sub.returnButton());
    // The tap alone does not pop the view: it is still current here and goes in the next frame,
    // not in the middle of its own touch handling.
    EXPECT_EQ(stack.currentMenu(), &sub);
    frame();
    EXPECT_EQ(stack.currentMenu(), &top);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_TRUE(top.dimLayer()->isVisible());
    EXPECT_FALSE(director->getScheduler()->isTargetPaused(top.dimLayer())) << "and resumed";
    // The popped layer is detached but not destroyed. The sub-menu keeps it, and the second push
    // below uses it again.
    EXPECT_EQ(sub.dimLayer()->getParent(), nullptr);

    // Pushed again, the kept view still answers touches.
    tap(*top.rowItem(0, Part::Name));
    frame();
    ASSERT_EQ(stack.currentMenu(), &sub);
    const tovix2d::Vec2 p = centre(*sub.rowItem(0, Part::Up));
    down(p.x, p.y);
    up(p.x, p.y);
    frame();
    // A short tap on Up counts as one step on the lift, so 1 becomes 2.
    EXPECT_EQ(subItems[0].m_value, 2);
    // The last return closes the stack.
    tap(*sub.returnButton());
    frame();
    tap(*top.returnButton());
    frame();
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(DebugMenuScrollViewTest, DraggingMovesTheNamesWithinTheirLimits) {
    // The name has to be wider than half the view, 568, or there would be nothing to drag.
    const std::string longName(120, 'W');
    DebugMenu::Item items[] = {DebugMenu::Item(longName, 0, 0, 9)};
    View menu;
    menu.resetItem(items, 1);
    Tovix2dEx::DebugMenuStackLayer stack(&menu);
    scene->addChild(stack.createLayer());
    frame();
    const float excess = menu.rowItem(0, Part::Name)->getContentSize().width - kWidth / 2;
    ASSERT_GT(excess, 0.0f);

    down(600, 300);
    move(700, 300);
    frame();
    // The drag goes 100 to the right but is stopped at 4, the right-hand limit.
    EXPECT_FLOAT_EQ(menu.nameOffset(), 4.0f);
    move(200, 300);
    move(-5000, 300);
    frame();
    // To the left the offset ends at the part of the name that exceeds half the width, so however
    // far the finger goes, the end of the name stays in reach.
    EXPECT_FLOAT_EQ(menu.nameOffset(), -excess);
    EXPECT_FLOAT_EQ(menu.rowItem(0, Part::Name)->getPositionX(), -excess);
    up(-5000, 300);
}

TEST_F(DebugMenuScrollViewTest, MarkersAndForeachAndStackFaults) {
    DebugMenu::Item inner[] = {DebugMenu::Item("Deep", 0, 0, 9)};
    View deep;
    deep.resetItem(inner, 1);
    DebugMenu::Item items[] = {DebugMenu::Item("A", &deep, nullptr), DebugMenu::Item("B", 0, 0, 9)};
    items[1].m_marker = true;
    View menu;
    menu.resetItem(items, 2);
    EXPECT_EQ(menu.marker(0), nullptr);
    ASSERT_NE(menu.marker(1), nullptr);
    EXPECT_EQ(menu.marker(1)->getParent(), menu.rowItem(1, Part::Name));
    // A child with a negative z order is drawn before its parent, which puts the marker behind the
    // name.
    EXPECT_EQ(menu.marker(1)->getLocalZOrder(), -1);
    EXPECT_EQ(static_cast<tovix2d::Label*>(menu.marker(1))->getTextColor(), tovix2d::Color4B(255, 0, 255, 255));
    menu.setMarkerVisible(1, false);
    EXPECT_FALSE(menu.marker(1)->isVisible());
    // Row 0 has no marker and row 7 does not exist; both calls must pass without effect.
    menu.setMarkerVisible(0, false);
    menu.setMarkerVisible(7, false);
    menu.setReturnButtonVisible(false);
    EXPECT_FALSE(menu.returnButton()->isVisible());

    std::vector<View*> seen;
    menu.foreachMenu([&seen](View& v) { seen.push_back(&v); });
    // The view itself comes first, then the one reached through its item.
    EXPECT_EQ(seen, (std::vector<View*>{&menu, &deep}));
    EXPECT_THROW(menu.foreachMenu(nullptr), std::bad_function_call);

    // A rebuild keeps the nodes and lays the rows out again.
    tovix2d::Node* dim = menu.dimLayer();
    items[0].m_label = "A2";
    menu.resetItem(items, 2);
    EXPECT_EQ(menu.dimLayer(), dim);
    EXPECT_EQ(menu.rowLabel(0, Part::Name)->getString(), "A2");
    EXPECT_EQ(menu.rowItem(2, Part::Name), nullptr);

    // Popping a view whose layer is not the last child is refused.
    Tovix2dEx::DebugMenuStackLayer stack(&menu);
    tovix2d::Layer* layer = stack.createLayer();
    // The extra node is now the last child of the stack's layer, so the view to be popped is no
    // longer at the back.
    layer->addChild(tovix2d::Node::create());
    try {
        stack.reset(nullptr);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cond: children.back() != &layer"), std::string::npos) << e.what();
    }
    deep.deleteLayer();
    EXPECT_EQ(deep.dimLayer(), nullptr);
}

}  // namespace
