/*
 * Shows the three images as a list of rows and, once one is decided, pushes the window that draws
 * candidates for it. Both a tapped row and a direct call end in decide, which disables this window
 * as the next one goes on top; returnSetup reverses that and puts the stage into its background
 * mode.
 */
#include "Corvane/Common/Menu/CharacterMake/Create/ImageSelect.h"

#include <memory>

#include "Corvane/Common/Menu/CharacterMake/Create/FromImage.h"
#include "Corvane/Common/Menu/CharacterMake/CustomImageTop.h"
#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace Create {
namespace {

constexpr const char* kSceneFile = "2D/scene/chara_make/kz_win_image_select.ccreator";
constexpr float kFadeIn = 0.15f;
constexpr float kFadeOut = 0.2f;
// The images' titles follow one another.
constexpr int kFirstTitle = 246;

class ImageSelectImpl final : public ImageSelect {
public:
  explicit ImageSelectImpl(Main* main) : ImageSelect(main) {}

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    for (tovix2d::Node* n : Tovix2dEx::child(*this, "prefab_header").getChildren()) n->setVisible(false);
    Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*this, "node_win_text"), "lab_text").setString(makerMessage(244));
    createListMenu();
  }

  void returnSetup() override {
    fadeOut(kFadeOut);
    enable(true);
    m_choice->setEnableItemAll(true, true);
    if (CustomImageTop* stage = m_main->getCustomImageTop()) stage->setInitMode(CustomImageTop::eMode_Bg);
  }

  ::Corvane::Menu::Choice::Main* getChoice() const override { return m_choice.get(); }

  void decide(int image) override {
    // The enable(false) below makes a second tap fail this test, so one choice pushes one window.
    // The range test also keeps a negative image from wrapping in the unsigned cast.
    if (!isEnable() || image < 0 || image >= kImageNum) return;
    if (::Corvane::Menu::Manager* manager = m_main->getManager()) {
      manager->push(FromImage::create(m_main, static_cast<unsigned>(image)));
    }
    m_choice->setEnableItemAll(false, true);
    fadeIn(kFadeIn);
    enable(false);
  }

private:
  // Row 0 takes message 246 and row 2 message 248. The callback holds a bare this, so the rows
  // must not call it after the window is gone.
  void createListMenu() {
    m_choice = createChoiceRows(Tovix2dEx::child(*this, "node_win_list"), kImageNum,
                                [](int r) { return kFirstTitle + r; }, [this](uint32_t r) { decide(static_cast<int>(r)); });
  }

  // Keeps the rows alive; getChoice lends the bare pointer, which is null until createListMenu has
  // run.
  std::shared_ptr<::Corvane::Menu::Choice::Main> m_choice;
};

}  // namespace

tovix2d::RefPtr<ImageSelect> ImageSelect::create(Main* main) {
  return Tovix2dEx::createNode<ImageSelectImpl, ImageSelect>(main);
}

}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
