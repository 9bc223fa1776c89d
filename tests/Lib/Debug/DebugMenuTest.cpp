/*
 * Pins down the debug menu's three layers: items that hold or point to a value, menus that own a
 * list of items, and the stack that runs the top menu. An item's update turns an action into a
 * step, clamps or wraps the result, refreshes the shown text and may return a sub-menu. The
 * stack's update acts on the menu that the top one returns: the same menu stays, another is
 * pushed, and null closes the top. Two recording classes write their calls into one shared log, so
 * the tests can compare the exact order.
 */
#include "Lib/Debug/DebugMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DebugMenu::Item;
using A = Item::eAction;

// Records what the stack did to it; returns whatever the test sets as the next menu.
class RecordingMenu : public DebugMenu::Menu {
public:
    // The log is held by reference: several menus and the stack append to the same list, and it
    // must outlive them all.
    RecordingMenu(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void initialize() override { m_log.push_back("init " + m_name); }
    void finalize() override { m_log.push_back("fin " + m_name); }
    DebugMenu::Menu* update() override {
        m_log.push_back("update " + m_name);
        return m_next;
    }
    void resetItemCallback() override { m_log.push_back("reset " + m_name); }
    // Starting with itself means "stay open"; a test sets another menu to open it, or null to
    // close this one.
    DebugMenu::Menu* m_next = this;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class RecordingStack : public DebugMenu::Stack {
public:
    explicit RecordingStack(std::vector<std::string>& log) : m_log(log) {}
    // Logs the size at the moment of the call, which shows that the callbacks run before the stack
    // changes: the first push reports 0, and closing the top of three reports 3.
    void popMenuCallback(DebugMenu::Menu&) override { m_log.push_back("pop " + std::to_string(size())); }
    void pushMenuCallback(DebugMenu::Menu&) override { m_log.push_back("push " + std::to_string(size())); }

private:
    std::vector<std::string>& m_log;
};

TEST(DebugMenuItem, IntegerStepsWrapAndClamp) {
    struct Case {
        const char* what;
        int32_t min, max, start;
        std::vector<A> actions;
        std::vector<int32_t> expected;
    };
    // A step that would cross a limit stops there first, and only a step starting on the limit
    // wraps. With 0..9998 the middle step is 100: 9990 would become 10090, so it stops at 9998,
    // and the next step gives 0.
    const std::vector<Case> cases = {
        {"up from the maximum wraps", 0, 9, 9, {A::StepUp}, {0}},
        {"down from the minimum wraps", 0, 9, 0, {A::StepDown}, {9}},
        {"a middle step stops at the limit, then wraps", 0, 9998, 9990, {A::StepUpMore, A::StepUpMore}, {9998, 0}},
        {"a large step down stops at the limit, then wraps", 0, 9998, 50, {A::StepDownMost, A::StepDownMost}, {0, 9998}},
        {"0 and 1 toggle", 0, 1, 0, {A::Toggle, A::Toggle}, {1, 0}},
        {"0 and 2 do not toggle", 0, 2, 1, {A::Toggle, A::Toggle}, {1, 1}},
        {"minimum above maximum steps unclamped by 10 and 100", 10, 0, 5,
         {A::StepUpMore, A::StepUpMost, A::StepDownMost, A::StepDownMore, A::StepDownMore}, {15, 115, 15, 5, -5}},
        {"minimum above maximum still wraps at a limit", 10, 0, 0, {A::StepUp, A::StepDown}, {10, 0}},
        {"decide and none leave the value", 0, 9, 4, {A::Decide, A::None}, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Item item("n", c.start, c.min, c.max);
        for (size_t i = 0; i < c.actions.size(); ++i) {
            item.update(c.actions[i]);
            EXPECT_EQ(item.m_value, c.expected[i]) << "after action " << i;
            // The text must follow the value after each action, including those that change
            // nothing.
            EXPECT_EQ(item.m_value_string, std::to_string(c.expected[i]));
        }
    }
}

TEST(DebugMenuItem, StepSizesFollowTheRange) {
    struct Case {
        int32_t range;
        int32_t small, middle, large;
    };
    // The middle step is a hundredth of the range rounded up to a multiple of ten, at least 10,
    // and the large step is ten times that. For 1100, 11 becomes 20 and 200; for 65535, 655.35
    // becomes 660 and 6600. A negative range gets the smallest steps.
    const Case cases[] = {
        {100, 1, 10, 100}, {1100, 1, 20, 200}, {65535, 1, 660, 6600}, {9998, 1, 100, 1000}, {-5, 1, 10, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        EXPECT_EQ(Item::calcAdditionalValue_Int(A::StepUp, c.range, 0), c.small);
        EXPECT_EQ(Item::calcAdditionalValue_Int(A::StepDown, c.range, 0), -c.small);
        EXPECT_EQ(Item::calcAdditionalValue_Int(A::StepUpMore, c.range, 0), c.middle);
        EXPECT_EQ(Item::calcAdditionalValue_Int(A::StepDownMore, c.range, 0), -c.middle);
        EXPECT_EQ(Item::calcAdditionalValue_Int(A::StepUpMost, c.range, 0), c.large);
        EXPECT_EQ(Item::calcAdditionalValue_Int(A::StepDownMost, c.range, 0), -c.large);
        EXPECT_EQ(Item::calcAdditionalValue_Int(A::Toggle, c.range, 0), 0);
    }
    // The last argument is the current value: a toggle returns +1 from 0 and -1 from 1, so adding
    // it flips the value.
    EXPECT_EQ(Item::calcAdditionalValue_Int(A::Toggle, 1, 0), 1);
    EXPECT_EQ(Item::calcAdditionalValue_Int(A::Toggle, 0, 0), 0) << "only a range of exactly 1 toggles";
    EXPECT_EQ(Item::calcAdditionalValue_Int(A::Toggle, 1, 1), -1);
    EXPECT_EQ(Item::calcAdditionalValue_Int(A::Decide, 100, 0), 0);
}

TEST(DebugMenuItem, PointedVariablesAreReadAndWrittenByWidth) {
    int16_t narrow = -1;
    Item item("n", 0, -5, 5);
    // The second member is the variable's width in bytes. It decides how many bytes are read and
    // written, so it has to match the type of the variable behind it.
    item.m_value_pointer = {&narrow, 2};
    Item::displayFormatter_Int(item);
    EXPECT_EQ(item.m_value_string, "-1");
    item.update(A::StepUp);
    EXPECT_EQ(narrow, 0);
    item.update(A::StepDown);
    item.update(A::StepDown);
    EXPECT_EQ(narrow, -2);

    int8_t byte = -128;
    // The limits are those of the whole 8-bit type, so stepping down from -128 must wrap through
    // the limits to 127.
    Item small("b", 0, -128, 127);
    small.m_value_pointer = {&byte, 1};
    small.update(A::StepDown);
    EXPECT_EQ(byte, 127);

    // Outside the limits: clamped first, then stepped.
    int32_t wide = 50;
    Item bound("w", &wide, 0, 9, nullptr, nullptr, Item::displayFormatter_Int);
    // Construction shows the variable as it is, even outside the limits; only a step brings it
    // back into range.
    EXPECT_EQ(bound.m_value, 50);
    EXPECT_EQ(bound.m_value_string, "50");
    bound.update(A::StepDown);
    // 50 is clamped to 9 and then lowered to 8. Stepping up from 50 also starts at 9, which is the
    // maximum, and so wraps to 0.
    EXPECT_EQ(wide, 8);
    wide = 50;
    bound.update(A::StepUp);
    EXPECT_EQ(wide, 0);

    // Other widths read 0 and write nothing.
    int32_t odd = 7;
    Item three("o", 0, 0, 9);
    three.m_value_pointer = {&odd, 3};
    EXPECT_EQ(three.currentInt(), 0);
    three.update(A::StepUp);
    EXPECT_EQ(odd, 7);
    // The item's own value still steps from 0 to 1; only the variable is left out.
    EXPECT_EQ(three.m_value, 1);
}

TEST(DebugMenuItem, SettersClampOnlyTheHeldValue) {
    Item held("h", 0, 0, 9);
    held.setValue(20);
    EXPECT_EQ(held.m_value, 9);
    // New limits clamp a held value at once, from 9 down to 5, without waiting for the next step.
    held.setMinMax(2, 5);
    EXPECT_EQ(held.m_value, 5);
    held.setMinMax(8, 3);  // an empty range clamps nothing
    EXPECT_EQ(held.m_value, 5);
    held.setValue(-40);
    EXPECT_EQ(held.m_value, -40);
    held.setMinMax(4, 4);  // equal limits are a range of one value
    EXPECT_EQ(held.m_value, 4);

    int32_t var = 0;
    Item bound("b", &var, 0, 9, nullptr, nullptr, Item::displayFormatter_Int);
    // For a pointed variable, setValue writes it unclamped and leaves m_value untouched.
    // setValueBoth clamps first, then stores 9 in both.
    bound.setValue(20);
    EXPECT_EQ(var, 20);
    EXPECT_EQ(bound.m_value, 0);
    bound.setValueBoth(20);
    EXPECT_EQ(var, 9);
    EXPECT_EQ(bound.m_value, 9);

    Item f("f", 0, 0, 0);
    // The float argument selects the overload that sets m_fvalue.
    f.setValue(3.5f);  // float limits start empty
    EXPECT_FLOAT_EQ(f.m_fvalue, 3.5f);
    f.setMinMax(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(f.m_fvalue, 1.0f);
}

TEST(DebugMenuItem, FloatStepsAreFractionsOfTheRange) {
    Item f("f", 0, 0, 0, nullptr, nullptr, Item::displayFormatter_Float);
    // Kind 2 makes update step m_fvalue by fractions of the float limits, not m_value by the
    // integer steps.
    f.m_value_type = 2;
    f.setMinMax(0.0f, 10.0f);
    f.setValue(5.0f);
    // The steps are a thousandth, a hundredth and a tenth of the range, here 0.01, 0.1 and 1. The
    // value runs 5, 5.01, 4.91, 5.91, 6.01, 5.01.
    f.update(A::StepUp);
    EXPECT_FLOAT_EQ(f.m_fvalue, 5.01f);
    f.update(A::StepDownMore);
    EXPECT_FLOAT_EQ(f.m_fvalue, 4.91f);
    f.update(A::StepUpMost);
    EXPECT_FLOAT_EQ(f.m_fvalue, 5.91f);
    f.update(A::StepUpMore);
    EXPECT_FLOAT_EQ(f.m_fvalue, 6.01f);
    f.update(A::StepDownMost);
    EXPECT_FLOAT_EQ(f.m_fvalue, 5.01f);
    // Starts on the maximum, so the next step up wraps to the minimum, as with integers.
    f.setValue(10.0f);
    f.update(A::StepUp);
    EXPECT_FLOAT_EQ(f.m_fvalue, 0.0f);
    EXPECT_EQ(f.m_value_string, "0");
    // A negative range gives the step that a range of 1 would, hence -0.1 and not a tenth of -3.
    EXPECT_FLOAT_EQ(Item::calcAdditionalValue_Float(A::StepDownMost, -3.0f), -0.1f);
    EXPECT_FLOAT_EQ(Item::calcAdditionalValue_Float(A::Toggle, 10.0f), 0.0f);

    float pointed = 0.5f;
    f.m_value_pointer = {&pointed, 4};
    f.setMinMax(0.0f, 1.0f);
    // Range 1 makes the largest step 0.1, and it is added to the 4-byte variable, not only to the
    // item.
    f.update(A::StepUpMost);
    EXPECT_FLOAT_EQ(pointed, 0.6f);
}

TEST(DebugMenuItem, BoolAndZeroRangeAreIntegerKindsOfTheirLimits) {
    struct Case {
        int32_t kind, min, max;
        bool isBool, zeroRange;
    };
    // Kinds 1 and 3 count as integers and kind 2 does not. Bool needs limits of exactly 0 and 1; a
    // zero range needs equal limits, whatever their value.
    const Case cases[] = {
        {1, 0, 1, true, false}, {3, 0, 1, true, false}, {2, 0, 1, false, false}, {1, 0, 2, false, false},
        {1, 1, 1, false, true}, {3, 4, 4, false, true},  {2, 4, 4, false, false}, {1, 0, 9, false, false},
    };
    for (const Case& c : cases) {
        Item item("k", c.min, c.min, c.max);
        item.m_value_type = c.kind;
        EXPECT_EQ(item.valueTypeIsBool(), c.isBool) << c.kind << " " << c.min << ".." << c.max;
        EXPECT_EQ(item.valueRangeIsZero(), c.zeroRange) << c.kind << " " << c.min << ".." << c.max;
    }
}

TEST(DebugMenuItem, KindsWithoutStepsAreNotChanged) {
    // Neither kind has a stepping rule, so an update must leave the value at 3.
    for (int32_t kind : {0, 7}) {
        Item item("k", 3, 0, 9);
        item.m_value_type = kind;
        item.update(A::StepUp);
        EXPECT_EQ(item.m_value, 3) << kind;
    }
    // An item built without a value has kind 0 and empty text, which makes it a plain line in the
    // menu.
    Item line("line", nullptr, nullptr);
    EXPECT_EQ(line.m_value_type, 0);
    EXPECT_EQ(line.m_value_string, "");
    EXPECT_FALSE(line.valueTypeIsBool());
    EXPECT_TRUE(Item("b", 0, 2, nullptr, nullptr, Item::displayFormatter_Bool).valueTypeIsBool());
    EXPECT_TRUE(Item("z", 4, 4, 4).valueRangeIsZero());
}

TEST(DebugMenuItem, FormattersFillTheValueText) {
    Item choice("c", 1, 2, nullptr, nullptr, Item::displayFormatter_Bool);
    EXPECT_EQ(choice.m_value_string, "true");
    choice.update(A::Toggle);
    EXPECT_EQ(choice.m_value_string, "false");

    std::string text = "hello";
    Item s("s", 0, 0, 0, nullptr, nullptr, Item::displayFormatter_String);
    EXPECT_EQ(s.m_value_string, "");
    // The text pointer is set after construction, so the shown text stays empty until an update
    // runs the formatter again; A::None is enough for that.
    s.m_value_pointer = {&text, 0};
    s.update(A::None);
    EXPECT_EQ(s.m_value_string, "hello");
}

TEST(DebugMenuItem, OnlyDecideOpensTheSubMenu) {
    std::vector<std::string> log;
    RecordingMenu sub("sub", log);
    // A sub-menu is returned by update, not opened by the item; pushing it is left to the stack.
    Item line("open", &sub, nullptr);
    EXPECT_EQ(line.update(A::Decide), &sub);
    for (A a : {A::None, A::StepUp, A::StepDownMost, A::Toggle}) EXPECT_EQ(line.update(a), nullptr) << a;

    int handled = 0;
    // A custom handler takes the place of the default handling, so even Decide no longer returns
    // the sub-menu, though the item has one.
    Item::UpdateFunction handlerOnly{[&](Item&, A) { ++handled; }, nullptr};
    Item quiet("quiet", &sub, &handlerOnly);
    EXPECT_EQ(quiet.update(A::Decide), nullptr);
    EXPECT_EQ(handled, 1);
}

// DecideFunc takes its function as a template argument, which cannot capture a local variable. The
// counter is therefore global, and the test sets it to 0 first.
int g_decided = 0;
void countDecide() { ++g_decided; }

TEST(DebugMenuItem, DecideFuncRunsOnDecideOnly) {
    g_decided = 0;
    std::vector<std::string> log;
    RecordingMenu sub("sub", log);
    Item item("act", 3, 0, 9, &sub, &DebugMenu::DecideFunc<countDecide>::UF);
    item.update(A::StepUp);
    EXPECT_EQ(g_decided, 0);
    EXPECT_EQ(item.m_value, 4);  // the default stepping still runs
    EXPECT_EQ(item.update(A::Decide), &sub);
    EXPECT_EQ(g_decided, 1);
}

TEST(DebugMenuStack, PushesAndPopsWhatTheTopReturns) {
    std::vector<std::string> log;
    RecordingStack stack(log);
    stack.update();  // empty: nothing
    EXPECT_TRUE(log.empty());

    RecordingMenu a("a", log), b("b", log);
    // Logs only the push: reset puts the menu on the stack without calling its initialize, unlike
    // a menu opened by update.
    stack.reset(&a);
    EXPECT_EQ(log, (std::vector<std::string>{"push 0"}));
    log.clear();

    stack.update();  // stays
    a.m_next = &b;
    stack.update();  // opens b
    EXPECT_EQ(stack.top(), &b);
    // Returning a menu that already lies lower does not go back to it; it is pushed a second time,
    // giving a, b, a.
    b.m_next = &a;
    stack.update();  // a again, though it is lower
    EXPECT_EQ(stack.size(), 3u);
    a.m_next = nullptr;
    stack.update();  // the top a closes
    EXPECT_EQ(stack.top(), &b);
    // The order matters: a new menu is initialized before the push callback, and a closing one is
    // finalized before the pop callback.
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "update a", "init b", "push 1", "update b", "init a",
                                             "push 2", "update a", "fin a", "pop 3"}));
    log.clear();

    // Removes b and then a from the top down, with a pop callback for each.
    stack.reset(nullptr);  // no finalize, every menu stays alive
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"pop 2", "pop 1"}));
}

TEST(DebugMenuMenu, ResetItemBindsAndCallsBack) {
    std::vector<std::string> log;
    RecordingMenu m("m", log);
    Item items[] = {Item("x", 1, 0, 3), Item("y", 2, 0, 3)};
    m.resetItem(items, 2);
    // The menu keeps the caller's pointer and makes no copy, so the array has to live as long as
    // the menu uses it.
    EXPECT_EQ(m.items(), items);
    EXPECT_EQ(m.itemCount(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"reset m"}));
}

}  // namespace
