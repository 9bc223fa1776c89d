/*
 * Checks how a mobile render node spreads camera masks, reports models to callbacks and behaves
 * among generic render nodes. Cameras passed to SetCamera change the masks of the nodes below the
 * root, while Attach puts a model under the root, gives it the held camera bits and calls the
 * attach callback. A recorder turns each callback into a string, so one comparison covers which
 * sprites were seen and in what order. The last test uses plain stack nodes that log their names
 * when drawn.
 */
#include "Mobile/RenderNodeMobile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/RenderNode.h"
#include "Mobile/ModelBasic.h"

#include "tovix2d/base/Director.h"

namespace {

class RenderNodeMobileTest : public ::testing::Test {
protected:
  // Runs after the test body, so the local RefPtr roots are already released when the Director
  // goes.
  void TearDown() override { tovix2d::Director::destroyInstance(); }
};

tovix2d::Camera* camera(unsigned short flag) {
  tovix2d::Camera* c = tovix2d::Camera::createPerspective(60.0f, 1.0f, 0.1f, 100.0f);
  c->setCameraFlagBits(flag);
  return c;
}

TEST_F(RenderNodeMobileTest, ACameraSpreadsItsFlagToEveryChildKeepingTheirBits) {
  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> root = Vop::Mobile::RenderNodeMobile::Create();
  ASSERT_NE(root, nullptr);
  tovix2d::Node* model = tovix2d::Node::create();
  tovix2d::Node* part = tovix2d::Node::create();
  model->addChild(part);
  // Set after part was added, and part is expected to hold 1 and 8 as well, so this call must
  // reach children. Adding flag 2 then gives 9 | 2 = 11 on both.
  model->setCameraMask(1 | 8);
  root->addChild(model);
  root->SetCamera(*camera(2));
  EXPECT_EQ(root->getCameraMask(), 2) << "bit 0 is the default camera's and is not spread";
  EXPECT_EQ(model->getCameraMask(), 1 | 2 | 8);
  EXPECT_EQ(part->getCameraMask(), 1 | 2 | 8);
  // A second camera adds to the first: root goes from 2 to 6 and part from 11 to 15.
  root->SetCamera(*camera(4));
  EXPECT_EQ(root->getCameraMask(), 2 | 4);
  EXPECT_EQ(part->getCameraMask(), 1 | 2 | 4 | 8);

  ASSERT_TRUE(root->GetCamera(4).has_value());
  // The mask 6 fits both cameras, and the one set first, with flag 2, is returned.
  EXPECT_EQ(root->GetCamera(4 | 2).value()->getCameraFlagBits(), 2) << "the first matching child";
  EXPECT_FALSE(root->GetCamera(16).has_value());
}

// A model without a file: the node only needs its type and its masks.
class BareModel : public Vop::Mobile::ModelBasic {
public:
  static BareModel* make() {
    auto* m = new BareModel();
    m->init();
    m->autorelease();
    return m;
  }
};

struct Calls {
  std::vector<std::string> log;
  // The callback holds a pointer to this object, so the object must stay in place while a node can
  // still call it. The label is copied.
  Vop::Mobile::RenderNodeMobile::Callback record(const std::string& what) {
    return [this, what](Vop::RenderNode&, tovix2d::Sprite3D& s) { log.push_back(what + ":" + s.getName()); };
  }
};

TEST_F(RenderNodeMobileTest, AttachedModelsPickUpTheHeldCamerasAndReachTheCallbacks) {
  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> root = Vop::Mobile::RenderNodeMobile::Create("layer");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->GetName().empty()) << "the render-node name is not stored";
  Calls calls;
  root->SetAttachAndDetachCallback(calls.record("attach"), calls.record("detach"), true);

  root->Attach(nullptr);
  EXPECT_TRUE(calls.log.empty());
  EXPECT_EQ(root->getChildrenCount(), 0u);

  BareModel* early = BareModel::make();
  early->setName("early");
  early->setCameraMask(1);
  root->Attach(early);
  EXPECT_EQ(early->getParent(), root.get());
  EXPECT_EQ(early->getCameraMask(), 1) << "no camera held: the mask stays";

  root->SetCamera(*camera(4));
  EXPECT_EQ(root->getCameraMask(), 4);
  EXPECT_EQ(early->getCameraMask(), 1 | 4);
  BareModel* late = BareModel::make();
  late->setName("late");
  late->setCameraMask(8);
  tovix2d::Node* part = tovix2d::Node::create();
  late->addChild(part);
  // Bit 2 is missing from the mask expected below: Attach overwrites the part's mask with the
  // model's 12 and does not merge the two.
  part->setCameraMask(2);
  root->Attach(late);
  EXPECT_EQ(late->getCameraMask(), 8 | 4);
  EXPECT_EQ(part->getCameraMask(), 8 | 4) << "the model's own nodes take its mask";
  EXPECT_EQ(calls.log, (std::vector<std::string>{"attach:early", "attach:late"}));

  calls.log.clear();
  root->Detach(late);
  EXPECT_EQ(late->getParent(), nullptr);
  EXPECT_EQ(calls.log, (std::vector<std::string>{"detach:late"}));
}

TEST_F(RenderNodeMobileTest, CallbacksAreCalledOnlyForDirectModelChildren) {
  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> root = Vop::Mobile::RenderNodeMobile::Create();
  Calls calls;
  BareModel* child = BareModel::make();
  child->setName("child");
  BareModel* grandchild = BareModel::make();
  grandchild->setName("grandchild");
  tovix2d::Node* plain = tovix2d::Node::create();
  root->addChild(child);
  root->addChild(plain);
  child->addChild(grandchild);

  root->SetAttachAndDetachCallback(calls.record("attach"), calls.record("detach"), false);
  EXPECT_TRUE(calls.log.empty()) << "apply false calls neither";
  // Null, a node that is no model, and a model whose parent is child instead of root: each must be
  // ignored by both calls.
  for (tovix2d::Node* n : {static_cast<tovix2d::Node*>(nullptr), plain, static_cast<tovix2d::Node*>(grandchild)}) {
    root->CallAttachCallback(n);
    root->CallDetachCallback(n);
  }
  EXPECT_TRUE(calls.log.empty());
  root->CallAttachCallback(child);
  root->CallDetachCallback(child);
  EXPECT_EQ(calls.log, (std::vector<std::string>{"attach:child", "detach:child"}));

  calls.log.clear();
  Calls next;
  // The new detach callback is empty, which is allowed, and replacing the pair with apply true
  // must not call it.
  root->SetAttachAndDetachCallback(next.record("attach2"), nullptr, true);
  EXPECT_EQ(calls.log, (std::vector<std::string>{"detach:child"})) << "the old detach sees the sprites first";
  EXPECT_EQ(next.log, (std::vector<std::string>{"attach2:child"}));
  Calls quiet;
  root->SetAttachAndDetachCallback(nullptr, quiet.record("detach3"), false);
  // Swapping again puts detach3 in the role of the old callback, which apply false must keep
  // silent.
  root->SetAttachAndDetachCallback(nullptr, nullptr, false);
  EXPECT_TRUE(quiet.log.empty()) << "apply false lets the old detach see nothing";
}

// Records its own drawing.
class LoggingNode : public Vop::RenderNode {
public:
  LoggingNode(const char* name, std::vector<std::string>* log) : Vop::RenderNode(name), m_log(log) {}
  void OnRender() override { m_log->push_back(GetName()); }

private:
  std::vector<std::string>* m_log;
};

TEST_F(RenderNodeMobileTest, GenericNodesDrawParentFirstAndMobileNodesDrawNothing) {
  std::vector<std::string> log;
  LoggingNode a("a", &log);
  LoggingNode b("b", &log);
  LoggingNode c("c", &log);
  {
    // Lives in an inner scope so that it is destroyed while a still links to it. Before that, c is
    // drawn ahead of d because b's whole subtree comes before b's sibling.
    LoggingNode d("d", &log);
    a.AppendChild(b);
    b.AppendChild(c);
    a.AppendChild(d);
    a.Render();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
  }
  EXPECT_EQ(a.GetLastChild(), &b) << "a destroyed child unlinks itself";
  EXPECT_EQ(b.GetNext(), nullptr);

  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> mobile = Vop::Mobile::RenderNodeMobile::Create();
  LoggingNode under("under", &log);
  mobile->AppendChild(under);
  log.clear();
  mobile->Render();
  EXPECT_TRUE(log.empty());
  // Drops the only reference held here; under is a stack object and outlives its parent.
  mobile = nullptr;
  EXPECT_EQ(under.GetParent(), nullptr) << "a destroyed parent frees its children's links";
}

}  // namespace
