#pragma once

#include <algorithm>
#include <vector>

#include "Battle/BtlEventListener.h"
#include "Battle/BtlHeadlessInput.h"

// What the battle's sequences reported, as the battle tests read it: the attacks and skills
// started, the traits set up (at most 32 kept) and each action handed to a test's callback.
struct BtlEventLog final : BtlEventListener::Listener {
  int atck = 0;
  int tkg = 0;
  std::vector<int> feats;
  void (*onActionFn)(const BtlEventListener::ActionEvent&, void* user) = nullptr;
  void* user = nullptr;

  void onAttackStart() override { ++atck; }
  void onSkillStart(int) override { ++tkg; }
  void onAction(const BtlEventListener::ActionEvent& e) override {
    if (onActionFn != nullptr) onActionFn(e, user);
  }
  void onFeat(int feat) override {
    if (feats.size() < 32) feats.push_back(feat);
  }
  int featEfcLog(int* out, int max) const {
    const int n = std::min(static_cast<int>(feats.size()), max);
    std::copy(feats.begin(), feats.begin() + n, out);
    return n;
  }

  // The one log, listening from its first use on.
  static BtlEventLog& get() {
    static BtlEventLog log;
    BtlEventListener::Set(&log);
    return log;
  }
  // An empty log, and the scripted command back to its default.
  static void Reset() {
    BtlEventLog& log = get();
    log.atck = log.tkg = 0;
    log.feats.clear();
    log.onActionFn = nullptr;
    log.user = nullptr;
    BtlHeadlessInput::Reset();
  }
};
