/*
 * Fades picture nodes in and out by counting frames. Load registers a node and returns its slot,
 * Show or Erase starts a fade, and one Update per frame carries it on through fadeStep. State,
 * counter and frame count are shared by the slots, so a new Show or Erase replaces the fade in
 * progress.
 */
#include "OldMenu/OnePicture.h"

#include <algorithm>
#include <string>

#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/2d/Sprite.h"

OnePicture::OnePicture(unsigned slots) : m_reserved(slots) { m_slots.reserve(slots); }

OnePicture::~OnePicture() = default;

int OnePicture::Load(tovix2d::Node* demoUi, const char* nodeName) {
  if (demoUi == nullptr || nodeName == nullptr) return -1;
  tovix2d::Node* node = Tovix2dEx::findChild(*demoUi, nodeName);
  if (node == nullptr) return -1;
  node->setVisible(false);
  // The RefPtr keeps the node alive even if the overlay drops it; 255 is the opacity a fade in
  // ends at.
  m_slots.push_back(Picture{tovix2d::RefPtr<tovix2d::Node>(node), 255});
  return static_cast<int>(m_slots.size()) - 1;
}

void OnePicture::SetTexture(int slot, const char* name, const char* file) {
  if (!valid(slot) || file == nullptr) return;
  const std::string childName = name != nullptr ? name : "";
  tovix2d::Node& node = *m_slots[slot].node;
  // Asked before the sprite is added, because only a first sprite of that name is centred.
  const bool existed = Tovix2dEx::findChild<tovix2d::Sprite>(node, childName) != nullptr;
  tovix2d::Sprite& sprite = Corvane::Ui::Utils::addSpriteFromSingle(node, file, true, childName);
  if (!existed) {
    sprite.setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
    sprite.setPosition(tovix2d::Vec2(node.getContentSize().width / 2, node.getContentSize().height / 2));
  }
  if (!childName.empty()) sprite.setVisible(true);
}

void OnePicture::Show(int frames, int slot) {
  if (valid(slot)) {
    tovix2d::Node& node = *m_slots[slot].node;
    // With 0 or 1 frames the picture is there at once; a longer fade starts transparent.
    node.setOpacity(frames < 2 ? m_slots[slot].alpha : 0);
    node.setVisible(true);
  }
  m_previous = m_current;
  m_current = slot;
  // At least 1, since fadeStep divides by it.
  m_frames = std::max(frames, 1);
  m_counter = 0;
  m_state = kFadeIn;
}

void OnePicture::Erase(int frames) {
  m_frames = std::max(frames, 1);
  m_counter = 0;
  m_state = kFadeOut;
}

void OnePicture::SetAlpha(int slot, unsigned char alpha) {
  if (valid(slot)) m_slots[slot].node->setOpacity(alpha);
}

void OnePicture::fadeStep(bool in) {
  ++m_counter;
  // The end state lasts until the next Update, so a caller polling state() can see it.
  if (m_counter >= m_frames) {
    m_previous = -1;
    m_state = kFadeEnd;
  }
  if (!valid(m_current)) return;
  const Picture& p = m_slots[m_current];
  // Frame 1 of 4 with alpha 255 gives t = 63: opacity 63 fading in, 192 fading out.
  const float rate = std::clamp(static_cast<float>(m_counter) / static_cast<float>(m_frames), 0.0f, 1.0f);
  const int t = static_cast<int>(rate * static_cast<float>(p.alpha));
  p.node->setOpacity(static_cast<uint8_t>(in ? t : p.alpha - t));
}

void OnePicture::Update() {
  switch (m_state) {
    case kFadeEnd: m_state = kIdle; break;
    case kFadeIn: fadeStep(true); break;
    case kFadeOut: fadeStep(false); break;
    default: break;
  }
}

void OnePicture::UpdateFade(bool in) { fadeStep(in); }

void OnePicture::Move(float /*x*/, float /*y*/) {}

void OnePicture::Clear() {
  m_slots.clear();
  m_current = -1;
  m_previous = -1;
  m_state = kIdle;
}
