/*
 * Wraps a SingleTextInput in a menu that names one monster. Creating the node makes the text input
 * and hides unused scene nodes; build then copies the monster, attaches the input with its caption
 * and default name, and may add a status page. start opens the keyboard, and update drives the
 * input by a fixed step. The input's result is turned into a 28-byte name, or null, and handed to
 * the owner's callback.
 */
#include "Corvane/Menu/Input/NameEditMonster.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Corvane/Menu/Input/SingleTextInput.h"
#include "Corvane/Menu/MonsterStatusMini/MainPage.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKindName.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Input {

namespace {

constexpr int32_t kMaxLength = 8;
constexpr float kFrameTime = 1.0f / 30.0f;
const char* const kHiddenNodes[] = {
    "spr_window01",  "node_page_view", "node_edit_box", "node_btn_pager_l", "node_btn_pager_r",
    "lab_monster_name01", "lab_monster_name02", "lab_search_id", "lab_input_name", "node_btn_decision",
};

// Gives createNode a public constructor, since the base's is protected.
class NameEditMonsterNode final : public NameEditMonster {};

}  // namespace

struct NameEditMonster::Impl {
  tovix2d::RefPtr<SingleTextInput> textInput;
  tovix2d::RefPtr<MonsterStatusMini::MainPage> statusPage;
  std::function<void(const Name*)> finish;
  MONSTER_INFO monster{};
};

NameEditMonster::NameEditMonster() : m_impl(std::make_unique<Impl>()) {
  m_openEffect = 3;
  m_closeEffect = 1;
  m_keepLowerVisible = true;
  m_ownTouchBlock = true;
}

// Defined here because unique_ptr needs the complete Impl to delete it.
NameEditMonster::~NameEditMonster() = default;

tovix2d::RefPtr<NameEditMonster> NameEditMonster::create(const Config& config) {
  tovix2d::RefPtr<NameEditMonster> menu = Tovix2dEx::createNode<NameEditMonsterNode, NameEditMonster>();
  menu->build(config);
  return menu;
}

SingleTextInput* NameEditMonster::getTextInput() const { return m_impl->textInput.get(); }
tovix2d::Node* NameEditMonster::getStatusPage() const { return m_impl->statusPage.get(); }

void NameEditMonster::initializeCallback() {
  SingleTextInput::Config config;
  config.maxLength = kMaxLength;
  config.allowBlank = false;
  config.useBackKey = true;
  m_impl->textInput = SingleTextInput::create(config);
  // Runs before build attaches the text input, whose own scene uses some of these names, such as
  // lab_input_name; a later lookup by name could hide the input's nodes instead.
  for (const char* name : kHiddenNodes) {
    if (tovix2d::Node* node = findChild(name)) node->setVisible(false);
  }
}

void NameEditMonster::build(const Config& config) {
  Impl& d = *m_impl;
  // The monster is copied, so later changes to the save do not show here. An index that yields
  // null leaves it zeroed, which counts as unnamed.
  if (const MONSTER_INFO* monster = SynGame_GetMonsterInfo(config.monsterIndex)) d.monster = *monster;
  d.finish = config.finish;
  tovix2d::Node& root = Tovix2dEx::child(nodeTree(), "node_root");
  Utils::execFuncWithChild(&root, "node_win_name_input", [&](tovix2d::Node& place) {
    std::vector<unsigned char> kindName(4096, 0);
    EnmyKind_GetName(kindName.data(), kindName.size(), d.monster.kind, d.monster.step);
    bool named = false;
    // One nonzero byte is enough to count as named; otherwise the kind name becomes the default.
    for (unsigned char c : d.monster.name) named = named || c != 0;
    // A stored name is not trusted to end within its 28 bytes.
    std::vector<unsigned char> defaultName;
    if (named) {
      defaultName.assign(std::begin(d.monster.name), std::end(d.monster.name));
      // This closing pair bounds the read in mesToUtf8: 28 name bytes plus 2 make at most 30.
      defaultName.push_back(0xE3);
      defaultName.push_back(0x1B);
    } else {
      defaultName = kindName;
    }
    // Macro text 0 must hold the kind name before the caption is fetched on the next line.
    SetMcrMesBuf(kindName.data(), static_cast<int>(MsgLen(kindName.data())), 0);
    const std::string caption = Ui::Utils::message(4, 50, 0);
    d.textInput->setup(&place, caption, Ui::Utils::mesToUtf8(defaultName.data()),
                       [this](const std::optional<SingleTextInput::ResultInfo>& result) {
                         // Copied to the stack so that the callable survives even if the owner
                         // releases this menu during the call.
                         const std::function<void(const Name*)> finish = m_impl->finish;
                         if (!finish) return;
                         // No result means the player returned or the edited text was empty; both
                         // reach the owner as null.
                         if (!result) {
                           finish(nullptr);
                           return;
                         }
                         Name name{};
                         std::vector<unsigned char> codes = result->gameCode;
                         codes.push_back(0xE3);
                         codes.push_back(0x1B);
                         // Never more than the save's name holds, cut at a whole character.
                         MsgCpyCut(name.data(), static_cast<unsigned>(name.size()), codes.data());
                         finish(&name);
                       });
    d.textInput->setCancelable(config.cancelable);
  });
  if (config.showStatus) {
    if (tovix2d::Node* place = findChild("node_status_mini")) {
      // The manager is looked up on use, because create has not yet handed this menu to its owner.
      d.statusPage = MonsterStatusMini::MainPage::create(*place, [this] { return getMenuManager(); });
      d.statusPage->setMonsterInfo(d.monster, false);
    }
  }
}

void NameEditMonster::start() {
  if (!m_impl->textInput) return;
  m_impl->textInput->openKeyboard();
  // setup only registers the back key handler; it takes effect from here on.
  m_impl->textInput->enableBackKey();
}

int32_t NameEditMonster::update() {
  // The text input has unscheduled its own update, so without this call its delayed tap decision
  // would never run.
  if (m_impl->textInput) m_impl->textInput->update(kFrameTime);
  return Base::update();
}

void NameEditMonster::enable(bool enable) {
  Base::enable(enable);
  // The flag is inverted: enabling the menu means unpausing the input's buttons.
  if (m_impl->textInput) m_impl->textInput->pause(!enable);
  if (m_impl->statusPage) m_impl->statusPage->setTouchEnabled(enable);
}

}  // namespace Input
}  // namespace Menu
}  // namespace Corvane
