#pragma once

#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Network/Qen.h"
#include "GameData/SynGameOnline.h"
#include "ServiceFixture.h"
#include "android/JniGlue.h"
#include "platform/android/JavaVmFixture.h"
#include "tovix2d/base/AsyncTaskPool.h"

// The shared online client logged in to a running service whose answers the test gives: the
// held ones wait until the test opens them, so a request stays in flight as long as it likes.
class LiveQen {
public:
  struct Answer {
    const char* path;
    services::Fields fields;
    bool held = false;
  };

  // frame runs one frame of the test's screen (completions are handed out there).
  LiveQen(const std::vector<Answer>& answers, std::function<void()> frame) : m_frame(std::move(frame)) {
    using Corvane::Network::Qen;
    tovix2d::JniGlue::setJavaVM(&JavaVmFixture::vm());
    tovix2d::JniGlue::callStaticVoidMethod("com/harlo_vinte/qen/QEN", "setTrustedCertificate",
                                           service->certificatePath());
    tovix2d::JniGlue::callStaticVoidMethod("org/tovix2dx/cpp/AppActivity", "reset");
    std::memset(static_cast<void*>(SynGame_GetQenUserData()), 0, sizeof(QenUserData));
    Qen::LoginSettings s;
    s.url = service->baseUrl();
    s.titleCode = servicefixture::kTitleCode;
    s.clientKey = s.developmentClientKey = servicefixture::kClientKey;
    s.clientSecret = s.developmentClientSecret = servicefixture::kClientSecret;
    s.interfaceVersion = servicefixture::kInterfaceVersion;
    Qen::setLoginSettings(s);
    std::shared_future<void> opened = m_gate.get_future().share();
    std::vector<Answer> all = {{"corvane/getuserinfo", {{"Display-Friend-Code", "123456789"}, {"Support-Code", "S"}}},
                               {"corvane/downloadmaster", {}}};
    all.insert(all.end(), answers.begin(), answers.end());
    for (const Answer& a : all) {
      service->addCustomRequest(
          a.path, [opened, a](const services::Fields&, services::Fields& out, services::RequestContext&) {
            if (a.held) opened.wait();
            out = a.fields;
            return std::string();
          });
    }
    qen = Qen::sharedOrNew();
    qen->initialize();
  }
  LiveQen(const LiveQen&) = delete;
  LiveQen& operator=(const LiveQen&) = delete;
  // Lets every held answer go and lets the client finish, before the service stops.
  ~LiveQen() {
    open();
    settled();
    qen.reset();
    Corvane::Network::Qen::setLoginSettings({});
    tovix2d::JniGlue::callStaticVoidMethod("org/tovix2dx/cpp/AppActivity", "reset");
  }

  void open() {
    if (m_open) return;
    m_open = true;
    m_gate.set_value();
  }
  // Frames until the client is idle; false when it never was.
  bool settled() {
    for (int i = 0; i < 2000 && !qen->isIdle(); ++i) {
      tovix2d::AsyncTaskPool::getInstance()->settle();
      m_frame();
    }
    return qen->isIdle();
  }

  servicefixture::RunningService service;
  std::shared_ptr<Corvane::Network::Qen> qen;  // the client another screen holds on to

private:
  std::function<void()> m_frame;
  std::promise<void> m_gate;
  bool m_open = false;
};
