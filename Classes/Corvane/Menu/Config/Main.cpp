/*
 * Shows the settings as rows of buttons, keeps the player's picks in those rows and writes them to
 * the save on confirmation. A tap selects a button, and the row's callback marks the screen as
 * changed and, for the two volumes, applies the new level at once. Confirming copies each row into
 * SetContents, whose setters update the save and the running game. Leaving passes through update,
 * which asks first while changes are pending and then applies SetContents, so unconfirmed previews
 * are undone. setup must build the rows before it selects their first buttons.
 */
#include "Corvane/Menu/Config/Main.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "App/SceneTitle.h"
#include "Corvane/Field/Menu/SubMenuUtil.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SoundVolume.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGamePlayer.h"
#include "Mobile/SpecConfig.h"
#include "Scene/SceneManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace Config {

namespace {

constexpr int kRowNum = 7;
constexpr const char* kSprite = "spr_btn";
constexpr const char* kButtonNames[5] = {"node_btn01", "node_btn02", "node_btn03", "node_btn04", "node_btn05"};

struct RowInfo {
  const char* group;
  const char* row;
  int count;
  int defaultIndex;
};
// The position in this table is the row number that setup, setButtonList, store and onReset use as
// a literal, so a new order must be carried into all of them. A count may not exceed the five
// entries of kButtonNames, and a default must lie below its count.
constexpr RowInfo kRows[kRowNum] = {
    {"node_sound", "node_bgm", 5, 4},
    {"node_sound", "node_se", 5, 4},
    {"node_graphic", "node_graphic", 2, 0},
    {"node_camera", "node_up_down", 2, 0},
    {"node_camera", "node_left_right", 2, 0},
    {"node_command", "node_command", 3, 0},
    {"node_clock_battery", "node_clock_battery", 2, 1},
};

bool flag(int bit) { return SynGame_GetEvtBitFlg(bit) > 0; }
void setFlag(int bit, bool on) { SynGame_SetEvtBitFlg(bit, on ? 1 : 0); }

// One row of buttons; exactly one is selected and shown in its own colour.
class ConfigButtonList {
public:
  struct Entry {
    tovix2d::Node* node;
    std::shared_ptr<Button::Basic> button;
    tovix2d::Color3B color;
  };

  // The button's index is the number of entries before it, so the order of the calls decides which
  // setting a button stands for.
  void add(tovix2d::Node& node, const std::function<void(int)>& onTap) {
    const int index = static_cast<int>(entries.size());
    tovix2d::Color3B color(255, 255, 255);
    if (auto* sprite = Tovix2dEx::findChild<tovix2d::Node>(node, kSprite)) color = sprite->getColor();
    std::shared_ptr<Button::Basic> button = Button::Basic::create();
    button->setup(&node, index, [onTap, index](const Button::CallbackInfo&) { onTap(index); });
    entries.push_back({&node, std::move(button), color});
  }

  void select(int index, bool force) {
    // A damaged save may hold a step outside the row: it selects the row's default.
    if (index < 0 || index >= static_cast<int>(entries.size())) index = defaultIndex;
    // Unless forced, choosing the current button again does nothing, so no change is marked. The
    // first selection must be forced because currentIndex already starts at 0 and select(0, false)
    // would return before anything is drawn.
    if (index == currentIndex && !force) return;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
      Entry& e = entries[static_cast<std::size_t>(i)];
      Utils::setGrayOutNode(*e.node, i != index);
      if (i == index) {
        // The colour is set after the grey is lifted, so the selected button ends with the colour
        // it had when added.
        if (auto* sprite = Tovix2dEx::findChild<tovix2d::Node>(*e.node, kSprite)) sprite->setColor(e.color);
      }
    }
    currentIndex = index;
    callback(index);
  }

  void pause(bool on) {
    for (Entry& e : entries) e.button->pause(on);
  }

  std::vector<Entry> entries;
  int defaultIndex = 0;
  int currentIndex = 0;
  std::function<void(int)> callback = [](int) {};
};

class MainImpl final : public Main {
public:
  // m_contents reads m_owned, so m_owned must stay declared before it. Without contents the screen
  // makes its own, which loads the save as it is at that moment.
  MainImpl(SetContents* contents, bool fromTitle)
      : m_owned(contents == nullptr ? std::make_unique<SetContents>() : nullptr),
        m_contents(contents != nullptr ? contents : m_owned.get()),
        m_fromTitle(fromTitle) {}

  ~MainImpl() override {
    // Compares the save's flag with the value the screen opened with, so switching the graphics
    // and back again requests nothing.
    if (m_initialLowLoad != flag(1700)) Field::Menu::SubMenuUtil::setChangeMapToSelf();
    if (m_saved) {
      Field::Menu::SubMenuUtil::setIsAutoSave(true);
      m_contents->changeConfig = true;
    }
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/configuration/kz_menu_configuration.ccreator";
  }

  int32_t getCurrentIndex(int row) const override {
    return row >= 0 && row < kRowNum ? m_rows[static_cast<std::size_t>(row)].currentIndex : -1;
  }
  tovix2d::Node* getDecideNode() const override { return m_decideNode; }

  void setup() override {
    setupCloseButton(true, false);
    tovix2d::Node& root = VOP_REF_OF_THROW(getRootNode());
    m_header = Header::create();
    Tovix2dEx::child(*this, "prefab_header").addChild(m_header.get());
    m_header->setTitleName(Ui::Utils::message(4, 0, 1));

    tovix2d::Node& graphic = Tovix2dEx::child(root, "node_graphic");
    Tovix2dEx::child(graphic, "lab_index_02").setVisible(!m_fromTitle);
    tovix2d::Node& inner = Tovix2dEx::child(graphic, "node_graphic");
    for (const char* name : {"node_btn01", "node_btn02"}) {
      Tovix2dEx::child(Tovix2dEx::child(inner, name), "spr_btn_g").setVisible(!m_fromTitle);
    }

    for (int r = 0; r < kRowNum; ++r) {
      Utils::execFuncWithChild(&root, kRows[r].group, [this, r](tovix2d::Node& group) { setButtonList(group, r); });
    }

    Utils::execFuncWithChild(&root, "node_win", [this](tovix2d::Node& win) {
      Utils::execFuncWithChild(&win, "node_btn02", [this](tovix2d::Node& holder) {
        Utils::execFuncWithChild(&holder, "node_btn_reset", [this](tovix2d::Node& node) {
          m_resetButton = Button::Basic::create();
          m_resetButton->setup(&node, 0, [this](const Button::CallbackInfo&) { onReset(); });
        });
      });
    });
    Utils::execFuncWithChild(&root, "node_win_button", [this](tovix2d::Node& win) {
      Utils::execFuncWithChild(&win, "node_btn_decision", [this](tovix2d::Node& node) {
        m_decideNode = &node;
        m_decideButton = Button::Basic::create();
        m_decideButton->setup(&node, 0, [this](const Button::CallbackInfo&) { onDecide(); });
      });
    });

    m_leaveConfirmed = false;
    m_saved = false;
    m_pendingLeave = 0;
    SetContents& c = *m_contents;
    // Selecting runs the row callbacks, so the stored volumes are applied here too. m_changed
    // starts out true, which keeps markChanged idle during these calls; setPending(false) at the
    // end then greys the decide button once.
    row(0).select(c.bgmVolume, true);
    row(1).select(c.seVolume, true);
    row(2).select(c.graphicLowLoad ? 1 : 0, true);
    m_initialLowLoad = c.graphicLowLoad;
    // In the field the graphics row is shown greyed and does not react.
    if (!m_fromTitle) row(2).pause(true);
    row(3).select(c.cameraRotYReverse ? 1 : 0, true);
    row(4).select(c.cameraRotXReverse ? 1 : 0, true);
    row(5).select(c.battleCommand, true);
    // Button 0 hides the clock and battery and button 1 shows them, the reverse of the other
    // two-button rows, where button 1 means true. store maps it back the same way.
    row(6).select(c.clockBattery ? 0 : 1, true);
    if (m_changed) setPending(false);
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_resetButton) m_resetButton->pause(!on);
    if (m_decideButton) m_decideButton->pause(!on);
  }

  // A leave request is let through when nothing is pending or the player has agreed. Otherwise it
  // is withdrawn, remembered in m_pendingLeave and answered with 0, so the caller sees no leave
  // yet. On Yes the same request is raised again and a later update lets it pass, as
  // m_leaveConfirmed is then set.
  int32_t update() override {
    const int32_t state = WindowBase::update();
    if (state != Back && state != Close) return state;
    if (m_leaveConfirmed || !m_changed) {
      // m_contents still holds the last confirmed values. With a stored volume of 4 and an
      // unconfirmed tap on step 1, this brings back 4.
      m_contents->apply();
      if (m_resetButton) m_resetButton->setEnable(false);
      return state;
    }
    m_pendingLeave = state;
    resetBackClose();
    setProc(0);
    ask(4, 5, [this] {
      if (m_pendingLeave == Close) {
        setCloseProc();
      } else {
        setBackProc();
      }
      m_leaveConfirmed = true;
      if (m_decideButton) m_decideButton->setEnable(false);
    }, nullptr);
    return 0;
  }

private:
  ConfigButtonList& row(int r) { return m_rows[static_cast<std::size_t>(r)]; }

  void setButtonList(tovix2d::Node& group, int r) {
    ConfigButtonList& list = row(r);
    list.defaultIndex = kRows[r].defaultIndex;
    list.callback = [this, r](int index) {
      markChanged();
      // The volumes are applied as previews without touching the save or m_contents; store does
      // that.
      if (r == 0) System::SoundVolume::applyBgmVolume(index);
      if (r == 1) System::SoundVolume::applySeVolume(index);
    };
    Utils::execFuncWithChild(&group, kRows[r].row, [this, r](tovix2d::Node& rowNode) {
      for (int b = 0; b < kRows[r].count; ++b) {
        Utils::execFuncWithChild(&rowNode, kButtonNames[b], [this, r](tovix2d::Node& button) {
          row(r).add(button, [this, r](int index) {
            row(r).select(index, false);
            Se::playDecide();
          });
        });
      }
    });
  }

  // Keeps the flag, the grey of the decide node and the button's enabled state in step, so
  // m_changed should not be set anywhere else.
  void setPending(bool pending) {
    m_changed = pending;
    if (m_decideNode != nullptr) Utils::setGrayOutNode(*m_decideNode, !pending);
    if (m_decideButton) m_decideButton->setEnable(pending);
  }

  void markChanged() {
    if (!m_changed) setPending(true);
  }

  // A two-button question with its title and text from (4, 71, ...); the window is disabled
  // while it is open.
  void ask(unsigned short title, unsigned short text, std::function<void()> onYes, std::function<void()> onNo) {
    enable(false);
    m_box = Window::NoticeWindow::createAndAddToFront2DLayer(
        Window::NoticeWindow::WithIndex, {Window::NoticeWindow::Yes, Window::NoticeWindow::No}, false, true);
    m_box->setIndexText(Ui::Utils::message(4, 71, title));
    m_box->setText(Ui::Utils::message(4, 71, text));
    m_box->setCallback([this, onYes, onNo](Window::NoticeWindow&, Window::NoticeWindow::eButton b) {
      // Any answer but Yes counts as No. The answer's function runs before the window is enabled
      // again.
      if (b == Window::NoticeWindow::Yes && onYes) onYes();
      if (b != Window::NoticeWindow::Yes && onNo) onNo();
      enable(true);
    });
  }

  // Nothing is stored on the tap itself: store runs when the notice closes, and it enables the
  // window again.
  void onDecide() {
    enable(false);
    Se::playDecide();
    m_box = Window::NoticeWindow::createAndAddToFront2DLayer(Window::NoticeWindow::WithIndex,
                                                             {Window::NoticeWindow::Decision}, false, true);
    m_box->setIndexText(Ui::Utils::message(4, 71, 0));
    m_box->setText(Ui::Utils::message(4, 71, 1));
    m_box->setCallbackClose([this] { store(); });
  }

  // Each setter updates both m_contents and the save, so the apply on leaving writes the same
  // values again instead of undoing them.
  void store() {
    SetContents& c = *m_contents;
    c.setBgmVolume(row(0).currentIndex);
    c.setSeVolume(row(1).currentIndex);
    c.setGraphicLowLoad(row(2).currentIndex == 1);
    c.setCameraRotYReverse(row(3).currentIndex == 1);
    c.setCameraRotXReverse(row(4).currentIndex == 1);
    c.setBattleCommand(row(5).currentIndex);
    c.setClockBattery(row(6).currentIndex == 0);
    m_saved = true;
    if (m_changed) setPending(false);
    enable(true);
  }

  // Reset only selects the defaults, so they still wait for confirmation like taps. Forcing runs
  // the callback even for a row already at its default, so an accepted reset always leaves changes
  // pending.
  void onReset() {
    Se::playDecide();
    ask(2, 3, [this] {
      Vop::SceneManager* scenes = ::Main::SceneManager();
      const bool title = scenes != nullptr && dynamic_cast<SceneTitle*>(scenes->Current()) != nullptr;
      for (int r = 0; r < kRowNum; ++r) {
        // Outside the title scene the graphics row keeps its selection, since it cannot be changed
        // there.
        if (r == 2 && !title) continue;
        row(r).select(kRows[r].defaultIndex, true);
      }
    }, nullptr);
  }

  std::unique_ptr<SetContents> m_owned;
  SetContents* m_contents;
  bool m_fromTitle;
  std::array<ConfigButtonList, kRowNum> m_rows;
  tovix2d::RefPtr<Header> m_header;
  std::shared_ptr<Button::Basic> m_resetButton;
  std::shared_ptr<Button::Basic> m_decideButton;
  tovix2d::Node* m_decideNode = nullptr;
  tovix2d::RefPtr<Window::NoticeWindow> m_box;
  bool m_changed = true;
  bool m_initialLowLoad = false;
  bool m_leaveConfirmed = false;
  int32_t m_pendingLeave = 0;
  bool m_saved = false;
};

}  // namespace

// Two flags encode three battle commands: 1707 gives 1, 1706 alone gives 2, neither gives 0. If
// both are set, 1707 wins.
Main::SetContents::SetContents() {
  const Tarno::SYSTEM_INFO* system = SynGame_GetSystemInfo();
  bgmVolume = system->bgm_volume;
  seVolume = system->se_volume;
  graphicLowLoad = flag(1700);
  cameraRotYReverse = flag(1701);
  cameraRotXReverse = flag(1702);
  clockBattery = flag(1705);
  battleCommand = flag(1707) ? 1 : (flag(1706) ? 2 : 0);
}

void Main::SetContents::apply() const {
  Tarno::SYSTEM_INFO* system = SynGame_GetSystemInfo();
  system->bgm_volume = static_cast<uint8_t>(bgmVolume);
  System::SoundVolume::applyBgmVolume(bgmVolume);
  system->se_volume = static_cast<uint8_t>(seVolume);
  System::SoundVolume::applySeVolume(seVolume);
  setFlag(1700, graphicLowLoad);
  Vop::SpecConfig::SetLowSpecMode(graphicLowLoad);
  setFlag(1701, cameraRotYReverse);
  setFlag(1702, cameraRotXReverse);
  setFlag(1706, battleCommand == 2);
  setFlag(1707, battleCommand == 1);
  setFlag(1705, clockBattery);
}

void Main::SetContents::setBgmVolume(int step) {
  bgmVolume = step;
  SynGame_GetSystemInfo()->bgm_volume = static_cast<uint8_t>(step);
  System::SoundVolume::applyBgmVolume(step);
}

void Main::SetContents::setSeVolume(int step) {
  seVolume = step;
  SynGame_GetSystemInfo()->se_volume = static_cast<uint8_t>(step);
  System::SoundVolume::applySeVolume(step);
}

void Main::SetContents::setGraphicLowLoad(bool on) {
  graphicLowLoad = on;
  setFlag(1700, on);
  Vop::SpecConfig::SetLowSpecMode(on);
}

void Main::SetContents::setCameraRotYReverse(bool on) {
  cameraRotYReverse = on;
  setFlag(1701, on);
}

void Main::SetContents::setCameraRotXReverse(bool on) {
  cameraRotXReverse = on;
  setFlag(1702, on);
}

// At most one of the two flags stays set: option 2 sets 1706 and clears 1707, option 0 clears
// both.
void Main::SetContents::setBattleCommand(int option) {
  battleCommand = option;
  setFlag(1706, option == 2);
  setFlag(1707, option == 1);
}

void Main::SetContents::setClockBattery(bool hidden) {
  clockBattery = hidden;
  setFlag(1705, hidden);
}

// Null contents make the screen read the save itself; passed contents are used by pointer and
// changed in place.
tovix2d::RefPtr<Main> Main::create(SetContents* contents, bool fromTitle) {
  return Tovix2dEx::createNode<MainImpl, Main>(contents, fromTitle);
}

}  // namespace Config
}  // namespace Menu
}  // namespace Corvane
