#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Tarno/Field/FieldTask.h"

class FieldGimmickGenerator;
class FieldObjectPosData;
class FieldResManager;

// A small piece of map logic that joins the field's level steps without being a field task.
class FieldScheme {
public:
  FieldScheme() = default;
  virtual ~FieldScheme() = default;
  FieldScheme(const FieldScheme&) = delete;
  FieldScheme& operator=(const FieldScheme&) = delete;

  virtual void LoadMap() {}
  virtual void LoadFloor() {}
  virtual void LoadArea() {}
  virtual void InitMap() = 0;
  virtual void InitFloor() {}
  virtual void InitArea() {}
  virtual void InitDisp() {}
  virtual void ExitMap() {}
  virtual void ExitFloor() {}
  virtual void ExitArea() {}
  virtual void ExitDisp() {}
  virtual void Update() {}
};

// The schemes of the current map: made at the map's load, each level step handed on to them in
// list order (exits in reverse), deleted at the map's exit.
class FieldSchemeManager : public FieldTask {
public:
  static constexpr int SCHEME_MAX = 16;

  // What the schemes read of the field; each may be unset (then: no key, no demo, no map).
  struct Links {
    std::function<bool()> demo;
    // 0 no key in use, else the key's kind (1 scenario .. 5 post-game).
    std::function<int()> keyKind;
    std::function<const char*()> mapKey;
    std::function<FieldObjectPosData*()> posData;
    std::function<FieldResManager*()> resMan;
    std::function<FieldGimmickGenerator*()> gimmicks;
  };

  FieldSchemeManager();
  explicit FieldSchemeManager(Links links);
  ~FieldSchemeManager() override;

  void LoadMap() override;
  void LoadFloor() override;
  void LoadArea() override;
  bool InitMap() override;
  bool InitFloor() override;
  bool InitArea() override;
  bool InitDisp() override;
  void ExitMap() override;
  void ExitFloor() override;
  void ExitArea() override;
  void ExitDisp() override;

  void InitFieldScheme();
  int Add(std::unique_ptr<FieldScheme> scheme);
  // Null for an index Add did not give.
  FieldScheme* Get(int index) const;
  int GetCount() const { return static_cast<int>(m_schemes.size()); }
  // Once a field frame.
  void Update();

  const Links& GetLinks() const { return m_links; }

private:
  template <typename F>
  void forward(F f);
  template <typename F>
  void backward(F f);
  void clear();

  Links m_links;
  std::vector<std::unique_ptr<FieldScheme>> m_schemes;
};

// The village whose map key holds "DWA01": a hidden monster spot and a gimmick spot, drawn once
// per save and kept in event number flags 29 and 30.
class FieldSchemeVillageOfZavozodu : public FieldScheme {
public:
  static constexpr int kFlagMonsterSpot = 29;
  static constexpr int kFlagGimmickSpot = 30;
  static constexpr int kGimmickMonsterBitStart = 180;
  static constexpr int kGimmickBitStart = 184;
  static constexpr int kRouteBase = 2601;
  static constexpr int kGimmickKind = 133;

  explicit FieldSchemeVillageOfZavozodu(const FieldSchemeManager::Links& links) : m_links(links) {}
  void InitMap() override;

private:
  const FieldSchemeManager::Links& m_links;
};
