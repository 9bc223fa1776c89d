/*
 * Test doubles that write what the battle view asks of them into plain public members. The factory
 * hands out pop-ups and string windows that hold references into storage the factory owns, so the
 * factory must outlive the effects it made. The port gives each placed effect a handle, and the
 * effect counts as running while that handle is in `ids`. Nothing ends by itself here: a test or
 * the code under test has to delete a handle to finish its effect.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BattleView/Battle2DEffects.h"
#include "BattleView/BattleEffectPort.h"

// Recording stand-ins of the battle view's effect manager and 2D effects: each keeps what it
// was asked in a shared log, and the tests read it.
namespace view2d {

// The last values one pop-up was given. The defaults show what was not called: a miss of -1 means
// SetMiss never ran.
struct PopRecord {
  int kind = 0;
  Vop::Mobile::Vector2 pos;
  int value = -1;
  int miss = -1;  // -1 none, 0 without plate, 1 with it
  float speed = 1.0f;
};

// Writes through a reference, so the record can still be read after the effect itself is deleted.
// Main answers 0 every time, so this pop-up never reports its end.
class RecordingPop : public POPEffect {
public:
  explicit RecordingPop(PopRecord& r) : m_r(r) {}
  void Init() override {}
  int Main() override { return 0; }
  void Term() override {}
  void SetPos(const Vop::Mobile::Vector2& pos) override { m_r.pos = pos; }
  void SetParam(int value) override { m_r.value = value; }
  void SetMiss(bool withPlate) override { m_r.miss = withPlate ? 1 : 0; }
  void SetSpeedMul(float mul) override { m_r.speed = mul; }

private:
  PopRecord& m_r;
};

class RecordingWindow : public StringWindowEffect {
public:
  explicit RecordingWindow(std::vector<std::string>& log) : m_log(log) {}
  void Init() override {}
  int Main() override {
    // SetWindow puts the state at 1 and the next Main moves it to 2. A closed window is at 0 and
    // stays there however often Main runs.
    if (m_state == 1) m_state = 2;
    return 0;
  }
  void Term() override {}
  void SetColor(int kind) override { m_log.push_back("color " + std::to_string(kind)); }
  void SetTextColor(uint8_t r, uint8_t g, uint8_t b) override {
    m_log.push_back("text " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
  }
  void SetWindow(unsigned char group, unsigned char file, unsigned short id) override {
    m_state = 1;
    m_log.push_back("window " + std::to_string(group) + "/" + std::to_string(file) + "/" + std::to_string(id));
  }
  void CloseWindow() override {
    m_state = 0;
    m_log.push_back("close");
  }
  // Only logged: unlike CloseWindow it leaves the state as it was.
  void DeleteWindow() override { m_log.push_back("delete"); }
  int GetState() const override { return m_state; }
  void SetChainNumber(unsigned value) override { m_log.push_back("chain " + std::to_string(value)); }
  void StartSlideEndChainNumber() override { m_log.push_back("slide"); }
  bool IsSlideEndChainNumber() const override { return false; }

private:
  std::vector<std::string>& m_log;
  int m_state = 0;
};

class RecordingFactory : public Battle2DEffectFactory {
public:
  std::unique_ptr<POPEffect> CreatePop(int kind) override {
    // Each record is its own allocation, because the pop-ups keep references to them and the
    // vector moves its elements when it grows.
    pops.push_back(std::make_unique<PopRecord>());
    pops.back()->kind = kind;
    return std::make_unique<RecordingPop>(*pops.back());
  }
  std::unique_ptr<StringWindowEffect> CreateStringWindow() override { return std::make_unique<RecordingWindow>(log); }
  std::unique_ptr<ScoutGuageEffect> CreateScoutGauge() override { return nullptr; }

  std::vector<std::unique_ptr<PopRecord>> pops;
  std::vector<std::string> log;
};

// Effects by number: handles count up from 1; a number in `refused` cannot start loading,
// one in `slow` needs one more poll.
class RecordingPort : public BattleEffectPort {
public:
  void resetFrameCommand() override { commands.clear(); }
  // Keeps the kind only. The function is dropped and never run.
  void addFrameCommand(unsigned short kind, std::function<void()>) override { commands.push_back(kind); }
  bool loadRes(int number) override { return refused.count(number) == 0; }
  bool loadResAsync(int number) override {
    // Noted before the refusal is looked up, so `started` also holds the numbers that could not
    // load.
    started.push_back(number);
    return refused.count(number) == 0;
  }
  bool isLoadResEnd(int number) override {
    // The number leaves `slow` on its first poll: with 7 in the set, the first call for 7 answers
    // false and the second true.
    if (slow.count(number) != 0) {
      slow.erase(number);
      return false;
    }
    return true;
  }
  void releaseRes(int number) override { released.push_back(number); }
  unsigned short getEffectParamAttr(int number) override { return attr[number]; }
  int getEffectParamType(int) override { return 0; }
  // A number without an entry answers 1, and asking does not add one.
  int getEffectParamAttach(int number) override { return attach.count(number) != 0 ? attach[number] : 1; }
  int setBoneEffectFromAttach(int number, BattleCharacter*, int bone) override {
    bones.push_back(bone);
    return place(number);
  }
  int setWorldEffect(int number, float x, float y, float z) override {
    world.emplace_back(x, y, z);
    return place(number);
  }
  int setCameraEffect(int number, float) override { return place(number); }
  int setCameraEffect(int number, Vop::Mobile::Vector3*) override { return place(number); }
  // From here on getEffectId answers 0 and isEffectEnd true for the handle. Its scale, step and
  // visibility entries stay readable.
  void deleteEffect(int handle) override { ids.erase(handle); }
  void deleteAllEffect() override { ids.clear(); }
  int getEffectId(int handle) const override {
    auto it = ids.find(handle);
    return it != ids.end() ? it->second : 0;
  }
  bool isEffectEnd(int handle) const override { return ids.count(handle) == 0; }
  void setEffectScale(int handle, float s) override { scale[handle] = s; }
  // Works on the 1.0 that place() stored: a scale set to 2 and multiplied by 1.5 reads 3.
  void multEffectScale(int handle, float f) override { scale[handle] *= f; }
  void setEffectStepFrame(int handle, float s) override { step[handle] = s; }
  void setEffectVisible(int handle, bool on) override { visible[handle] = on; }
  void setEffectAlpha(int, float) override {}
  void update(Vop::Mobile::Base::CameraBase* c, const Vop::Mobile::Base::FogBase* f) override {
    camera = c;
    fog = f;
    // Runs after both pointers are stored, so the callback can already read them.
    if (onUpdate) onUpdate();
  }
  std::function<void()> onUpdate;
  Vop::Mobile::Base::CameraBase* camera = nullptr;
  const Vop::Mobile::Base::FogBase* fog = nullptr;

  // Every set call ends here. Handles are not reused, even after deleteAllEffect, so placing the
  // same number twice gives two handles that can be told apart.
  int place(int number) {
    ids[next] = number;
    scale[next] = 1.0f;
    return next++;
  }

  std::vector<unsigned short> commands;
  std::vector<int> started, released, bones;
  std::vector<Vop::Mobile::Vector3> world;  // where each world effect was placed
  std::set<int> refused, slow;
  std::map<int, unsigned short> attr;
  std::map<int, int> attach;
  std::map<int, int> ids;
  std::map<int, float> scale, step;
  std::map<int, bool> visible;
  int next = 1;
};

}  // namespace view2d
