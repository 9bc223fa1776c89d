/*
 * Checks how a field surface builds its motion table and how the manager keeps the shadow hook in
 * step with a surface's life. The table test overrides hasAnim, so that createModel runs against a
 * chosen list of animations. The other two tests hand surfaces to a FieldObjectManager and watch
 * which add and withdraw calls reach the hook.
 */
#include "Tarno/Field/FieldObjectSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Tarno/Field/FieldObjectManager.h"

namespace {

// A surface model with the animations the test lists, per index.
class AnimSurface : public FieldObjectSurface {
public:
  struct Anim {
    bool skeletal, material, visibility;
  };
  explicit AnimSurface(std::vector<Anim> anims) : m_anims(std::move(anims)) {}

protected:
  // Indices past the list answer false, which is what ends a table whose listed entries have
  // animations throughout.
  bool hasAnim(AnimKind kind, int i) const override {
    if (i < 0 || static_cast<std::size_t>(i) >= m_anims.size()) return false;
    const Anim& a = m_anims[static_cast<std::size_t>(i)];
    return kind == ANIM_SKELETAL ? a.skeletal : kind == ANIM_MATERIAL ? a.material : a.visibility;
  }

private:
  std::vector<Anim> m_anims;
};

TEST(FieldObjectSurfaceTest, MotionTableStopsAtTheFirstIndexWithoutAnimations) {
  struct Case {
    std::vector<AnimSurface::Anim> anims;
    std::vector<FieldObject::Motion> table;
  };
  // In the first case index 2 has nothing, so the table ends at two entries and the full index 3
  // is not reached. Index 1 has no skeletal animation and falls back to 0, while a missing
  // material or visibility animation gives -1.
  const Case cases[] = {
      {{{true, false, false}, {false, true, false}, {false, false, false}, {true, true, true}},
       {{0, -1, -1}, {0, 1, -1}}},
      {{{true, true, true}, {false, false, true}}, {{0, 0, 0}, {0, -1, 1}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    AnimSurface surface(c.anims);
    EXPECT_TRUE(surface.createModel(7, false));
    ASSERT_EQ(surface.getMotionCount(), c.table.size());
    for (std::size_t i = 0; i < c.table.size(); ++i) {
      const FieldObject::Motion* m = surface.getMotion(static_cast<int>(i));
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->skeletal, c.table[i].skeletal) << i;
      EXPECT_EQ(m->material, c.table[i].material) << i;
      EXPECT_EQ(m->visibility, c.table[i].visibility) << i;
    }
  }
}

// A deleted surface must not stay registered with the shadow map: its model is gone.
TEST(FieldObjectSurfaceTest, DeletionWithdrawsTheShadowReceiver) {
  std::vector<std::pair<FieldObject*, bool>> calls;
  FieldObjectManager manager;
  manager.SetShadowReceiverHook([&](FieldObject& o, bool add) {
    calls.emplace_back(&o, add);
    return true;
  });
  auto a = std::make_unique<FieldObjectSurface>();
  auto b = std::make_unique<FieldObjectSurface>();
  // The addresses are taken before the manager becomes the owner; after the deletion they serve
  // for comparison and must not be followed.
  FieldObject* pa = a.get();
  FieldObject* pb = b.get();
  EXPECT_EQ(manager.AddObjectSurface(std::move(a), 0), 0);
  EXPECT_EQ(manager.AddObjectSurface(std::move(b), 0), 1);
  manager.DeleteObjectSurface(0);
  manager.ExitFloor();
  const std::vector<std::pair<FieldObject*, bool>> expected = {{pa, true}, {pb, true}, {pa, false}, {pb, false}};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(manager.AddObjectSurface(std::make_unique<FieldObjectSurface>(), 0), 0) << "after the floor exit";
}

TEST(FieldObjectSurfaceTest, WithoutAShadowMapTheSurfaceStillInitialises) {
  int withdrawn = 0;
  FieldObjectManager manager;
  // A hook that returns false leaves the surface unregistered, so deleting it must not call the
  // hook again with add false.
  manager.SetShadowReceiverHook([&](FieldObject&, bool add) {
    if (!add) ++withdrawn;
    return false;
  });
  auto owned = std::make_unique<FieldObjectSurface>();
  FieldObjectSurface* surface = owned.get();
  manager.AddObjectSurface(std::move(owned), 3);
  EXPECT_EQ(surface->GetResourceId(), 3);
  EXPECT_FALSE(surface->IsShadowReceiver());
  manager.DeleteObjectSurfaceAll();
  EXPECT_EQ(withdrawn, 0) << "nothing registered, nothing withdrawn";
}

}  // namespace
