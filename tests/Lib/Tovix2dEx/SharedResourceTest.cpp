// Shared resources: the cache, runWithLoaded over loaded, failed and loading resources, and
// the binary-file, texture and model-file kinds over files the data builder's writers make.
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Tovix2dEx/AsyncResource.h"
#include "Tovix2dEx/BinaryFile.h"
#include "Tovix2dEx/Bundle3DFile.h"
#include "Tovix2dEx/Texture.h"
#include "romgen/ModelFileWriter.h"
#include "romgen/PngWriter.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Material.h"

namespace Tovix2dEx::test {
namespace {

// A resource whose load the test ends by hand.
class Number : public AsyncResource<int> {};
// Gives Number its behaviour from a std::shared_future<int>, taken by the inherited constructor,
// so what a test does to the matching promise is what the resource reports.
class NumberImpl final : public Future<int, Number> {
public:
  using Future::Future;
};

// Both ends of one load: the test plays the loader through the promise, and the code under test
// sees the resource. The promise makes the struct move-only, and dropping it without a result
// counts as a failed load.
struct Pending {
  std::promise<int> promise;
  std::shared_ptr<Number> resource;
};

// get_future() may be called once per promise, so the future is taken here and made shared before
// the pair is handed out.
Pending pending() {
  Pending p;
  p.resource = std::make_shared<NumberImpl>(p.promise.get_future().share());
  return p;
}

// The pointer must not be null, since rethrowing a null exception_ptr is undefined. Exceptions not
// derived from std::exception pass through to the caller.
std::string messageOf(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  }
  return {};
}

// When nothing is thrown the result is a fixed text that no expected message contains, so a search
// in it fails the test just as a wrong message would.
template <class Fn>
std::string raised(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing raised)";
}

// Serves as onFailed where no failure is expected from the poll: the error then escapes instead of
// being swallowed and leaving the test to wait for a result.
void rethrow(std::exception_ptr e) { std::rethrow_exception(e); }

// Records what the callbacks of one runWithLoaded call saw.
struct Calls {
  // Loaded values are summed, not overwritten, so a second call shows: 7 means one call with 7,
  // while 14 would mean two. That works for non-zero values, which the tests use.
  int loaded = 0;
  std::vector<std::string> failures;
  // This callback and the one from onFailed() keep a pointer to the struct, so a Calls must
  // outlive the polling it is used for.
  auto onLoaded() {
    return [this](std::shared_ptr<Number> n) { loaded += n->loaded(); };
  }
  std::function<void(std::exception_ptr)> onFailed() {
    return [this](std::exception_ptr e) { failures.push_back(messageOf(e)); };
  }
};

using SharedResourceTest = EngineTest;

TEST_F(SharedResourceTest, RunWithLoadedCallsBackAtOnceRaisesAFailureAndPollsWhileLoading) {
  // Loaded: called back before the call returns.
  Pending done = pending();
  done.promise.set_value(5);
  Calls atOnce;
  runWithLoaded(done.resource, atOnce.onLoaded(), atOnce.onFailed());
  EXPECT_EQ(atOnce.loaded, 5);

  // Failed: raised to the caller, onFailed not called.
  Pending failed = pending();
  // The failure is stored before the call, so runWithLoaded() finds it at once and can raise it to
  // its caller. Further down the same kind of failure is set after the call, where just onFailed
  // is left to report it.
  failed.promise.set_exception(std::make_exception_ptr(std::runtime_error("no such file")));
  Calls raisedCalls;
  EXPECT_EQ(raised([&] { runWithLoaded(failed.resource, raisedCalls.onLoaded(), raisedCalls.onFailed()); }),
            "no such file");
  EXPECT_EQ(raisedCalls.loaded, 0);
  EXPECT_TRUE(raisedCalls.failures.empty());

  // Loading: two waiters poll until it loads, then both run once.
  Pending later = pending();
  Calls first, second;
  runWithLoaded(later.resource, first.onLoaded(), first.onFailed());
  runWithLoaded(later.resource, second.onLoaded(), second.onFailed());
  frame();
  EXPECT_EQ(first.loaded + second.loaded, 0);
  // Both waiters watch the same resource and neither may replace the other. The second frame would
  // let a waiter that was not removed add its 7 again.
  later.promise.set_value(7);
  frame();
  frame();
  EXPECT_EQ(first.loaded, 7);
  EXPECT_EQ(second.loaded, 7);
  EXPECT_TRUE(first.failures.empty());

  // A failure found by the poll goes to onFailed.
  Pending laterFailed = pending();
  Calls polled;
  runWithLoaded(laterFailed.resource, polled.onLoaded(), polled.onFailed());
  laterFailed.promise.set_exception(std::make_exception_ptr(std::runtime_error("broken")));
  frame();
  frame();
  EXPECT_EQ(polled.failures, std::vector<std::string>{"broken"});
}

TEST_F(SharedResourceTest, ReleasedWhileLoadingCallsNeitherAndOnLoadedRaisingReachesOnFailed) {
  Pending gone = pending();
  Calls calls;
  runWithLoaded(gone.resource, calls.onLoaded(), calls.onFailed());
  // This drops the last reference the test holds. The poll must not keep the resource alive
  // itself, or it would still be there to deliver the 1 set on the next line.
  gone.resource.reset();
  gone.promise.set_value(1);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(calls.loaded, 0);
  EXPECT_TRUE(calls.failures.empty());

  // The poll goes with its resource: what its callbacks hold is let go.
  Pending dropped = pending();
  auto token = std::make_shared<int>(0);
  runWithLoaded(dropped.resource, [token](std::shared_ptr<Number>) {}, [](std::exception_ptr) {});
  // One count is the test's and the other belongs to the copy inside the waiting callback. When it
  // falls to 1 after a frame, the poll and its callbacks are gone.
  EXPECT_EQ(token.use_count(), 2);
  dropped.resource.reset();
  frame();
  EXPECT_EQ(token.use_count(), 1);

  Pending done = pending();
  done.promise.set_value(1);
  std::vector<std::string> failures;
  // The resource is already loaded, so all of this happens inside the call. Unlike a failed load,
  // an error thrown by onLoaded goes to onFailed and not to the caller.
  runWithLoaded(
      done.resource, [](std::shared_ptr<Number>) { throw std::runtime_error("callback failed"); },
      [&](std::exception_ptr e) { failures.push_back(messageOf(e)); });
  EXPECT_EQ(failures, std::vector<std::string>{"callback failed"});
}

TEST_F(SharedResourceTest, LoadedBeforeReadyRaisesTheNotReadyText) {
  Pending p = pending();
  EXPECT_FALSE(p.resource->isReady());
  // loaded() does not wait for the result; asking too early is an error, and its text carries the
  // condition that was checked.
  const std::string text = raised([&] { p.resource->loaded(); });
  EXPECT_NE(text.find("cond: !this->isReady()\ni is not ready"), std::string::npos) << text;
  // A loader gone without a result leaves a broken promise.
  p.promise = std::promise<int>();
  // Replacing the promise destroyed the old one, which leaves a std::future_error in the shared
  // state. isReady() raises a stored failure instead of answering true or false.
  EXPECT_NE(raised([&] { p.resource->isReady(); }), "(nothing raised)");
}

// The number is the length of the key, so "abc" gives 3 and the value tells which key it was made
// from. The result is set before the promise goes out of scope, so the shared state keeps it.
std::shared_ptr<Number> makeNumber(const std::string& key) {
  if (key == "bad") throw std::runtime_error("factory failed");
  auto p = std::make_shared<std::promise<int>>();
  p->set_value(static_cast<int>(key.size()));
  return std::make_shared<NumberImpl>(p->get_future().share());
}

// The cache must not own its objects: the entry for "abc" disappears when the test lets go of it,
// and the next request runs the factory again.
TEST_F(SharedResourceTest, CacheKeepsOneObjectPerKeyWhileHeldAndNothingForAFactoryThatRaises) {
  ResourceCache<Number> cache(&makeNumber);
  std::shared_ptr<Number> a = cache.sharedOrNew("abc");
  EXPECT_EQ(cache.sharedOrNew("abc"), a);
  EXPECT_NE(cache.sharedOrNew("abcd"), a);  // released at once: its entry goes with it
  EXPECT_EQ(cache.size(), 1u);
  a.reset();
  EXPECT_EQ(cache.size(), 0u);
  std::shared_ptr<Number> again = cache.sharedOrNew("abc");
  EXPECT_EQ(again->loaded(), 3);

  EXPECT_EQ(raised([&] { cache.sharedOrNew("bad"); }), "factory failed");
  // The one entry is "abc", still held by again. A key whose factory raised leaves nothing behind,
  // so the second request for it runs the factory again and gets the same error, not an empty
  // pointer.
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(raised([&] { cache.sharedOrNew("bad"); }), "factory failed");
}

TEST_F(SharedResourceTest, BinaryFileResolvesSharesAndFailsAsStated) {
  writeFile("data/shader.glsl", std::string("void main() {}"));
  writeFile("data/empty.bin", std::string());
  tovix2d::FileUtils::getInstance()->setSearchPaths({path("data").string() + "/"});

  // A name that cannot be resolved raises from the request itself, so no resource exists. A file
  // that is found but cannot be loaded gives a resource whose failure comes later, as with
  // empty.bin below.
  const std::string missing = raised([] { sharedBinaryFile("nope.bin"); });
  EXPECT_NE(missing.find("cond: fullpath.empty()\nfullPathForFilename() failed: nope.bin"), std::string::npos)
      << missing;
  EXPECT_NE(missing.find("func: fullPathFor()"), std::string::npos) << missing;

  std::shared_ptr<BinaryFile> byName = sharedBinaryFile("shader.glsl");
  ASSERT_TRUE(byName->isReady());
  byName->wait();
  // The size is passed because the bytes of a file need not end in a zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(byName->loaded().getBytes()), byName->loaded().getSize()),
            "void main() {}");
  // The cache goes by the resolved path, so the short name and the full path lead to the same
  // object.
  EXPECT_EQ(sharedBinaryFile(path("data/shader.glsl").string()), byName);

  std::shared_ptr<BinaryFile> empty = sharedBinaryFile("empty.bin");
  const std::string expected = "Loading Binaly via getDataFromFile(\"" + path("data/empty.bin").string() + "\") failed";
  EXPECT_NE(raised([&] { empty->isReady(); }).find(expected), std::string::npos);
  // A failed load stays shared like a good one while somebody holds it, so the file is not read
  // again.
  EXPECT_EQ(sharedBinaryFile("empty.bin"), empty);
  bool called = false;
  EXPECT_NE(raised([&] {
              runWithLoaded(empty, [&](std::shared_ptr<BinaryFile>) { called = true; }, rethrow);
            }).find(expected),
            std::string::npos);
  EXPECT_FALSE(called);
}

TEST_F(SharedResourceTest, TextureLoadsAtOnceWhenCachedLaterWhenNotAndFailsForABrokenImage) {
  writeFile("cached.png", romgen::writePng(4, 4));
  writeFile("fresh.png", romgen::writePng(8, 2));
  writeFile("broken.png", std::string("not an image"));
  EXPECT_NE(raised([] { sharedTexture("nope.png"); }).find("cond: fullpath.empty()\nfullPathForFilename() failed: nope.png"),
            std::string::npos);

  // Loading the image through the engine first puts it into the texture cache, which is why the
  // resource is ready without a frame and holds the very same texture.
  tovix2d::Texture2D* cached = tovix2d::TextureCache::getInstance()->addImage("cached.png");
  std::shared_ptr<Texture> atOnce = sharedTexture("cached.png");
  ASSERT_TRUE(atOnce->isReady());
  EXPECT_EQ(atOnce->loaded().get(), cached);

  std::shared_ptr<Texture> fresh = sharedTexture("fresh.png");
  EXPECT_EQ(sharedTexture("fresh.png"), fresh) << "one load per path while held";
  std::shared_ptr<Texture> broken = sharedTexture("broken.png");
  int loadedHigh = 0;
  std::vector<std::string> failures;
  runWithLoaded(fresh, [&](std::shared_ptr<Texture> t) { loadedHigh = t->loaded()->getPixelsHigh(); }, rethrow);
  // An unexpected success is recorded as a failure text, so the loop below ends and the message
  // check reports it.
  runWithLoaded(broken, [&](std::shared_ptr<Texture>) { failures.push_back("loaded?"); },
                [&](std::exception_ptr e) { failures.push_back(messageOf(e)); });
  // The images load in the background and their results arrive through frames. The loop stops when
  // both have reported, or after 2000 rounds of at least one millisecond, so a lost callback fails
  // the test instead of hanging it.
  for (int i = 0; i < 2000 && (loadedHigh == 0 || failures.empty()); ++i) {
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(loadedHigh, 2);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("Loading texture via addImageAsync(\"" + path("broken.png").string() + "\") failed"),
            std::string::npos)
      << failures[0];
}

// The names tie the model together: the node's part refers to the mesh part "box_part" and to the
// material "wood". A vertex has 3 + 3 + 2 = 8 floats.
std::vector<unsigned char> smallModel() {
  romgen::ModelFileWriter w;
  romgen::ModelFileWriter::Mesh mesh;
  mesh.attribs = {{3, romgen::ModelFileWriter::POSITION}, {3, romgen::ModelFileWriter::NORMAL},
                  {2, romgen::ModelFileWriter::TEX_COORD}};
  romgen::ModelFileWriter::addBox(mesh, "box_part", {0, 0.5f, 0}, {1, 1, 1});
  w.meshes.push_back(mesh);
  romgen::ModelFileWriter::Node node;
  node.id = "box";
  node.parts.push_back({"box_part", "wood", {}});
  w.nodes.push_back(node);
  w.materials.push_back({"wood", {}});
  return w.bytes();
}

TEST_F(SharedResourceTest, ModelFileLoadsAtOnceSharesItsBytesAndFailsWhenItDoesNotParse) {
  const std::vector<unsigned char> model = smallModel();
  writeFile("box.c3b", model);
  std::vector<unsigned char> corrupt = model;
  // Cutting the last 7 bytes leaves a file that is found and read in full but ends too early for
  // the parser, so the failure comes from parsing and not from loading.
  corrupt.resize(corrupt.size() - 7);
  writeFile("corrupt.c3b", corrupt);

  std::shared_ptr<Bundle3DFile> file = sharedBundle3DFile("box.c3b");
  bool called = false;
  runWithLoaded(file, [&](std::shared_ptr<Bundle3DFile> f) { called = f == file; }, rethrow);
  EXPECT_TRUE(called);
  file->wait();
  ASSERT_EQ(file->meshData().meshDatas.size(), 1u);
  EXPECT_EQ(file->nodeData().nodes.at(0)->id, "box");
  EXPECT_EQ(file->materialData().materials.at(0).id, "wood");
  EXPECT_EQ(sharedBundle3DFile(path("box.c3b").string()), file);
  std::shared_ptr<BinaryFile> bytes = sharedBinaryFile("box.c3b");
  EXPECT_EQ(bytes->loaded().getSize(), model.size());
  std::shared_ptr<BinaryFile> again = sharedBinaryFile("box.c3b");
  // Pointers are compared here, not contents: both handles must see one buffer.
  EXPECT_EQ(again->loaded().getBytes(), bytes->loaded().getBytes());

  // Refused by the reader: a failed load with no lists, not a model with partial ones.
  std::shared_ptr<Bundle3DFile> bad = sharedBundle3DFile("corrupt.c3b");
  EXPECT_NE(raised([&] { bad->isReady(); }).find("Parsing a model"), std::string::npos);
  // The lists may be read after a failed load without raising, unlike loaded() on the other
  // resources.
  EXPECT_TRUE(bad->meshData().meshDatas.empty());
  EXPECT_TRUE(bad->nodeData().nodes.empty());

  // Missing: the binary file's error, with an empty name.
  EXPECT_NE(raised([] { sharedBundle3DFile("nope.c3b"); }).find("fullPathForFilename() failed: "), std::string::npos);
  // The reader itself throws for the same bytes; the shared resource stores that failure and
  // raises it when asked.
  EXPECT_THROW(Bundle3D(corrupt.data(), static_cast<int>(corrupt.size())), std::runtime_error);
}

TEST_F(SharedResourceTest, UniformQueryLooksAtTheNamedTechniquesPass) {
  tovix2d::RefPtr<tovix2d::GLProgram> program(tovix2d::GLProgram::create("p", {"u_constant_color0"}));
  tovix2d::RefPtr<tovix2d::Material> material(
      tovix2d::Material::createWithGLStateProgram(tovix2d::GLProgramState::create(program.get())));
  struct Case {
    const char* technique;
    const char* uniform;
    bool expected;
  };
  // The material answers to the technique name "normal". The last case asks for a uniform the
  // program does have, under a technique the material lacks, so the answer must be false and not
  // that of another technique.
  for (const Case& c : {Case{"normal", "u_constant_color0", true}, Case{"normal", "u_constant_color1", false},
                        Case{"shadow", "u_constant_color0", false}}) {
    EXPECT_EQ(IsGLProgramUniform(material.get(), c.technique, 0, c.uniform), c.expected)
        << c.technique << " " << c.uniform;
  }
}

}  // namespace
}  // namespace Tovix2dEx::test
