/*
 * Lets the player pick one of two looks from a radio list, with a preview picture that follows the
 * choice. m_look is the state everything shares: create() seeds it, a selection changes it,
 * showPreview() draws it and decide() reports it. The callback runs from the decision button
 * alone, so leaving the screen another way reports nothing.
 */
#include "Corvane/OnlineForeignMaster/Menu/LooksSetting.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "Base/Exception.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/OnlineForeignMaster/Menu/ListRow.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace {

// Any value other than 0 gets the second picture, so 1 and 5 look the same here.
const char* preview(unsigned char look) { return look == 0 ? "img_character_01.png" : "img_character_02.png"; }

class LooksSettingImpl final : public LooksSetting {
public:
  LooksSettingImpl(Config config, unsigned char look) : m_config(std::move(config)), m_look(look) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_looks_setting.ccreator";
  }
  unsigned char look() const override { return m_look; }
  Corvane::Menu::List::RadioButton& list() const override { return *m_list; }

  void initializeCallback() override {
    WindowBase::initializeCallback();
    tovix2d::Node& tree = nodeTree();
    m_header = addHeader(Tovix2dEx::child(tree, "prefab_header"), Ui::Utils::message(4, 7, 0));
    // The size is taken from the scene before the first picture change, because changing a
    // sprite's picture can resize it. showPreview() puts this size back each time.
    m_previewSize = Tovix2dEx::child(tree, "node_image").getContentSize();
    showPreview();

    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(tree, "node_list_view");
    config.itemNum = 2;
    config.columnNum = 1;
    config.rowNum = 2;
    // The setup function below casts each item to ListRow by reference, so another row type here
    // would end in std::bad_cast.
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(ListRow::create()); };
    m_list = Corvane::Menu::List::RadioButton::create(config);
    m_list->setup(
        [](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto& row = dynamic_cast<ListRow&>(*info.item);
          // Index 0 takes message 85 and index 1 takes message 86.
          row.label().setString(Ui::Utils::message(4, 7, static_cast<unsigned short>(85 + info.index)));
          // Choosing is enough: the screen's own button decides.
          row.setDecidable(false);
        },
        nullptr);
    m_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) {
      // A deselection also carries an index; acting on it could put the look just left back into
      // m_look.
      if (!info.isSelect) return;
      m_look = info.index == 0 ? 0 : 1;
      showPreview();
    });
    m_list->setCallbackOnDecideSingle([](const Corvane::Menu::List::DecideSingleCallbackInfo&) {});
    m_list->setEnable(true);

    tovix2d::Node& button = Tovix2dEx::child(tree, "node_btn_node_btn_decision");
    tovix2d::Node& visual = Tovix2dEx::child(button, "node_default");
    Corvane::Menu::Button::Utility::createAndAddEventListener(visual, Tovix2dEx::child(visual, "spr_btn_long_01"),
                                                              [this](tovix2d::Node&) { decide(); });
  }

  void setup() override { setupCloseButton(true, false); }

  void enable(bool on) override {
    WindowBase::enable(on);
    // enable() may come before initializeCallback() has made the list.
    if (m_list) m_list->setEnableItemAll(on, false);
  }

private:
  // The picture fills the place the scene gives it.
  void showPreview() {
    auto& image = Tovix2dEx::child<tovix2d::Sprite>(nodeTree(), "node_image");
    Ui::Utils::changeSprite(image, preview(m_look));
    image.setContentSize(m_previewSize);
  }

  void decide() {
    // Taps are ignored while the screen is disabled or already on its way back, so a second tap
    // does not report the look twice.
    if (!isEnable() || getProc() == Back) return;
    Corvane::Menu::Se::playDecide();
    // The result is a local, valid only during the call; the callback must copy the value to keep
    // it.
    const LooksResult::ResultInfo result{m_look};
    m_config.callback(&result);
    setBackProc();
  }

  Config m_config;
  unsigned char m_look;
  tovix2d::Size m_previewSize;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
};

}  // namespace

tovix2d::RefPtr<LooksSetting> LooksSetting::create(const Config& config, unsigned char look) {
  // Refusing an empty callback here is what lets decide() call it without a test.
  if (!config.callback) {
    throw std::runtime_error(makeStringForException(
        "cond: !config.callback\n", "Classes/Corvane/OnlineForeignMaster/Menu/LooksSetting", __LINE__, "create"));
  }
  return Tovix2dEx::createNode<LooksSettingImpl, LooksSetting>(config, look);
}

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
