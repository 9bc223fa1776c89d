#include <cstddef>
#include <cstdint>
#include <string>

#include "Mobile/Animation/CameraAnim.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"
#include "Resource/EnvSettingAnalysis.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/base/AutoreleasePool.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/Scheduler.h"

// One input as an environment (lights, fog) and as a camera move: everything the settings
// give is built, stepped for a few frames and its fog tables visited.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  {
    Resource::EnvSettingAnalysis env;
    env.analysisFromString(text);
    auto lights = Vop::Mobile::Base::LightSet::Create(&env.light);
    auto others = Vop::Mobile::Base::LightSet::Create(&env.light);
    lights->SetBlendLightSet(others.get());
    lights->SetBlendRate(0.5f);
    lights->SetFrame(3.0f);

    tovix2d::RefPtr<tovix2d::Camera> camera(tovix2d::Camera::createPerspective(45.0f, 1.5f, 1.0f, 1000.0f));
    camera->setCameraFlagBits(2);
    const int fogs = static_cast<int>(env.fog.fogs.size());
    tovix2d::RefPtr<Vop::Mobile::Base::FogBase> previous;
    for (int i = 0; i < (fogs > 0 ? fogs : 1) && i < 8; ++i) {
      tovix2d::RefPtr<Vop::Mobile::Base::FogBase> fog(Vop::Mobile::Base::FogBase::create(&env.fog, i));
      fog->AttachAnim(i);
      fog->SetBlendFog(previous.get());
      for (int frame = 0; frame < 4; ++frame) {
        lights->GetAmbient()->update(0.0f);
        for (int d = 0; d < lights->GetDirectionNum(); ++d) lights->GetDirection(d)->update(frame * 0.5f);
        fog->update(frame * 0.25f);
        tovix2d::Camera::setVisitingCamera(camera.get());
        fog->visit(nullptr, tovix2d::Mat4(), 0);
        fog->farOverride = 10.0f * static_cast<float>(frame);
        tovix2d::Camera::setVisitingCamera(nullptr);
      }
      fog->GetAnimProgressFrame();
      previous = fog;
    }
  }
  {
    Resource::CameraAnimSettingAnalysis move;
    move.analysisFromString(text);
    Vop::Mobile::CameraAnimManager manager;
    manager.eye = Vop::Mobile::Vector3(move.position.x, move.position.y, move.position.z);
    manager.target = Vop::Mobile::Vector3(move.targetPosition.x, move.targetPosition.y, move.targetPosition.z);
    manager.reset();
    for (const auto& curve : move.animSettings) {
      manager.pushBack(std::make_unique<Vop::Mobile::CameraAnim>(curve.get(), true));
    }
    for (int frame = 0; frame < 6; ++frame) manager.update(frame == 3 ? 7.0f : 0.0f);
    manager.getProgressFrame();
    manager.getTotalFrame();
    manager.isEnd();
  }
  tovix2d::AutoreleasePool::current().clear();
  // The lights' per-frame updates are dropped by the scheduler's next step: without one, every
  // input would seem to keep memory, and each would be run again for a scan of the heap.
  tovix2d::Director::getInstance()->getScheduler()->update(0.0f);
  return 0;
}
