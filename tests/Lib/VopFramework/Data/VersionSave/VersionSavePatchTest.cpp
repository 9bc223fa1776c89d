/*
 * Checks how steps registered by version number bring a save tree up to date. The reader runs them
 * in rising order, from the document's version up to the version it was asked for, and the chain
 * ends at the first step that is missing or fails. Recorder supplies steps that note their call
 * and leave a value in the tree.
 */
#include "Data/VersionSave/VersionSavePatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/VersionSave/VersionSaveNode.h"
#include "Data/VersionSave/VersionSaveReader.h"

namespace {

using Vop::VersionSaveNode;

struct Recorder {
  std::vector<std::string> calls;
  // The returned function keeps a pointer to this recorder, so the recorder must outlive the patch
  // that holds it; the name is copied.
  Vop::VersionSavePatch::Func step(const std::string& name, bool result = true) {
    return [this, name, result](VersionSaveNode& node) {
      calls.push_back(name);
      const int one = 1;
      node.PrivateAddValue(name.c_str(), &one, VersionSaveNode::TYPE_S32);
      return result;
    };
  }
};

TEST(VersionSavePatch, ReaderCarriesAnOldDocumentForwardStepByStep) {
  struct Case {
    const char* what;
    int fileVersion;
    std::vector<int> registered;
    std::vector<std::string> expected;
  };
  // Step v leads from version v to v + 1, so going from 1 to 3 needs steps 1 and 2. Without step 1
  // the registered step 2 does not run either, and a document already at 3 does not run step 3.
  const Case cases[] = {
      {"both steps", 1, {1, 2}, {"p1", "p2"}},
      {"gap after the first", 1, {1}, {"p1"}},
      {"first missing", 1, {2}, {}},
      {"already current", 3, {1, 2, 3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder run;
    Vop::VersionSavePatch patch;
    for (int v : c.registered) patch.AddFunc(v, run.step("p" + std::to_string(v)));
    std::string text = "<TextSaveData VERSION=\"" + std::to_string(c.fileVersion) + "\"/>";
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    Vop::VersionSaveReader reader;
    ASSERT_TRUE(reader.CreateTree(3, buffer.data(), &patch));
    EXPECT_EQ(run.calls, c.expected);
    for (const auto& name : c.expected) {
      int v = 0;
      // v starts at 0, so reading 1 proves that the step edited the tree the reader now shows.
      reader.TopNode().PrivateGetValue(name.c_str(), &v, VersionSaveNode::TYPE_S32);
      EXPECT_EQ(v, 1);
    }
  }
}

TEST(VersionSavePatch, StopsAtAFailedStepAndPassesItsArguments) {
  Recorder run;
  Vop::VersionSavePatch patch(7, -2);
  patch.AddFunc(0, run.step("first", false));
  // The first function registered for a version stays; a later one for the same version is
  // dropped.
  patch.AddFunc(0, run.step("ignored second registration"));
  patch.AddFunc(1, run.step("not reached"));
  VersionSaveNode none;
  patch.Patch(0, 2, none);
  EXPECT_EQ(run.calls, std::vector<std::string>{"first"});

  std::vector<int> args;
  Vop::VersionSavePatch withArgs(7, -2);
  withArgs.AddFunc(4, Vop::VersionSavePatch::FuncWithArgs([&](VersionSaveNode&, int a, int b) {
                     args = {a, b};
                     return true;
                   }));
  // The two numbers given to the constructor reach the step unchanged.
  withArgs.Patch(4, 5, none);
  EXPECT_EQ(args, (std::vector<int>{7, -2}));
}

}  // namespace
