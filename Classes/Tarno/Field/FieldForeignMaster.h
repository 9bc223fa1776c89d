#pragma once

#include <cstdint>
#include <functional>

#include "Battle/BtlDat.h"
#include "Tarno/Field/FieldNpc.h"

struct ForeignMasterTbl;

// Non-zero while a roaming shop master grants half price; the merchant's talk sets it and the
// town shop of type 34 reads it.
extern uint8_t gShopMasterHalfPrice;

// A roaming master: an NPC of the field with one of ten kinds that talks, battles the player
// and hands out a win bonus. The generator places it and owns its parties.
class FieldForeignMaster : public FieldNpc {
public:
  enum NPC_TYPE : int32_t {
    FighterMan = 0, FighterWoman, Poet, Sailor, Thief, ShintoPriest, Mermaid, Merchant, Bunny, Sorcerer, TYPE_NUM
  };
  enum MSG_TYPE : int32_t {
    MSG_GREETING = 0, MSG_ACCEPT, MSG_DECLINE, MSG_WIN, MSG_LOSE, MSG_FAREWELL, MSG_DUEL, MSG_TYPE_NUM
  };
  enum eNEXT : int32_t {
    NEXT_NONE = 0, NEXT_BATTLE, NEXT_LEAVE, NEXT_STAND, NEXT_MARRIAGE, NEXT_SHOP, NEXT_WINDOW
  };
  // The master's action word.
  enum eACTION : int32_t { ACT_NONE = -1, ACT_TALK = 0, ACT_STAND = 1, ACT_AFTER_BATTLE = 3, ACT_LEAVE = 4 };

  struct MsgInfo {
    int section;  // of message group 12; -1 none
    int count;
  };

  struct BattleStart {
    const BTLDAT_PARTY* party = nullptr;
    const BTLDAT_PARTY* second = nullptr;
    bool duel = false;  // a custom or post-game key: the key process takes the result
    int enemyMaster = 0;
    uint8_t status[4] = {0, 0, 0, 0};
  };

  // What a master reaches of the field; unset entries do nothing (selection 0, no window, the
  // key pressed and the window closed at once).
  struct Services {
    std::function<bool()> hasWindow;
    std::function<int()> windowSelection;
    std::function<void(int position, int value)> setMacroNum;
    std::function<void(int position, int itemId)> setMacroItemName;
    std::function<void(uint32_t id)> playSe;
    std::function<void(int item, int grade)> startEquipFlow;
    std::function<void()> heal;
    // The key in use is a custom or post-game key with mission 2 (the duel).
    std::function<bool()> duelKey;
    std::function<void(int shop)> changeShop;
    std::function<void(int partner)> marriagePartner;
    // A master's enemy slot's bad-status tolerance byte (13, 16, 17 or 18) of its enemy id.
    std::function<int(int enemyId, int byte)> tolerance;
    // The master's own effects: one on its model at attach point 0 (once: not looping), shown
    // each frame, deleted; the ids its kind plays are loaded when it is placed.
    std::function<int(FieldForeignMaster* master, int effectId, bool once)> attachEffect;
    std::function<void(int handle)> showEffect;
    std::function<void(int handle)> deleteEffect;
    std::function<void(int effectId)> loadEffect;
    // A world effect at the player's position raised by that height, not looping, at that scale.
    std::function<void(int effectId, float raise, float scale)> playerWorldEffect;
    // The field's extra motion of that number is loaded; the range window shows its whole text
    // and waits for the key.
    std::function<void(int motion)> loadAddMotion;
    std::function<bool()> messageShown;
    // The conversation: the field's talk may run (sub-state none, running, no shop), the range
    // window shows group 12's section and line, its key and close.
    std::function<bool()> talkAllowed;
    std::function<void(int kind)> stopField;  // -1 resumes
    std::function<void(int section, int line)> showMessage;
    std::function<bool()> messageKeyInput;
    std::function<bool()> messageClosed;
    std::function<void()> forceCloseMessage;
    std::function<void()> forceCloseItemOpen;
    std::function<void()> endPlayerTalk;
    // The battle: the hand-over of the master's parties and statuses, then the change to it.
    std::function<void(const BattleStart& start)> startBattle;
    std::function<void(FieldForeignMaster* master)> startWarp;
    std::function<bool()> warpPending;
    std::function<void()> goAway;
    // The equipment-received flow: -1 running, else ended.
    std::function<int()> updateEquipFlow;
  };
  static void SetServices(const Services& services);
  static const Services& GetServices();

  // The status trap: weakens the master's own monsters while it walks on bad ground.
  class StatusTrapMoveCallback : public FieldObject::MoveCallback {
  public:
    explicit StatusTrapMoveCallback(FieldForeignMaster* owner) : m_owner(owner) {}
    void operator()(float distance) override;
    static float GetRate(unsigned char tolerance);
    static int GetEffectId(signed char status);
    // A tolerance grade (1-30) of a master's monster of the kind and step, its traits counted.
    static int GetMasterTolerance(int kind, int step, int slot);
    float m_distance = 0.0f;
    float m_threshold = 0.0f;

  private:
    FieldForeignMaster* m_owner;
  };

  explicit FieldForeignMaster(int npcModelId);
  ~FieldForeignMaster() override;

  void SetData(NPC_TYPE type, const ForeignMasterTbl* row, BTLDAT_PARTY* party, BTLDAT_PARTY* second, int index);
  void SetMsgType(MSG_TYPE type) {
    m_msgType = type;
    m_msgLine = 0;
  }
  // The next text of the conversation: its message group 12 section and line, or false.
  bool GetMsg(bool first, int* section, int* line);
  // The win bonus of a won battle: false for none; else the message (12, 1, number).
  bool BattleWinBonus(int n, int* number);
  // After the battle: by the finish mode and the battle's turn count.
  void ActionBattle(int finMode);
  void SetWalkAroundAction() override;
  void SetTalkAction(FieldObject* talker, int camera) override;
  void ThinkUpdate() override;
  void update() override;
  void exit() override;
  void ActionTalk_Master();
  void ActionBattle() { ActionBattle(BtlDlvr_GetFinModeValue()); }
  void SetActionBattle();
  void SetActionRuler();
  void SetTalkEndParam();
  int GetTalkSub() const { return m_talkSub; }
  static int BtlDlvr_GetFinModeValue();

  static NPC_TYPE GetType(int masterId);
  static int GetEnemyMasterId(int type);
  static int GetMasterId(int type);
  static MsgInfo GetMsgInfo(int type, int msgType);
  static void SetWinFlg(int type);
  static bool GetWinFlg(int type);

  static bool CheckAppear_FighterMan();
  static bool CheckAppear_FighterWoman();
  static bool CheckAppear_Poet();
  static bool CheckAppear_Sailor();
  static bool CheckAppear_Thief();
  static bool CheckAppear_ShintoPriest();
  static bool CheckAppear_Mermaid();
  static bool CheckAppear_Merchant();
  static bool CheckAppear_Bunny();
  static bool CheckAppear_Sorcerer() { return true; }
  // The worlds where a kind may appear.
  static bool CheckAppearWorld(int type, int world);

  int GetKind() const { return m_type; }
  int GetMsgType() const { return m_msgType; }
  int GetMsgLine() const { return m_msgLine; }
  int GetNextAction() const { return m_nextAction; }
  int GetMasterAction() const { return m_action; }
  void SetMasterAction(int action) { m_action = action; }
  int GetIndex() const { return m_index; }
  const ForeignMasterTbl* GetRow() const { return m_row; }
  const BTLDAT_PARTY* GetParty() const { return m_party; }
  const BTLDAT_PARTY* GetSecondParty() const { return m_second; }
  const uint8_t* GetTrapStatus() const { return m_trapStatus; }
  int GetStatusEffect() const { return m_statusEffect; }
  StatusTrapMoveCallback& GetTrapCallback() { return m_trap; }
  bool IsEquipMenu() const { return m_equipMenu != 0; }
  bool IsAction() const { return m_action == ACT_TALK || m_action == ACT_AFTER_BATTLE || m_action == ACT_LEAVE; }

private:
  NPC_TYPE m_type = FighterMan;
  MSG_TYPE m_msgType = MSG_GREETING;
  int16_t m_msgLine = 0;
  int32_t m_nextAction = NEXT_NONE;
  int32_t m_effectPhase = 0;
  int32_t m_effectCount = 0;
  const ForeignMasterTbl* m_row = nullptr;
  BTLDAT_PARTY* m_party = nullptr;
  BTLDAT_PARTY* m_second = nullptr;
  int32_t m_index = -1;
  int32_t m_statusEffect = -1;
  uint8_t m_trapStatus[4] = {0, 0, 0, 0};
  StatusTrapMoveCallback m_trap;
  uint8_t m_equipMenu = 0;
  int32_t m_action = ACT_NONE;
  int32_t m_talkSub = 0;

  void Heal();
  void DeleteStatusEffect();

  friend class StatusTrapMoveCallback;
};
