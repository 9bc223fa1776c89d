#include "App/AppDelegate.h"

#include <memory>
#include <string>

#include "App/AppMainScene.h"
#include "App/CorvaneMain.h"
#include "App/DesignResolution.h"
#include "App/MainFile.h"
#include "App/MessageBoxQuery.h"
#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Corvane/Common/Scene/Base.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Info.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Network/Battle.h"
#include "Corvane/Sound/System.h"
#include "Expansion/ResourceDownload.h"
#include "Script/ConstResRegistry.h"
#include "Tarno/Field/FieldMain.h"
#include "Text/Utf16String.h"
#include "android/log.h"
#include "tovix2d/2d/FontFreeType.h"
#include "tovix2d/base/Configuration.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/platform/ApplicationEntry.h"
#include "tovix2d/platform/DataFileReport.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/platform/GLView.h"
#include "tovix2d/platform/MessageBox.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/TextureCache.h"

namespace {

constexpr float kFrameInterval = 1.0f / 30.0f;

const tovix2d::ApplicationRegistrar s_registrar([] {
  return std::unique_ptr<tovix2d::Application>(std::make_unique<AppDelegate>());
});

// The constant tables read through Main's file functions, from the game data.
std::unique_ptr<Vop::Mobile::FileR> readConstTable(const std::wstring& path) {
  const std::u16string u16 = Corvane::Utility::String::toU16string(path);
  return Main::FileRead(u16.c_str(), nullptr, 128, 0, 0, 3);
}

// The game's font; without it (missing, or no font) the system font draws every text, the
// fallback font what that lacks, as on the phone. Either is one line: the labels' font reader
// does not say it again.
void setDefaultFont() {
  constexpr const char* kFont = "2D/font/TBUDRGothicH.ttf";
  constexpr const char* kName = "TBUDRGothic-DEFAULT_HEIGHT";
  if (tovix2d::FontFreeType::setDefaultFont(kFont, kName)) return;
  tovix2d::firstDataFileReport(kFont);
  const bool found = tovix2d::FileUtils::getInstance()->getFileSize(kFont) >= 0;
  const std::string why = found ? "is no font (cut short or damaged)" : "not found";
  const std::string& fallback = tovix2d::FontFreeType::getFallbackFontFile();
  const std::string standIn = tovix2d::FontFreeType::standInFor(kFont);
  if (!standIn.empty() && tovix2d::FontFreeType::setDefaultFont(kFont, kName)) {
    __android_log_print(ANDROID_LOG_WARN, "corvane", "default font \"%s\" %s: the text is drawn with %s%s", kFont,
                        why.c_str(), standIn.c_str(),
                        standIn == fallback ? "" : (" and what it lacks with " + fallback).c_str());
  } else {
    __android_log_print(ANDROID_LOG_WARN, "corvane", "default font \"%s\" %s, and no font stands in: no text is drawn",
                        kFont, why.c_str());
  }
}

}  // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
  // The application's end: the game exits in order (if its scene is still running), then
  // what the exit keeps goes, so nothing is left to static destructors.
  if (tovix2d::Director* director = tovix2d::Director::getInstanceOrNull()) {
    if (auto* main = dynamic_cast<AppMainScene*>(director->getRunningScene())) {
      if (CorvaneMain* game = main->mainObject()) game->Exit();
    }
  }
  CorvaneMain::Unload();
}

void AppDelegate::initGLContextAttrs() {
  tovix2d::GLContextAttrs attrs;
  attrs.redBits = 8;
  attrs.greenBits = 8;
  attrs.blueBits = 8;
  attrs.alphaBits = 8;
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  tovix2d::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
  // The engine's damaged data files are said on the native log beside the game's own.
  tovix2d::setDataFileSink(
      [](const char* tag, const std::string& line) { __android_log_print(ANDROID_LOG_WARN, tag, "%s", line.c_str()); });
  tovix2d::FileUtils* files = tovix2d::FileUtils::getInstance();
  files->setSearchPaths({files->getDownloadResourcesPath(), "Android"});
  tovix2d::TextureCache::getInstance();
  tovix2d::TextureCache::setETC1AlphaFileSuffix(".alpha");
  // Textures with a separate alpha file are drawn by programs compiled with this definition.
  tovix2d::GLProgram::addExtraDefine("ALPHA_TEXTURE_ENABLE");
  ResourceDownload::readResorce();
  // Settings and the default font only refine the engine's own; the game runs without them.
  std::string why;
  if (!tovix2d::Configuration::getInstance()->loadConfigFile("configs/config.plist", &why)) {
    __android_log_print(ANDROID_LOG_WARN, "corvane", "engine configuration %s", why.c_str());
  }

  tovix2d::Director* director = tovix2d::Director::getInstance();
  if (director->getOpenGLView() == nullptr) director->setOpenGLView(tovix2d::GLView::create("Corvane"));
  setDesignResolutionSize();
  // The director calls a copy of its handler each frame; the memory of the last exception
  // must outlive the copies.
  auto handler = std::make_shared<Vop::MainLoopExceptionHandler>(
      [](const std::string& text, const std::string& title) { tovix2d::MessageBox(text.c_str(), title.c_str()); },
      [director] { director->stopAnimation(); });
  director->setMainLoopExceptionHandler([handler](std::exception_ptr ep) { (*handler)(ep); });
  director->setPlatformDialogQuery(tovix2d::IsShowMessageBox);
  director->setAnimationInterval(kFrameInterval);
  director->setFixedStep(true);
  Corvane::Sound::System::getInstance();
  Corvane::Coupling::Menu::AutoCoupling::Info::installScriptHooks();
  setDefaultFont();
  ConstRes::SetFileReader(readConstTable);

  const tovix2d::Size design = director->getWinSize();
  __android_log_print(ANDROID_LOG_INFO, "corvane", "design resolution %gx%g, save folder %s", design.width,
                      design.height, files->getSavedataPath().c_str());

  tovix2d::RefPtr<tovix2d::Scene> scene = createMainScene();
  if (!scene) {
    // Nothing would ever run: the launch must say so rather than answer success.
    __android_log_print(ANDROID_LOG_ERROR, "corvane", "launch failed: the main scene could not initialise");
    return false;
  }
  return Corvane::Common::Scene::runScene(scene.get());
}

tovix2d::RefPtr<tovix2d::Scene> AppDelegate::createMainScene() { return AppMainScene::create(); }

void AppDelegate::applicationDidEnterBackground() {
  tovix2d::Director::getInstance()->stopAnimation();
  Corvane::Sound::System::getInstance().onApplicationDidEnterBackground();
  if (StaticInstance::mFieldMain) {
    if (Corvane::Field::Menu::Top::Main* top = StaticInstance::mFieldMain->getFieldTop()) top->suspendTouch();
  }
  Corvane::Network::Battle::suspendStart();
}

void AppDelegate::applicationWillEnterForeground() {
  tovix2d::Director::getInstance()->startAnimation();
  Corvane::Sound::System::getInstance().onApplicationWillEnterForeground();
  Corvane::Network::Battle::suspendEnd();
}
