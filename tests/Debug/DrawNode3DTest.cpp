/*
 * Checks a line-drawing node from three sides: the GL calls it records, the vertices it stores,
 * and the pixels a software renderer makes of it. The fixture brings up a director, a view and a
 * running scene for each test, then empties the recorded call list. That list and the
 * shareable-array switch are global, shared by the node, the helpers and the tests, so a test
 * clears the list before each step it wants to measure alone.
 */
#include "Debug/DrawNode3D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tovix2d/renderer/GLState.h"
#include "tovix2d/renderer/SoftwareRenderer.h"
#include "tovix2d/tovix2d.h"

namespace {

namespace GL = tovix2d::GL;
using Call = GL::Call;

class DrawNode3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pool comes first, before the view and the scene are created. TearDown drops it while
        // the director still exists.
        m_pool = std::make_unique<tovix2d::AutoreleasePool>("draw-node-3d");
        director = tovix2d::Director::getInstance();
        director->setAnimationInterval(1.0f / 30.0f);
        director->setFixedStep(true);
        view = tovix2d::GLView::createWithRect("lines", tovix2d::Rect(0, 0, 1136, 640));
        director->setOpenGLView(view);
        scene = tovix2d::Scene::create();
        director->runWithScene(scene);
        // One frame runs here so that its GL calls fall before the clear below and stay out of a
        // test's list.
        director->mainLoop();
        GL::setSupportsShareableVAO(true);
        GL::clearRecordedCalls();
    }
    void TearDown() override {
        // The switch outlives a test, and the first test turns it off, so it is put back here for
        // whatever runs next.
        GL::setSupportsShareableVAO(true);
        m_pool.reset();
        tovix2d::Director::destroyInstance();
        tovix2d::FileUtils::destroyInstance();
        GL::clearRecordedCalls();
    }
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const Call& c : GL::calls()) out.push_back(c.name);
        return out;
    }
    // Walks the whole list and keeps the latest match, or null when the name was not recorded. The
    // pointer leads into the list itself, so use it before the next clear or recorded call.
    static const Call* last(const std::string& name) {
        const Call* found = nullptr;
        for (const Call& c : GL::calls()) {
            if (c.name == name) found = &c;
        }
        return found;
    }

    tovix2d::Director* director = nullptr;
    tovix2d::GLView* view = nullptr;
    tovix2d::Scene* scene = nullptr;
    std::unique_ptr<tovix2d::AutoreleasePool> m_pool;
};

TEST_F(DrawNode3DTest, InitSetsUpTheBufferAndTheForegroundRunsItAgain) {
    tovix2d::RefPtr<Debug::DrawNode3D> node = Debug::DrawNode3D::create();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->capacity(), 512);
    EXPECT_EQ(node->vertexCount(), 0);
    EXPECT_TRUE(node->isDirty());
    EXPECT_EQ(node->getBlendFunc(), tovix2d::BlendFunc::ALPHA_PREMULTIPLIED);
    // The array object is bound before the buffer and the attributes so that it takes in their
    // layout. Both are unbound at the end, which keeps later GL work from changing them.
    const std::vector<std::string> setUp = {"genVertexArray", "bindVertexArray", "genBuffer", "bindBuffer", "bufferData",
                                            "enableVertexAttribArray", "vertexAttribPointer", "enableVertexAttribArray",
                                            "vertexAttribPointer", "bindBuffer", "bindVertexArray"};
    EXPECT_EQ(names(), setUp);
    const std::vector<Call>& calls = GL::calls();
    // This must stop the test on a mismatch, since the checks below index up to calls[10].
    ASSERT_EQ(calls.size(), setUp.size());
    EXPECT_EQ(calls[4], (Call{"bufferData", {GL::kArrayBuffer, 512 * 16, GL::kStreamDraw}}));
    // One vertex is 16 bytes: three floats of position at offset 0 fill 12, and four colour bytes
    // follow at offset 12, normalized to the range 0 to 1.
    EXPECT_EQ(calls[6], (Call{"vertexAttribPointer", {0, 3, GL::kFloat, 0, 16, 0}}));
    EXPECT_EQ(calls[8], (Call{"vertexAttribPointer", {1, 4, GL::kUnsignedByte, 1, 16, 12}}));
    EXPECT_EQ(calls[9], (Call{"bindBuffer", {GL::kArrayBuffer, 0}}));
    EXPECT_EQ(calls[10], (Call{"bindVertexArray", {0}}));

    // The GL context came back: the same steps again, on new names.
    GL::clearRecordedCalls();
    director->getEventDispatcher()->dispatchCustomEvent("event_come_to_foreground");
    EXPECT_EQ(names(), setUp);
    GL::clearRecordedCalls();
    // An event of another name must record nothing, so the set-up hangs on the foreground event
    // alone.
    director->getEventDispatcher()->dispatchCustomEvent("event_other");
    EXPECT_TRUE(GL::calls().empty());

    // Without shareable array objects the buffer alone is set up, and each draw lays it out.
    GL::setSupportsShareableVAO(false);
    tovix2d::RefPtr<Debug::DrawNode3D> plain = Debug::DrawNode3D::create();
    // The same steps less the three array object calls: 8 names instead of 11.
    EXPECT_EQ(names(), (std::vector<std::string>{"genBuffer", "bindBuffer", "bufferData", "enableVertexAttribArray",
                                                 "vertexAttribPointer", "enableVertexAttribArray",
                                                 "vertexAttribPointer", "bindBuffer"}));
    GL::clearRecordedCalls();
    plain->onDraw(tovix2d::Mat4::IDENTITY, 0);
    EXPECT_EQ(last("bindVertexArray"), nullptr);
    EXPECT_NE(last("vertexAttribPointer"), nullptr);
}

TEST_F(DrawNode3DTest, LinesCubesAndTheBufferGrowth) {
    tovix2d::RefPtr<Debug::DrawNode3D> node = Debug::DrawNode3D::create();
    // Corners 0 to 3 go round the face at z = 0. Corners 4 to 7 go round the face at z = 1 in the
    // opposite sense, so corner i lies over corner 7 - i, which gives the last four edges 0-7,
    // 1-6, 2-5 and 3-4.
    const tovix2d::Vec3 corners[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                      {0, 1, 1}, {1, 1, 1}, {1, 0, 1}, {0, 0, 1}};
    node->drawCube(corners, tovix2d::Color4F(1.0f, 0.5f, 0.0f, 1.0f));
    ASSERT_EQ(node->vertexCount(), 24);
    const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 7}, {1, 6}, {2, 5}, {3, 4}};
    for (int e = 0; e < 12; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(node->vertices()[2 * e].vertices, corners[edges[e][0]]);
        EXPECT_EQ(node->vertices()[2 * e + 1].vertices, corners[edges[e][1]]);
    }
    // The colour is cut down, not rounded: 0.5 * 255 = 127.5 becomes 127.
    EXPECT_EQ(node->vertices()[0].colors, tovix2d::Color4B(255, 127, 0, 255));

    // Two more vertices than the room: the room doubles.
    for (int i = 12; i < 257; ++i) node->drawLine({0, 0, 0}, {1, 1, 1}, tovix2d::Color4F(1, 1, 1, 1));
    // The cube's 12 lines and 245 more make 257 lines, so 514 vertices against a room of 512.
    EXPECT_EQ(node->vertexCount(), 514);
    EXPECT_EQ(node->capacity(), 1024);
    EXPECT_EQ(node->vertices()[513].vertices, tovix2d::Vec3(1, 1, 1));

    // A draw uploads the whole buffer only when it changed, and draws every vertex as lines.
    GL::clearRecordedCalls();
    node->onDraw(tovix2d::Mat4::IDENTITY, 0);
    ASSERT_NE(last("bufferData"), nullptr);
    // The upload has the size of the room, 1024 vertices of 16 bytes, not of the 514 in use.
    EXPECT_EQ(last("bufferData")->args[1], 1024 * 16);
    EXPECT_EQ(*last("drawArrays"), (Call{"drawArrays", {GL::kLines, 0, 514}}));
    EXPECT_EQ(*last("enable"), (Call{"enable", {GL::kDepthTest}}));
    EXPECT_FALSE(node->isDirty());
    GL::clearRecordedCalls();
    node->onDraw(tovix2d::Mat4::IDENTITY, 0);
    EXPECT_EQ(last("bufferData"), nullptr);
    node->clear();
    EXPECT_EQ(node->vertexCount(), 0);
    EXPECT_TRUE(node->isDirty());
    node->setBlendFunc(tovix2d::BlendFunc::ADDITIVE);
    GL::clearRecordedCalls();
    node->onDraw(tovix2d::Mat4::IDENTITY, 0);
    EXPECT_EQ(*last("blendFunc"), (Call{"blendFunc", {770, 1}}));
    // An empty node still issues its draw call, with a count of 0.
    EXPECT_EQ(*last("drawArrays"), (Call{"drawArrays", {GL::kLines, 0, 0}}));
}

// Through the scene's camera into a picture: the nearer of two crossing lines wins the
// crossing whatever the order they were drawn in.
TEST_F(DrawNode3DTest, TheSoftwareRendererDrawsTheLinesDepthTested) {
    Debug::DrawNode3D* node = Debug::DrawNode3D::create();
    scene->addChild(node);
    // The middle of the 1136 by 640 view, where the two lines cross.
    const float cx = 568.0f, cy = 320.0f;
    node->drawLine({cx - 200, cy, 60}, {cx + 200, cy, 60}, tovix2d::Color4F(0, 1, 0, 1));
    node->drawLine({cx, cy - 200, -60}, {cx, cy + 200, -60}, tovix2d::Color4F(1, 0, 0, 1));
    director->getRenderer()->setRecording(true);
    director->mainLoop();
    // Both lines reach the renderer as one entry, so the depth test has to work between lines of a
    // single draw.
    ASSERT_EQ(director->getRenderer()->lines().size(), 1u);
    tovix2d::SoftwareRenderer renderer;
    renderer.render(*director->getRenderer(), *view);
    const auto& image = renderer.frame();
    const auto pixel = [&](int x, int y) {
        // Rows follow one another at four bytes a pixel, and the fourth byte is left out. At a
        // width of 1136, pixel (568, 320) starts at byte (320 * 1136 + 568) * 4 = 1456352.
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
        return std::vector<int>{image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
    };
    int green = 0, red = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::vector<int> p = pixel(x, y);
            if (p == std::vector<int>{0, 255, 0}) ++green;
            if (p == std::vector<int>{255, 0, 0}) ++red;
        }
    }
    // Each line is 400 units long. Only exact colours count, so the bound of 300 leaves slack for
    // perspective and for the pixels lost at the crossing.
    EXPECT_GT(green, 300);
    EXPECT_GT(red, 300);
    // The red line came later; without the depth test it would take the crossing.
    EXPECT_EQ(pixel(568, 320), (std::vector<int>{0, 255, 0}));
    // Seventy pixels from the crossing only the red line passes, which shows that it was drawn at
    // all.
    EXPECT_EQ(pixel(568, 250), (std::vector<int>{255, 0, 0}));
}

}  // namespace
