#pragma once

#include <cstdint>
#include <functional>

#include "Tarno/Field/FieldObject.h"

class FieldItemGenerator;

// One item lying in the field: a glitter walked onto, or a pod, rock, treasure box or well that
// is searched. The object keeps only the index of its record in the generator's store; kind,
// contents and create type are always read from there.
class FieldItem : public FieldObject {
public:
  static constexpr float ITEM_GET_LENGHT = 100.0f;  // squared: 10 units
  static constexpr float ITEM_SEARCH_LENGTH = 20.0f;
  static constexpr float ITEM_SEARCH_PLY_ANGLE = 0.7853982f;  // 45 degrees
  static constexpr float DEFAULT_MOVE_HIT_SIZE = 0.0f;
  static constexpr float POD_MOVE_HIT_SIZE = 4.0f;
  static constexpr float TKRBOX_MOVE_HIT_SIZE = 10.0f;
  static constexpr float ROCK_MOVE_HIT_SIZE = 17.0f;
  static constexpr float WELL_MOVE_HIT_SIZE = 15.0f;
  static constexpr int ITEM_GET_WINDOW_TIME = 60;
  static constexpr float ITEM_JUMP_FRAME = 10.0f;
  // The highest symbol the drop patterns and hit sizes know.
  static constexpr int kSymbolMax = 12;
  static constexpr uint32_t kGetSe = 727;

  enum eSTATE : int32_t { STATE_CLOSED = 0, STATE_OPENING = 1, STATE_OPENED = 2, STATE_FLYING = 6 };

  // What an opening asks of the field around it; the controller fills what exists. Unset
  // entries do nothing, answer "not blocked", "key pressed", "window closed" and "flow ended".
  struct Services {
    // The player, when it is not in the object manager.
    std::function<FieldObject*()> player;
    // A scene or stage change pending, the field stopped or paused, the player talking.
    std::function<bool()> openBlocked;
    std::function<void(int kind)> stopField;  // -1 resumes
    std::function<void(int state)> setInputState;
    std::function<void(int group, int section, int number, int time, bool waitKey)> openMessage;
    std::function<void()> forceCloseMessage;
    std::function<bool()> messageKeyInput;
    std::function<bool()> messageClosed;
    std::function<void(int position, int value)> setMacroNum;
    std::function<void(int position, int itemId)> setMacroItemName;
    std::function<void(uint32_t id)> playSe;
    // The get-equipment flow: start, then each frame -1 running, 0 ended without the piece,
    // 1 the piece was taken.
    std::function<void(int item, int grade)> startEquipFlow;
    std::function<int()> updateEquipFlow;
    // A custom or end-contents key whose mission collects gold: the amount is added there.
    std::function<void(int amount)> addQuestGold;
    // The gold-collecting quest is under way with quest mode 0.
    std::function<bool()> goldQuestRunning;
    std::function<void()> updateKeyPlayStatus;
    // The field input's search on this object (a rock allows the auto-run search with flag 1).
    std::function<bool(bool allowAutoRun, const FieldObject* item)> searchInput;
    // An event item's touch starts its script, which opens the item itself.
    std::function<void(FieldItem* item)> startTouchScript;
    std::function<void(int effect, const Vop::Mobile::Vector3& at)> worldEffect;
    std::function<void(float dir)> turnCamera;
    // The camera collision: registers the model of a resource id placed at the item (turned
    // about the vertical axis, then moved), answering its id or -1; and withdraws one.
    std::function<int(int resource, float dirY, const Vop::Mobile::Vector3& at)> addCamHit;
    std::function<void(int id)> removeCamHit;
    // The key quest: its end condition, the hold of its end check, its progress message and
    // the extra texts it adds to a gold or collection item (null for none).
    std::function<bool()> questEndFulfilled;
    std::function<void(bool on)> questSuspend;
    std::function<void()> questProgressMessage;
    std::function<const unsigned char*()> questGoldText;
    std::function<const unsigned char*(int itemId)> questItemText;
    // Shows a text in the open message window.
    std::function<void(const unsigned char* text)> showText;
    std::function<void()> playerEndOfMove;
  };
  static void SetServices(const Services& services);
  static const Services& GetServices();

  FieldItem(FieldItemGenerator* generator, int dataIndex);
  ~FieldItem() override;

  void init(int resource) override;
  void exit() override;
  void update() override;

  bool DoAction(FieldObject* actor);
  bool IsActionArea(const FieldObject* actor) const;
  bool IsGetDist() const;
  // Starts the opening with the standard messages (or the given one); searched kinds stop the
  // field and set input state 3. Always true.
  bool Open();
  bool Open(int group, int section, int number);
  void ForceEndTouchItemOpen();
  void SetHitEnable(bool on);
  void ChangeMotion(int motion);

  int GetType() const;
  int GetItemId() const;
  int GetItemVal() const;
  int GetItemGrade() const;
  int GetCreateType() const;
  bool IsDeleteItemData() const;
  bool IsTKRBOX() const { return IsTKRBOX(GetType()); }
  bool IsRemainSymbol() const { return IsRemainSymbol(GetType()); }
  bool IsHitTypeItem() const { return IsHitTypeItem(GetType()); }
  bool IsEquip() const { return IsEquip(GetItemId()); }
  static bool IsEquip(int itemId);
  bool IsInitAddCamHitType() const;
  static bool IsTKRBOX(int symbol) { return symbol >= 9 && symbol <= 11; }
  static bool IsRemainSymbol(int symbol) { return symbol >= 9 && symbol <= 12; }
  static bool IsHitTypeItem(int symbol) { return symbol >= 6 && symbol <= 12; }

  static int GetResId(int symbol) { return 729 + 2 * symbol; }
  static float GetHitSize(int symbol);
  static float GetSearchLength(int symbol);
  static float GetSearchAngle(int symbol);
  int GetOpenStartPlayerAnim() const;
  static int GetOpenEndPlayerAnim() { return 0; }
  void OpenSePlay() const;

  void SetCollision(int symbol);
  void AddCamHit();
  void RemoveCamHit();
  int GetCamHit() const { return m_camHit; }
  // Gives the record's contents: gold by 511/512, equipment one piece, else value times.
  void AddGetItem();
  void PlayerGet();
  void AddGetGold();
  void ExecuteAddGetItem();
  // The message number of the opening, with the macro buffer filled; 0 for nothing inside.
  int GetOpenItemMessage();
  int OpenMessage();
  void SetMessage(int number);
  void SetOpenItemMessageSe() const;
  // The taken marks: the fixed item's event flag (and + 1100 for symbol 7), the point's flag.
  void ItemOpenEnd();
  void CreanupItemData();
  void CommonExitItemOpen();
  bool IsMissionTypeGold() const;
  bool IsTargetMissionGold() const;
  void InitMissiontGetGold();
  void OpenMesMissiontGetGold();
  void ExitMissiontGetGold();
  // The key quest's extra text after the get message; true when one is shown.
  bool AdditionalQuestMessage();
  void MonsterItemUpdate();

  int GetDataIndex() const { return m_dataIndex; }
  int GetObjHandle() const { return m_objHandle; }
  void SetObjHandle(int h) { m_objHandle = h; }
  int16_t GetEventFlag() const { return m_eventFlag; }
  void SetEventFlag(int16_t flag) { m_eventFlag = flag; }
  int GetState() const { return m_state; }
  void SetState(int state) { m_state = state; }
  int GetGoldGot() const { return m_goldGot; }
  bool IsHitEnable() const { return m_hitEnabled != 0; }
  // Opening in progress: both words are not -1.
  bool IsOpening() const { return m_openRequest != -1 && m_openStep != -1; }
  int GetOpenStep() const { return m_openStep; }
  // The flight from where the object stands to the point, over the flight frames.
  void SetFlight(const Vop::Mobile::Vector3& start, const Vop::Mobile::Vector3& end);
  // A flight of its own length and gravity, taken at once (state 6): the item can be taken
  // only once it has landed.
  void StartFlight(const Vop::Mobile::Vector3& start, const Vop::Mobile::Vector3& end, int frames, float gravity);
  int GetFlightFrames() const { return m_flightFrames; }
  float GetGravity() const { return m_gravity; }
  // A dropped item lands where it was placed.
  void SetHomePos(const Vop::Mobile::Vector3& p) { SetFlight(getPos(), p); }
  const Vop::Mobile::Vector3& GetHomePos() const { return m_flightEnd; }
  int GetFlightFrame() const { return m_flightFrame; }
  int GetMotion() const { return m_motion; }
  int GetResource() const { return m_resource; }
  FieldItemGenerator* GetGenerator() const { return m_generator; }

private:
  void ActionOpen();
  void OpenPod();
  void OpenBox();
  void OpenRock();
  void OpenWell();
  void OpenFree();
  void Finish();
  void ReleaseField();
  // Ends the opening flow in `state`, with no request or step left.
  void EndOpen(int state);
  void GiveWithMessage();
  bool KeyInput() const;
  bool MessageClosed() const;
  bool PlayerMotionPast(float frame, bool atLeast) const;
  bool ObjectMotionPastHalf() const;
  FieldObject* Player() const;

  FieldItemGenerator* m_generator;
  int32_t m_motion = 0;
  int32_t m_objHandle = -1;
  int32_t m_dataIndex = -1;
  int16_t m_eventFlag = -1;
  int32_t m_state = STATE_CLOSED;
  int32_t m_camHit = -1;
  int32_t m_openRequest = -1;
  int32_t m_openStep = -1;
  int32_t m_msgGroup = -1;
  int32_t m_msgSection = -1;
  int32_t m_msgNumber = -1;
  int32_t m_flightFrame = 0;
  int32_t m_goldGot = 0;
  Vop::Mobile::Vector3 m_flightStart;
  Vop::Mobile::Vector3 m_flightEnd;
  int32_t m_flightFrames = 10;
  float m_gravity = 9.8f;
  uint8_t m_hitEnabled = 1;
  int32_t m_resource = -1;
  // Whether the additional quest message was shown in this opening.
  bool m_questMessage = false;
  bool m_flowTaken = false;
};
