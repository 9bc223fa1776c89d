/*
 * Checks the text that thrown errors carry and how the main loop's handler reacts from frame to
 * frame. The handler is called once per frame with the exception of that frame, or with null for a
 * normal one. It shows a box for an error, and stops the loop when the same error comes in two
 * frames running. Recorder takes the place of the box and the stop, so the tests can look at both.
 */
#include "Base/Exception.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Exception, MakeStringHasFourLines) {
  EXPECT_EQ(makeStringForException("M", "F", 12, "G"), "F\nline: 12\nfunc: G()\nM");
  EXPECT_EQ(makeStringForException("", "a.cpp", -3, "f"), "a.cpp\nline: -3\nfunc: f()\n");
}

// Throws through the macro and gives back the error's text. The empty return is there for the case
// that nothing was thrown.
std::string conditionText(const std::string& message) {
  try {
    VOP_THROW_IF(true, "%s", message.c_str());
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return {};
}

TEST(Exception, ConditionTextIsCutTo511Bytes) {
  const std::string text = conditionText(std::string(600, 'x'));
  const auto pos = text.find("()\n");
  ASSERT_NE(pos, std::string::npos);
  // What follows the function line is the condition text. "cond: true\n" takes 11 of its 511
  // bytes, which leaves room for 500 of the 600 x characters.
  const std::string part = text.substr(pos + 3);
  EXPECT_EQ(part.size(), 511u);
  EXPECT_EQ(part.rfind("cond: true\n", 0), 0u);
}

TEST(Exception, ConditionKeepsPercentSignsOfTheMessage) {
  // The message is an argument of "%s", so its own percent sign is plain text and not a format to
  // be filled in.
  const std::string text = conditionText("100%s done");
  EXPECT_NE(text.find("cond: true\n100%s done"), std::string::npos);
}

TEST(Exception, RefOfThrowAnswersPresentObjectAndThrowsOnNull) {
  int value = 7;
  // The macro gives the object itself and no copy, so the address is that of value.
  EXPECT_EQ(&VOP_REF_OF_THROW(&value), &value);
  int* none = nullptr;
  try {
    VOP_REF_OF_THROW(none);
    FAIL();
  } catch (const std::runtime_error& e) {
    const std::string s = e.what();
    EXPECT_NE(s.find("\nline: 17\nfunc: refOfThrow()\n"), std::string::npos);
    EXPECT_NE(s.find("func: TestBody()\nnone"), std::string::npos);
  }
}

// Both callbacks hold this, so a Recorder must stay in place and outlive the handler that make()
// returns.
struct Recorder {
  std::vector<std::pair<std::string, std::string>> boxes;
  int stops = 0;
  Vop::MainLoopExceptionHandler make() {
    return Vop::MainLoopExceptionHandler(
        [this](const std::string& t, const std::string& title) { boxes.emplace_back(t, title); },
        [this] { ++stops; });
  }
};

// Each call makes a new exception object, so the handler cannot recognise a repeat by the object's
// identity.
std::exception_ptr error(const char* what) { return std::make_exception_ptr(std::runtime_error(what)); }

TEST(Exception, HandlerStopsOnSameExceptionInConsecutiveFrames) {
  Recorder r;
  auto h = r.make();
  h(nullptr);
  h(error("boom"));
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].first, "boom");
  // The type by its readable name, as a player or tester can report it.
  EXPECT_EQ(r.boxes[0].second, "exception: std::runtime_error");
  // The second "boom" in a row brings the halt notice instead of the error's own text, stops once
  // and empties the memory.
  h(error("boom"));
  ASSERT_EQ(r.boxes.size(), 2u);
  EXPECT_EQ(r.boxes[1].first, "Appication halts with tovix2d::Director::stopAnimation()");
  EXPECT_EQ(r.boxes[1].second, "DETECTED REPEATING EXCEPTION");
  EXPECT_EQ(r.stops, 1);
  EXPECT_TRUE(h.memory().empty());
}

TEST(Exception, HandlerShowsTwiceWhenANormalFrameComesBetween) {
  Recorder r;
  auto h = r.make();
  h(error("boom"));
  // The normal frame breaks the run, so the next "boom" is shown as a new error and nothing stops.
  h(nullptr);
  h(error("boom"));
  EXPECT_EQ(r.boxes.size(), 2u);
  EXPECT_EQ(r.boxes[1].first, "boom");
  EXPECT_EQ(r.stops, 0);
}

TEST(Exception, HandlerNamesTheFileErrorReadably) {
  Recorder r;
  auto h = r.make();
  h(std::make_exception_ptr(Vop::FileError("2D/scene/title/kz_menu_title.ccreator: cut short")));
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].first, "2D/scene/title/kz_menu_title.ccreator: cut short");
  EXPECT_EQ(r.boxes[0].second, "exception: Vop::FileError");
}

TEST(Exception, HandlerNamesNonStandardExceptionsUnknown) {
  Recorder r;
  auto h = r.make();
  // An int is no std::exception and has no what(), so both texts fall back to fixed words.
  h(std::make_exception_ptr(42));
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].first, "(not available)");
  EXPECT_EQ(r.boxes[0].second, "exception: (unknown)");
}

}  // namespace
