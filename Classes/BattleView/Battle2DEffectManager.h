#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The base of every flat overlay of a battle: Init once, Main once a frame until it answers
// non-zero, then Term just before it is deleted.
class Battle2DEffectBase {
public:
  virtual ~Battle2DEffectBase() = default;
  virtual void Init() = 0;
  virtual int Main() = 0;
  virtual void Term() = 0;
};

// The battle's registry of 2D effects. It owns what it is given and deletes an effect in the
// frame after its Main first reports the end. Main thread only; no effect registers or
// deletes another from its own steps.
class Battle2DEffectManager {
public:
  Battle2DEffectManager();
  ~Battle2DEffectManager();
  Battle2DEffectManager(const Battle2DEffectManager&) = delete;
  Battle2DEffectManager& operator=(const Battle2DEffectManager&) = delete;

  // Takes ownership; the caller may keep the plain pointer until the manager deletes it.
  void RegistEffect(Battle2DEffectBase* effect);
  void RegistEffect(std::unique_ptr<Battle2DEffectBase> effect);
  void Update();
  // Terminates and deletes every effect, initialised or not.
  void Clear();
  std::size_t Count() const { return m_entries.size(); }

private:
  enum State : int32_t { kRegistered = 0, kRunning = 1, kFinished = 2 };
  struct Entry {
    int32_t state;
    std::unique_ptr<Battle2DEffectBase> effect;
  };
  std::vector<Entry> m_entries;
};

// Layout ids of the older layout manager kept beside the effects. Nothing in this game loads
// layouts into it, so the list stays empty; DestroyLayoutData forgets what it holds.
class Battle2DEffectData {
public:
  void DestroyLayoutData();
  std::vector<uint32_t>& Layouts() { return m_layouts; }
  uint32_t ResourceId() const { return m_resource; }

private:
  std::vector<uint32_t> m_layouts;
  uint32_t m_resource = 0;
};

// The curtain, appeal, judge-name and countdown requests of the battle actions: it draws
// nothing and lives until the manager is cleared.
class BlackCurtainEffect : public Battle2DEffectBase {
public:
  explicit BlackCurtainEffect(int32_t state) : m_state(state) {}
  void Init() override {}
  int Main() override { return 0; }
  void Term() override {}
  void ChangeInit() {}
  void SetVisible(bool) {}
  void SetVisibleBtlAppeal(bool) {}
  void SetVisibleJudgePlayerName(bool) {}
  void SetTimeCountDown(int) {}
  bool IsStartCommand() const { return true; }
  int32_t State() const { return m_state; }

private:
  int32_t m_state;
};
