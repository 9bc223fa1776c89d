// The battle's message windows: one at a time outside a combo, a row of them during one, with
// the chain multiplier beside them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Battle/BtlMain.h"
#include "BattleView/Battle2DLayout.h"
#include "Corvane/Battle/Effect2D/Battle2DScene.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/Viewport.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Action.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace {

namespace L = Battle2DLayout;

bool inCombo() { return BtlMain_GetCombo(); }

// The scene node of one window. m_window stays null until setWindowKind picks a background, and
// the row code reads that null as a pane not yet created.
class WindowAction : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/battle_menu/kz_window_action.ccreator";
  }
  tovix2d::Label& getTextBox() { return Tovix2dEx::child<tovix2d::Label>(*this, "lab_action_name"); }
  tovix2d::Sprite* getWindow() const { return m_window; }
  void setWindowKind(int kind) {
    // The kinds don't follow the sprite numbers: 0 shows spr_action02 and 1 spr_action01. A kind
    // outside 0 to 2 hides all three and leaves m_window null.
    static const char* const kSprites[3] = {"spr_action02", "spr_action01", "spr_action03"};
    m_kind = kind;
    m_window = nullptr;
    for (int i = 0; i < 3; ++i) {
      auto& s = Tovix2dEx::child<tovix2d::Sprite>(*this, kSprites[i]);
      s.setVisible(i == kind);
      if (i == kind) m_window = &s;
    }
  }

private:
  int m_kind = -1;
  tovix2d::Sprite* m_window = nullptr;
};

// One window that widens from 0 to m_full while its text stays hidden. AdjustSize sets the goal,
// CreatePane the background, and Update or ToMaxWidth the width.
class StringWindowPane {
public:
  StringWindowPane() : m_node(Tovix2dEx::createNode<WindowAction>()) { m_node->getTextBox().setVisible(false); }
  ~StringWindowPane() { m_node->removeFromParent(); }
  StringWindowPane(const StringWindowPane&) = delete;
  StringWindowPane& operator=(const StringWindowPane&) = delete;

  WindowAction& node() { return *m_node; }
  void CreatePane(int kind) {
    m_node->setWindowKind(kind);
    const tovix2d::Rect r = Corvane::System::Viewport::getVisible3DRect();
    if (tovix2d::Sprite* w = m_node->getWindow()) {
      // Anchored at the left middle, the window grows to the right. Its left edge is at
      // mid-screen: in a 1280 by 720 rectangle at the origin, an 80 high sprite goes to (640, 640)
      // and the text to (680, 640).
      w->setAnchorPoint(tovix2d::Vec2(0.0f, 0.5f));
      w->setPosition(tovix2d::Vec2(r.origin.x + r.size.width * 0.5f,
                                   r.origin.y + r.size.height - w->getContentSize().height));
      m_node->getTextBox().setPosition(w->getPosition() + tovix2d::Vec2(40.0f, 0.0f));
    }
    m_node->getTextBox().setAnchorPoint(tovix2d::Vec2(0.0f, 0.5f));
    m_node->setPosition(tovix2d::Vec2::ZERO);
  }
  // True while it still opens.
  bool Update() {
    // The width is clamped to m_full, and reaching it reveals the text. With an empty text m_full
    // is 0, so the first call already finishes.
    m_width += L::kWindowStep;
    if (m_width >= m_full) {
      m_width = m_full;
      m_node->getTextBox().setVisible(true);
    }
    SetSize(tovix2d::Size(static_cast<float>(m_width), L::kWindowHeight));
    return m_width < m_full;
  }
  void ToMaxWidth() {
    m_width = m_full;
    m_node->getTextBox().setVisible(true);
    SetSize(tovix2d::Size(static_cast<float>(m_full), L::kWindowHeight));
  }
  void AdjustSize() {
    tovix2d::Label& label = m_node->getTextBox();
    // Reads the label's measured width, so the string must be set before. An empty text gets 0
    // rather than the bare margin.
    m_full = label.getString().empty() ? 0 : static_cast<int>(label.getContentSize().width + L::kWindowMargin);
    m_width = 0;
  }
  tovix2d::Sprite* GetWindow() const { return m_node->getWindow(); }
  tovix2d::Size GetSize() const { return GetWindow() != nullptr ? GetWindow()->getContentSize() : tovix2d::Size(); }
  void SetSize(const tovix2d::Size& s) {
    if (tovix2d::Sprite* w = GetWindow()) w->setContentSize(s);
  }
  int GetMaxSize() const { return m_full; }
  int width() const { return m_width; }

private:
  tovix2d::RefPtr<WindowAction> m_node;
  int m_full = 0;
  int m_width = 0;
};

// The row of windows under one root node. Windows after the first are placed against their
// predecessor, and the root shifts to keep the row centred or its newest end in view.
class StringWindowPaneList {
public:
  explicit StringWindowPaneList(tovix2d::Node* layer) : m_root(tovix2d::Node::create()) {
    if (layer != nullptr) layer->addChild(m_root.get());
    m_row_width = static_cast<int>(Corvane::System::Viewport::getVisible3DRect().size.width - 100.0f);
  }
  ~StringWindowPaneList() {
    m_windows.clear();
    m_root->removeFromParent();
  }

  void CreateNextWindow(int kind) {
    if (!inCombo()) m_windows.clear();
    // CreatePane works on the last window alone, so one still without a pane gets it now, in the
    // kind passed in, before another is appended.
    if (!m_windows.empty() && m_windows.back()->GetWindow() == nullptr) CreatePane(kind);
    m_windows.push_back(std::make_unique<StringWindowPane>());
  }
  void CreatePane(int kind) {
    if (m_windows.empty()) return;
    StringWindowPane& w = *m_windows.back();
    w.CreatePane(kind);
    w.node().setLocalZOrder(static_cast<int>(m_windows.size()) - 1);
    if (!m_placed) {
      m_placed = true;
      m_root->setPosition(tovix2d::Vec2(0.0f, w.node().getPosition().y));
    }
    m_root->addChild(&w.node());
    if (m_windows.size() == 1) {
      w.node().setPosition(tovix2d::Vec2::ZERO);
      // The left edge is at mid-screen, so moving back by half the full width centres the window:
      // 300 wide gives -150.
      m_root->setPositionX(-static_cast<float>(w.GetMaxSize()) / 2.0f);
    } else {
      // A combo window opens at once, beyond the right end of the row.
      w.ToMaxWidth();
      w.node().setPosition(tovix2d::Vec2::ZERO);
      // Measures where the pane's origin lands with the root's shift, to cancel it. With a 1280
      // wide rectangle at the origin the row width is 1180, the pane's origin goes to world x 640,
      // and the background, another 640 in, starts at the right screen edge.
      const float world = w.node().convertToWorldSpace(tovix2d::Vec2::ZERO).x;
      w.node().setPositionX(static_cast<float>(m_row_width) * 0.5f + 50.0f - world);
    }
  }
  void ClosePane() {
    if (!inCombo()) m_windows.clear();
  }
  void RemoveAll() { m_windows.clear(); }
  tovix2d::Label* GetTextBox() { return m_windows.empty() ? nullptr : &m_windows.back()->node().getTextBox(); }
  void AdjustSize() {
    if (!m_windows.empty()) m_windows.back()->AdjustSize();
  }
  bool IsUseWindow() const { return !m_windows.empty(); }

  void Update() {
    if (m_windows.empty()) return;
    // The movement allowed per call, spent by the windows from left to right and then by the root.
    float budget = L::kRowBudget;
    const auto& children = m_root->getChildren();
    for (std::size_t i = 0; i < m_windows.size() && i < children.size(); ++i) {
      StringWindowPane& w = *m_windows[i];
      if (w.GetWindow() == nullptr) continue;
      if (i == 0) {
        w.Update();
        continue;
      }
      StringWindowPane& before = *m_windows[i - 1];
      if (before.GetWindow() == nullptr) continue;
      const float old = w.node().getPositionX();
      float target = before.node().getPositionX() + before.GetSize().width - L::kWindowOverlap;
      // Only leftward moves are limited; a move to the right happens at once but is still charged.
      // With 30 left, a pane at 500 heading for 480 arrives and leaves 10, while one heading for
      // 400 stops at 470 and ends the loop.
      if (old > target) target = std::max(target, old - budget);
      w.node().setPositionX(target);
      budget -= std::fabs(target - old);
      if (budget <= 0.001f) break;
    }
    if (budget <= 0.0f) return;
    StringWindowPane& last = *m_windows.back();
    const float total = last.GetWindow() != nullptr ? last.node().getPositionX() + last.GetSize().width : 0.0f;
    const float rowWidth = static_cast<float>(m_row_width);
    // A row that fits is centred: total 600 gives -300. A longer one keeps its right end in place
    // and runs out at the left: row width 1180 and total 1500 give -910.
    const float target = total <= rowWidth ? -total / 2.0f : rowWidth / 2.0f - total;
    const float x = m_root->getPositionX();
    m_root->setPositionX(target < x ? std::max(target, x - budget) : target);
  }

  tovix2d::Node& root() { return *m_root; }
  std::size_t count() const { return m_windows.size(); }
  StringWindowPane& at(std::size_t i) { return *m_windows.at(i); }

private:
  tovix2d::RefPtr<tovix2d::Node> m_root;
  int m_row_width = 0;
  std::vector<std::unique_ptr<StringWindowPane>> m_windows;
  bool m_placed = false;
};

class ChainMulNumber : public Corvane::Menu::Base {
public:
  explicit ChainMulNumber(tovix2d::Node* layer) : m_layer(layer) {}
  InitializationParameter initializationParameter() override {
    return "2D/scene/battle_menu/kz_icon_attack_combo.ccreator";
  }
  void initializeCallback() override {
    setVisible(false);
    // Enters the layer hidden; Main makes it visible with the first window of a combo.
    if (m_layer != nullptr) m_layer->addChild(this);
  }
  bool isCalcRootPosition() const override { return true; }
  void SetNumber(unsigned value, bool play) {
    namespace Icon = Corvane::Menu::Utils::Icon;
    const std::array<int, 2> d = L::chainDigits(value);
    const char* const nodes[2] = {"node_damage_num01", "node_damage_num02"};
    for (int i = 0; i < 2; ++i) {
      tovix2d::Node& n = Tovix2dEx::child(*this, nodes[i]);
      Corvane::Ui::Utils::addSprite(n, Icon::getNumberName(static_cast<Icon::eNumberFiles>(d[static_cast<std::size_t>(i)])),
                                    true, "spr_addsprite");
      Corvane::Ui::Utils::setCascadeColor(n, tovix2d::Color3B(255, 220, 30));
    }
    if (play && animationManager() != nullptr)
      animationManager()->playAnimationClip(&Tovix2dEx::child(*this, "node_combo_damage_num"), "i_damage_combo_num");
  }
  tovix2d::Action* slide(bool in) { return actionSlideRoot(in, tovix2d::Vec2::ZERO); }

private:
  tovix2d::Node* m_layer;
};

// Joins row and multiplier to the battle's interface. m_state is 1 after SetWindow, 2 once Main
// has created the pane, and 0 after CloseWindow.
class StringWindowEffectScene : public StringWindowEffect {
public:
  explicit StringWindowEffectScene(tovix2d::Node* layer)
      : m_row(std::make_unique<StringWindowPaneList>(layer)), m_chain(Tovix2dEx::createNode<ChainMulNumber>(layer)) {}
  ~StringWindowEffectScene() override {
    m_row.reset();
    m_chain->removeFromParent();
  }

  // Main reads the kind again when it creates the pane, so a change before then still counts,
  // unlike the text colour, which SetWindow fixes.
  void SetColor(int kind) override { m_kind = kind; }
  void SetTextColor(uint8_t r, uint8_t g, uint8_t b) override { m_text = tovix2d::Color3B(r, g, b); }
  void SetWindow(unsigned char group, unsigned char file, unsigned short id) override {
    m_state = 1;
    m_row->CreateNextWindow(m_kind);
    if (tovix2d::Label* label = m_row->GetTextBox()) {
      label->setString(Corvane::Ui::Utils::message(group, file, id));
      label->setTextColor(tovix2d::Color4B(m_text.r, m_text.g, m_text.b, 255));
    }
    m_row->AdjustSize();
  }
  void CloseWindow() override {
    if (!m_row->IsUseWindow()) return;
    // The first close just marks the state, and the windows go with a second close or the next
    // Main outside a combo. During a combo they stay.
    if (m_state != 0) {
      m_state = 0;
    } else if (!inCombo()) {
      m_row->RemoveAll();
      m_chain_shown = false;
    }
  }
  void DeleteWindow() override {
    if (!m_row->IsUseWindow() || inCombo()) return;
    m_row->RemoveAll();
    m_chain_shown = false;
  }
  int GetState() const override { return m_state; }
  void SetChainNumber(unsigned value) override {
    if (m_chain_shown) m_chain->SetNumber(value, true);
  }
  void StartSlideEndChainNumber() override { m_slide = m_chain->slide(false); }
  // Holding the action in m_slide keeps isDone readable after the slide has run out. False before
  // StartSlideEndChainNumber.
  bool IsSlideEndChainNumber() const override { return m_slide != nullptr && m_slide->isDone(); }
  void Init() override { m_state = 0; }
  void Term() override { m_state = 0; }
  int Main() override {
    if (m_state == 1) {
      m_row->CreatePane(m_kind);
      m_state = 2;
      // The first window of a combo slides the multiplier in at 10 without the number clip.
      // Clearing m_slide keeps an earlier slide-out from counting as this combo's.
      if (inCombo() && !m_chain_shown) {
        m_chain_shown = true;
        m_chain->setVisible(true);
        m_chain->slide(true);
        m_chain->SetNumber(10, false);
        m_slide = nullptr;
      }
    } else if (m_state == 0 && m_row->IsUseWindow() && !inCombo()) {
      // Clears windows that were closed during a combo, once it has ended.
      m_row->RemoveAll();
      m_chain_shown = false;
    }
    m_row->Update();
    return 0;
  }

  StringWindowPaneList& row() { return *m_row; }

private:
  std::unique_ptr<StringWindowPaneList> m_row;
  tovix2d::RefPtr<ChainMulNumber> m_chain;
  int m_kind = 2;
  tovix2d::Color3B m_text{0, 0, 0};
  int m_state = 0;
  bool m_chain_shown = false;
  tovix2d::RefPtr<tovix2d::Action> m_slide;
};

}  // namespace

std::unique_ptr<StringWindowEffect> Battle2DSceneFactory::CreateStringWindow() {
  return std::make_unique<StringWindowEffectScene>(layer());
}
