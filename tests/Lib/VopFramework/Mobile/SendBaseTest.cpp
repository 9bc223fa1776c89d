/*
 * Checks that a default TextureMtx starts with a zero matrix, unit scale and no translation or
 * rotation, and that each of three kinds of sender takes one reference to a shared program state
 * and gives it back when destroyed.
 */
#include "Mobile/SendBase.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tovix2d/base/AutoreleasePool.h"

namespace {

TEST(TextureMtxTest, AFreshRecordHasAZeroMatrixAndUnitScale) {
  Vop::Mobile::TextureMtx records[3];
  for (const auto& r : records) {
    for (float v : r.matrix.m) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(r.scale.x, 1.0f);
    EXPECT_EQ(r.scale.y, 1.0f);
    EXPECT_EQ(r.scale.z, 1.0f);
    EXPECT_EQ(r.translation.x, 0.0f);
    EXPECT_EQ(r.translation.y, 0.0f);
    EXPECT_EQ(r.rotation, 0.0f);
  }
}

TEST(SendBaseTest, SendersHoldTheirProgramStateOnceUntilTheyGo) {
  tovix2d::RefPtr<tovix2d::GLProgram> program(tovix2d::GLProgram::create("p", {"u_a"}, ""));
  tovix2d::RefPtr<tovix2d::GLProgramState> state(tovix2d::GLProgramState::create(program.get()));
  // Empty the pool before taking the base count, so that a release still pending there cannot fall
  // between the two readings.
  tovix2d::AutoreleasePool::current().clear();
  const unsigned int alone = state->getReferenceCount();
  float alpha = 0.5f;
  Vop::Mobile::TextureMtx mtx;
  {
    // The inner scope destroys the senders before the last count is read.
    std::vector<std::unique_ptr<Vop::Mobile::SendBase>> senders;
    senders.push_back(std::make_unique<Vop::Mobile::SendBase>(3, state.get()));
    senders.push_back(std::make_unique<Vop::Mobile::SendFloatPtr>(13, state.get(), &alpha));
    senders.push_back(std::make_unique<Vop::Mobile::SendTextureMtx>(11, state.get(), &mtx));
    EXPECT_EQ(state->getReferenceCount(), alone + 3);
    EXPECT_EQ(senders[1]->getKind(), 13);
    auto* f = dynamic_cast<Vop::Mobile::SendFloatPtr*>(senders[1].get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getValue(), &alpha);
    auto* t = dynamic_cast<Vop::Mobile::SendTextureMtx*>(senders[2].get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getTextureMtx(), &mtx);
    // The plain base object must fail this cast, which shows that the two casts above tell the
    // classes apart.
    EXPECT_EQ(dynamic_cast<Vop::Mobile::SendTextureMtx*>(senders[0].get()), nullptr);
    EXPECT_EQ(senders[0]->getGLProgramState(), state.get());
  }
  EXPECT_EQ(state->getReferenceCount(), alone);
}

}  // namespace
