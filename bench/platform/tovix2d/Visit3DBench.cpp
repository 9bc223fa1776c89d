/*
 * Measures what a frame of animated 3D models costs as the number of cameras grows. A model file
 * is written to memory, loaded back through Bundle3D, and its mesh, node and material data are
 * shared by 200 sprites that loop one animation. Setup and a first frame stay outside the timing,
 * so an iteration is one pass of the Director's main loop.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "BoxMonster.h"
#include "romgen/ModelFileWriter.h"
#include "tovix2d/tovix2d.h"

namespace {

using namespace tovix2d;
using W = romgen::ModelFileWriter;

// A box monster of the sample's shape: five bones, four skinned boxes, a 2 s animation.
std::vector<unsigned char> monster() {
  W w;
  W::Mesh mesh;
  mesh.attribs = {{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}, {4, W::BLEND_WEIGHT}, {4, W::BLEND_INDEX}};
  bench::addBoxMonsterSkeleton(w);
  W::Node model{"m", false, W::kIdentity, {}, {}};
  // Bone 0 gets no box; bones 1 to 4 get boxes at heights 0.5, 1.0, 1.5 and 2.0.
  for (int b = 1; b < 5; ++b) bench::addBoxMonsterPart(mesh, model, b, 0, 0.5f * b, 0, 0.5f);
  w.meshes.push_back(mesh);
  w.nodes.push_back(model);
  W::Animation a{"wait", 2.0f, {}};
  for (const char* name : bench::kBoxMonsterBones) {
    // The last key equals the first, so the repeated animation wraps without a jump. The middle
    // rotation is a quaternion with w last: sin 0.1 and cos 0.1, a turn of 0.2 radians about y.
    a.curves.push_back({name, {{0, {0, 0, 0, 0}}, {1, {0, 0.1f, 0, 0}}, {2, {0, 0, 0, 0}}},
                        {{0, {0, 0, 0, 1}}, {1, {0, 0.0998f, 0, 0.995f}}, {2, {0, 0, 0, 1}}}, {}});
  }
  w.animations.push_back(a);
  return w.bytes();
}

// One frame of 200 animated models: the action steps, the bone update once a frame and the
// visit with each camera, where each model sends its matrices, skin and lights.
void BM_FrameOf200AnimatedModels(benchmark::State& state) {
  const int cameras = static_cast<int>(state.range(0));
  Director* director = Director::getInstance();
  director->setAnimationInterval(1.0f / 30.0f);
  director->setFixedStep(true);
  director->setOpenGLView(GLView::createWithRect("bench", Rect(0, 0, 750, 1334)));
  Scene* scene = Scene::create();
  const std::vector<unsigned char> bytes = monster();
  std::unique_ptr<Bundle3D, void (*)(Bundle3D*)> bundle(Bundle3D::createBundle(), Bundle3D::destroyBundle);
  MeshDatas meshes;
  NodeDatas nodes;
  MaterialDatas materials;
  Animation3DData animationData;
  // The name must match the one monster() gives its animation. The first step to fail stops the
  // chain.
  if (!bundle->loadFromMemory(bytes.data(), bytes.size()) || !bundle->loadMeshDatas(meshes) ||
      !bundle->loadNodes(nodes) || !bundle->loadMaterials(materials) ||
      !bundle->loadAnimationData("wait", &animationData)) {
    state.SkipWithError(bundle->getError().c_str());
    return;
  }
  RefPtr<Animation3D> animation = Animation3D::createWithData(animationData);
  // Gathers every camera's bit before the sprites are made: three cameras give 2 | 4 | 8 = 14, one
  // gives 2.
  unsigned short mask = 0;
  for (int c = 0; c < cameras; ++c) {
    Camera* camera = Camera::createPerspective(60.0f, 750.0f / 1334.0f, 0.1f, 1000.0f);
    camera->setCameraFlagBits(static_cast<unsigned short>(2 << c));
    camera->setDepth(static_cast<std::int8_t>(c));
    camera->setPosition3D(Vec3(0, 10, 40.0f + c));
    scene->addChild(camera);
    camera->lookAt(Vec3(0, 0, 0));
    mask = static_cast<unsigned short>(mask | (2 << c));
  }
  scene->addChild(DirectionLight::create(Vec3(0, -1, -1), Color3B::WHITE));
  scene->addChild(AmbientLight::create(Color3B(64, 64, 64)));
  for (int i = 0; i < 200; ++i) {
    Sprite3D* sprite = Sprite3D::createFromData(meshes, nodes, materials);
    // Integer division makes ten rows of 20: model 45 stands at x = 5 - 10 = -5, z = 2 - 5 = -3.
    sprite->setPosition3D(Vec3(static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20) - 5.0f));
    sprite->setCameraMask(mask);
    scene->addChild(sprite);
    Animate3D* a = Animate3D::create(animation.get());
    a->setWeight(1.0f);
    sprite->runAction(RepeatForever::create(a));
  }
  director->runWithScene(scene);
  director->mainLoop();
  Renderer* renderer = director->getRenderer();
  for (auto _ : state) {
    director->mainLoop();
    benchmark::DoNotOptimize(renderer->drawCalls());
  }
  // Read before the Director, which the renderer came from, is destroyed.
  state.counters["draw_calls"] = static_cast<double>(renderer->drawCalls());
  state.counters["models"] = 200;
  Director::destroyInstance();
}
// 3 cameras, and 1 beside it to show what each further camera costs.
BENCHMARK(BM_FrameOf200AnimatedModels)->Arg(3)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
