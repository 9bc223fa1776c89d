/*
 * Declares the two opcode sets of the script machine and the value helpers they share. Each set is
 * a table of plain functions indexed by opcode, and the virtual OperationProcess looks up the row
 * for a record and calls it with the processor and that record. The functions are static, so what
 * they keep in this class is shared by all processes, while the position, wait count and call
 * stack belong to the process that the processor calls current. Flow records are checked for
 * length before their handler runs; game records reach their handler unchecked. A handler has no
 * result value: it reports by moving or stopping the process and by writing script values.
 */
#pragma once

#include <cstdint>

// Pointers are all the declarations below need, so the header does without the processor's own
// header. Code that calls into the processor or reads a record has to include it, as the source
// file does.
class ScriptProcessor;
struct SCROPR_STRC;

// The base of the two command sets: the flow opcodes and the game commands.
class ScriptCommands {
public:
  using Handler = void (*)(ScriptProcessor*, SCROPR_STRC*);
  // One row of an opcode table. The row's position is what ties it to an opcode: the opcode itself
  // for game commands, the opcode less 1024 for flow opcodes.
  struct CmdInfo {
    // The dispatchers do not read the name. It is no key either, since several flow rows share
    // "Nop".
    const char* name;  // null for an empty entry
    // Only the game command dispatcher tests this for null. The flow dispatcher calls it straight
    // away, so each of the 30 flow rows needs a function, if only OprNop.
    Handler func;      // null for a command of a later range: skipped by its length
  };

  // Virtual so that a command set can be deleted through a pointer to this base.
  virtual ~ScriptCommands() = default;
  // Runs the one record given, on behalf of the processor's current process. Nothing is advanced
  // after the handler returns, so the handler itself has to move m_pc, or leave it on purpose to
  // be run again.
  virtual void OperationProcess(ScriptProcessor* processor, SCROPR_STRC* record) = 0;

  // Steps over the record without reading its operands. It fills the flow rows that have no work
  // to do: opcodes 1024, 1025 and 1027 to 1032.
  static void OprNop(ScriptProcessor* processor, SCROPR_STRC* record);
  // Waits n frames: the next record runs n + 1 frames after the first call.
  static void OprWaitSub(ScriptProcessor* processor, SCROPR_STRC* record, int n);

  // Script values used as integers, truncated toward zero; a NaN gives 0 and values beyond
  // the range give its nearest end.
  static int32_t ToInt(float v);
  // For bit work, where a sign has no meaning: -1 gives 0 and not 4,294,967,295. Use ToInt where a
  // negative value must survive.
  static uint32_t ToU32(float v);

  // Operand kinds: 0 variable, 1 register, 3 event parameter, others an immediate.
  static float ReadValue(int32_t kind, float value);
  // Stores value in slot index of the array that kind names. The index is cut toward zero first,
  // so 3.7 writes slot 3 and -0.5 still writes slot 0, while -1 or an index past the end writes
  // nothing and reports nothing.
  static void WriteValue(int32_t kind, float index, float value);

  // Result of the last compare, 1 or 0. OprCmp sets it and OprJe and OprJne read it without
  // clearing it, so several jumps may follow one compare. Keep a jump close behind its compare,
  // since a compare in another process overwrites the flag.
  static uint8_t m_cmp_flg;
  // Both colour words start at 0 and are shared by all processes. The flow opcodes neither read
  // nor write them.
  static uint32_t m_color_upper;
  static uint32_t m_color_lower;
};

// Opcodes 1024-1053.
class StandardScriptCommands : public ScriptCommands {
public:
  // Taken off the opcode to get the table row: 1024 is row 0 and 1053 is row 29.
  static constexpr uint32_t kFirst = 1024;
  // Sizes both tables of this class. A new opcode needs a row in each and a higher count here; a
  // table with too few rows still compiles and ends in null functions or zero lengths.
  static constexpr uint32_t kNum = 30;

  // Tests the range, then the length, then calls. An opcode outside the range is stepped over, but
  // a record shorter than its opcode needs goes to Fail and its handler does not run.
  void OperationProcess(ScriptProcessor* processor, SCROPR_STRC* record) override;

  // Serves as both return and end, depending on the call depth. A block reached by OprCall goes
  // back to its caller, and the same block run at depth 0 finishes the process.
  static void OprEventBlockEnd(ScriptProcessor* processor, SCROPR_STRC* record);
  // Saves the position behind the record in m_ret and then jumps. Depths 0 to kRetNum - 1 may
  // still call; one level more makes the processor fail before anything is written to m_ret.
  static void OprCall(ScriptProcessor* processor, SCROPR_STRC* record);
  // Starts a child with the number at byte 8 and goes straight on to the next record, so the
  // parent does not wait for the child.
  static void OprTask(ScriptProcessor* processor, SCROPR_STRC* record);
  // The count is a kind and value pair, so it may come from a variable or register. It is cut to a
  // whole number, 2.9 to 2, and a change to the variable during the wait has no effect.
  static void OprWait(ScriptProcessor* processor, SCROPR_STRC* record);
  // The target is a plain integer at byte 8, not a kind and value pair, so a script cannot take it
  // from a variable. The jumps below and OprCall read theirs the same way.
  static void OprJmp(ScriptProcessor* processor, SCROPR_STRC* record);
  // Jumps when m_cmp_flg is set, whatever kind of compare set it: after a CmpGt of 5 and 3 it
  // jumps although the two are not equal.
  static void OprJe(ScriptProcessor* processor, SCROPR_STRC* record);
  // The exact opposite of OprJe: for one state of the flag, one of the two jumps and the other
  // goes on to the next record.
  static void OprJne(ScriptProcessor* processor, SCROPR_STRC* record);
  // One handler for six opcodes, which looks at the record's opcode again to choose the test. Its
  // result goes only to m_cmp_flg, so a script that needs it later has to branch and store a
  // value.
  static void OprCmp(ScriptProcessor* processor, SCROPR_STRC* record);
  // Copies one value. Kind 0 and index 5, then kind 1 and value 2, puts register 2 into variable
  // 5. The source is read before the target is written, so both may name the same slot.
  static void OprMov(ScriptProcessor* processor, SCROPR_STRC* record);
  // One handler for opcodes 1046 to 1050. Both operands are read before the target is written, so
  // a script can add to a variable in place by naming it as target and as first operand.
  static void OprArith(ScriptProcessor* processor, SCROPR_STRC* record);
  // One handler for opcodes 1051 to 1053. It works on unsigned whole numbers: 6.9 and 3 are taken
  // as 6 and 3, so And gives 2, which is stored as a float again.
  static void OprLogic(ScriptProcessor* processor, SCROPR_STRC* record);

  // Rows must stand in opcode order, in step with m_min_length and with the opcode numbers that
  // OprCmp, OprArith and OprLogic switch on.
  static const CmdInfo m_cmd_info_table[kNum];
  // Bytes each flow opcode's record needs for its operands, header included.
  static const uint8_t m_min_length[kNum];
};

// Opcodes 0-599, the game commands.
class ExtendScriptCommands : public ScriptCommands {
public:
  // Game opcodes run from 0 to 599. The numbers from 600 to 1023 belong to neither set, and each
  // dispatcher steps over a record that carries one.
  static constexpr uint32_t kNum = 600;

  // Looks up the row by the opcode itself. Unlike the flow set it has no table of least lengths,
  // so a handler has to make sure that the record is long enough for the operands it reads.
  void OperationProcess(ScriptProcessor* processor, SCROPR_STRC* record) override;
  // Goes on to the next record and leaves the operands alone. It is public because the flow
  // dispatcher uses it too, for opcodes outside its own range.
  static void DeletedCommand(ScriptProcessor* processor, SCROPR_STRC* record);

  // Shared helpers.
  static int GetMacroOfs(int slot);
  // The helpers down to SetCloseMenu are called from code and, apart from ChangeMenuWait, do not
  // have the signature of Handler, so the compiler refuses them in the table.
  static float FloatVolume(int volume);
  // This and the NPC form both take and return plain ints, so the compiler does not notice a
  // number meant for one being passed to the other.
  static int GetPlayerMotionId(int motion);
  static int GetNpcMotionId(int motion);
  // Footstep cues: of a character standing for a monster, of custom monster 2 or 3; -1 none.
  static int GetMonsterStepSe(int chara);
  static int GetCustomMonsterStepSe(int which);
  // The result is signed: a colour with its top bit set comes out negative. Convert it to uint32_t
  // before shifting it right, or the sign bit is carried down into the other parts.
  static int32_t GetFadeColor(int code);
  // 0 when the text of `size` bytes begins with a hero branch marker, else -1.
  static int CheckBranchMessage(const uint8_t* text, uint32_t size);
  // With neither arguments nor a result it can act only through shared state, so its place in the
  // order of calls matters.
  static void PlayerMessageBranch();
  // Cuts the current hero's variant out of a branched text in place; never past `size`.
  static void TakeMessage(uint8_t* text, uint32_t size);
  // Takes the hero as an argument, where TakeMessage works for the current one. The text is not
  // const, so pass a buffer that may be written and not the message data itself.
  static void TakeOutMessage(int hero, uint8_t* text, uint32_t size);
  // Two flags of the same type choose between four cases, and swapped arguments still compile:
  // (true, false) and (false, true) are different requests.
  static void SetRegisterHpMpState(bool party, bool hp);
  // Has a handler's signature although it stands among the helpers, so the compiler accepts it
  // both in the table and in a direct call.
  static void ChangeMenuWait(ScriptProcessor* processor, SCROPR_STRC* record);
  static void SetCloseMenu(bool flag);

  // Object placement, direction, path, automatic movement, event mine and step sound commands.
  static void AddPos(ScriptProcessor*, SCROPR_STRC*);
  // The handlers from here on are reached by opcode number. Each gets the record it was called for
  // and finds its process through the processor's Current().
  static void CreateEventMine(ScriptProcessor*, SCROPR_STRC*);
  static void DeleteEventMine(ScriptProcessor*, SCROPR_STRC*);
  static void DeleteObj(ScriptProcessor*, SCROPR_STRC*);
  // Handlers are static, so what a command must remember between two runs belongs in the Process,
  // as m_wait does. A static variable would be shared by all processes that use the command.
  static void DemoAddCharDir(ScriptProcessor*, SCROPR_STRC*);
  static void DemoAddCharDirXYZ(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetCharSpeed(ScriptProcessor*, SCROPR_STRC*);
  // A handler returns void, so a value it finds reaches the script only through stored state. From
  // m_var or m_reg the script reads it back with kind 0 or 1.
  static void GetDir(ScriptProcessor*, SCROPR_STRC*);
  static void GetPlayerPos(ScriptProcessor*, SCROPR_STRC*);
  static void GetPos(ScriptProcessor*, SCROPR_STRC*);
  static void Move(ScriptProcessor*, SCROPR_STRC*);
  static void PauseStepSE(ScriptProcessor*, SCROPR_STRC*);
  static void SetChrPathSpeed(ScriptProcessor*, SCROPR_STRC*);
  static void SetChrShadowDisp(ScriptProcessor*, SCROPR_STRC*);
  static void SetDir(ScriptProcessor*, SCROPR_STRC*);
  static void SetDirForPlayer(ScriptProcessor*, SCROPR_STRC*);
  static void SetDirMatchPos(ScriptProcessor*, SCROPR_STRC*);
  static void SetDisp(ScriptProcessor*, SCROPR_STRC*);
  static void SetEventMine(ScriptProcessor*, SCROPR_STRC*);
  static void SetMineEfc(ScriptProcessor*, SCROPR_STRC*);
  static void SetMotionLoop(ScriptProcessor*, SCROPR_STRC*);
  static void SetMotionSpeed(ScriptProcessor*, SCROPR_STRC*);
  static void SetNoEntryBtnCheck(ScriptProcessor*, SCROPR_STRC*);
  static void SetNpcCom(ScriptProcessor*, SCROPR_STRC*);
  static void SetPathAutoMove(ScriptProcessor*, SCROPR_STRC*);
  static void SetPathAutoMove_Vertical(ScriptProcessor*, SCROPR_STRC*);
  static void SetPathAutoRotate(ScriptProcessor*, SCROPR_STRC*);
  static void SetPathAutoRotate_Vertical(ScriptProcessor*, SCROPR_STRC*);
  static void SetPathFadeOut(ScriptProcessor*, SCROPR_STRC*);
  static void SetPathMotion(ScriptProcessor*, SCROPR_STRC*);
  static void SetPathMove(ScriptProcessor*, SCROPR_STRC*);
  static void SetPathPos(ScriptProcessor*, SCROPR_STRC*);
  static void SetPathStop(ScriptProcessor*, SCROPR_STRC*);
  static void SetPathStopFrame(ScriptProcessor*, SCROPR_STRC*);
  static void SetPathTurnPlyr(ScriptProcessor*, SCROPR_STRC*);
  static void SetPlayerDir_Mine(ScriptProcessor*, SCROPR_STRC*);
  static void SetPointAutoMove(ScriptProcessor*, SCROPR_STRC*);
  static void SetPointAutoRotate(ScriptProcessor*, SCROPR_STRC*);
  // Operands stored the way the flow opcodes store them take 8 bytes each behind the 8-byte
  // header, so an object number and three coordinates end at byte 40. A handler that reads so far
  // needs a record of at least that length.
  static void SetPos(ScriptProcessor*, SCROPR_STRC*);
  // A wait must not loop inside its handler, since that would hold up the whole program. The
  // pattern is that of OprWaitSub: leave m_pc on the record, set m_stop, and advance on the run
  // that finds the wait over.
  static void WaitPointAutoMove(ScriptProcessor*, SCROPR_STRC*);
  static void WaitPointAutoRotate(ScriptProcessor*, SCROPR_STRC*);

  // Camera, map display and time commands.
  static void DemoSetCameraEyePoint(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetCameraTgtPoint(ScriptProcessor*, SCROPR_STRC*);
  static void DemoMovCameraEyePoint(ScriptProcessor*, SCROPR_STRC*);
  static void DemoMovCameraTgtPoint(ScriptProcessor*, SCROPR_STRC*);
  static void DemoAddCameraEye(ScriptProcessor*, SCROPR_STRC*);
  static void DemoAddCameraTgt(ScriptProcessor*, SCROPR_STRC*);
  static void SetCameraRot(ScriptProcessor*, SCROPR_STRC*);
  static void EarthQuake(ScriptProcessor*, SCROPR_STRC*);
  static void SetCameraEye(ScriptProcessor*, SCROPR_STRC*);
  static void SetCameraTgt(ScriptProcessor*, SCROPR_STRC*);
  static void SetCamMode(ScriptProcessor*, SCROPR_STRC*);
  static void SetCamDefTgt_Obj(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetCameraFov(ScriptProcessor*, SCROPR_STRC*);
  static void DemoRotCameraEye(ScriptProcessor*, SCROPR_STRC*);
  static void SetCamModeFix(ScriptProcessor*, SCROPR_STRC*);
  static void SetCamModeNormal(ScriptProcessor*, SCROPR_STRC*);
  // A script's records are already laid out when they reach a handler, so changing which bytes a
  // command reads breaks the scripts that use it. A different set of operands calls for an opcode
  // of its own.
  static void SetCameraRotEx(ScriptProcessor*, SCROPR_STRC*);
  static void SetCamModeFix_CamPoint(ScriptProcessor*, SCROPR_STRC*);
  static void GetCameraRot(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetPlayerCamera(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetBgBlack(ScriptProcessor*, SCROPR_STRC*);
  static void SetCamCalcNormal(ScriptProcessor*, SCROPR_STRC*);
  static void DemoInitRotCamEye(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetChangeAreaLod(ScriptProcessor*, SCROPR_STRC*);
  static void SetTime(ScriptProcessor*, SCROPR_STRC*);
  static void GetTime(ScriptProcessor*, SCROPR_STRC*);
  // OprWaitSub counts runs and knows nothing of other work. A wait for something to finish has to
  // test that thing itself on each run.
  static void DemoWaitChangeAreaLod(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSwitchChangeAreaLod(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetChangeAreaLodNowCamera(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetColorTone(ScriptProcessor*, SCROPR_STRC*);
  static void SetMoveLinearCameraEye(ScriptProcessor*, SCROPR_STRC*);
  static void SetMoveLinearCameraTgt(ScriptProcessor*, SCROPR_STRC*);
  static void SetCamTypeNormal(ScriptProcessor*, SCROPR_STRC*);
  static void ShadowCameraUpdate(ScriptProcessor*, SCROPR_STRC*);
  static void ShadowCameraSetHeight(ScriptProcessor*, SCROPR_STRC*);
  static void ShadowCameraSetOffset(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetCameraNear(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetCameraFar(ScriptProcessor*, SCROPR_STRC*);
  // Object creator and no-entry wall commands.
  static void ArrangeNoEntry(ScriptProcessor*, SCROPR_STRC*);
  static void ArrangeNoEntry2(ScriptProcessor*, SCROPR_STRC*);
  static void ArrangeNpc(ScriptProcessor*, SCROPR_STRC*);
  static void ArrangeObjectSurface(ScriptProcessor*, SCROPR_STRC*);
  static void ArrangeItem(ScriptProcessor*, SCROPR_STRC*);
  static void ArrangeItemEx(ScriptProcessor*, SCROPR_STRC*);
  static void ArrangeObject(ScriptProcessor*, SCROPR_STRC*);
  static void ClearItemAll(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetObjAnimStatus(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetVisibleObj(ScriptProcessor*, SCROPR_STRC*);
  static void RemoveObjectAtari(ScriptProcessor*, SCROPR_STRC*);
  static void SetItem(ScriptProcessor*, SCROPR_STRC*);
  static void SetObject(ScriptProcessor*, SCROPR_STRC*);
  static void SetState(ScriptProcessor*, SCROPR_STRC*);
  static void SetVisible(ScriptProcessor*, SCROPR_STRC*);
  static void DelNoEntry(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetObjectSurfacePoint(ScriptProcessor*, SCROPR_STRC*);
  static void SetNoEntry(ScriptProcessor*, SCROPR_STRC*);
  static void SetNoEntry2(ScriptProcessor*, SCROPR_STRC*);
  static void SetNpc(ScriptProcessor*, SCROPR_STRC*);
  static void SetObjectSurface(ScriptProcessor*, SCROPR_STRC*);

  // Motion, scale, alpha, demo walk and NPC talk, chase and sound commands.
  static void AttachObject(ScriptProcessor*, SCROPR_STRC*);
  static void ChangeTalkCamera(ScriptProcessor*, SCROPR_STRC*);
  static void DetachObject(ScriptProcessor*, SCROPR_STRC*);
  static void DeleteFieldMonster(ScriptProcessor*, SCROPR_STRC*);
  static void DropMonstersItem(ScriptProcessor*, SCROPR_STRC*);
  static void DeleteFieldMonsterEffect(ScriptProcessor*, SCROPR_STRC*);
  static void DemoMovChar(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetCharAlpha(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetCharShadowDisp(ScriptProcessor*, SCROPR_STRC*);
  static void PauseAllNpcStepSE(ScriptProcessor*, SCROPR_STRC*);
  static void PlayNpcPositionSe(ScriptProcessor*, SCROPR_STRC*);
  static void ReadMotion(ScriptProcessor*, SCROPR_STRC*);
  static void SetAlpha(ScriptProcessor*, SCROPR_STRC*);
  static void SetAnimFrame(ScriptProcessor*, SCROPR_STRC*);
  static void SetCheckPlGesture(ScriptProcessor*, SCROPR_STRC*);
  static void SetDirectMotion(ScriptProcessor*, SCROPR_STRC*);
  static void SetDirectMotion_UnChangeModelMode(ScriptProcessor*, SCROPR_STRC*);
  static void SetHitObjLine(ScriptProcessor*, SCROPR_STRC*);
  static void SetMotion(ScriptProcessor*, SCROPR_STRC*);
  static void SetNpcAutoDisappear(ScriptProcessor*, SCROPR_STRC*);
  static void SetParam_Gene(ScriptProcessor*, SCROPR_STRC*);
  static void SetNpcBackupFlag(ScriptProcessor*, SCROPR_STRC*);
  static void SetNpcChasePlayer(ScriptProcessor*, SCROPR_STRC*);
  static void SetNpcTalkTurn(ScriptProcessor*, SCROPR_STRC*);
  static void SetObjCamDistFade(ScriptProcessor*, SCROPR_STRC*);
  static void SetObjectAnimation(ScriptProcessor*, SCROPR_STRC*);
  static void SetPlayerDir(ScriptProcessor*, SCROPR_STRC*);
  static void SetPlayerPos(ScriptProcessor*, SCROPR_STRC*);
  static void SetPosAwayObject(ScriptProcessor*, SCROPR_STRC*);
  static void SetScale(ScriptProcessor*, SCROPR_STRC*);
  static void SetStartObjCamNearFade(ScriptProcessor*, SCROPR_STRC*);
  static void SetStepSE(ScriptProcessor*, SCROPR_STRC*);
  static void SetTalkAction(ScriptProcessor*, SCROPR_STRC*);
  static void SetTalkActionEnd(ScriptProcessor*, SCROPR_STRC*);
  static void SetTalkActionKeep(ScriptProcessor*, SCROPR_STRC*);
  // WriteValue stores one value for each call, so a result of several parts needs a target slot
  // for each. A part whose slot lies past the end of the array is dropped while the others are
  // still written.
  static void TransDirToVec(ScriptProcessor*, SCROPR_STRC*);

  // NPC talk and hit shape commands.
  static void SetEventTalkCamera(ScriptProcessor*, SCROPR_STRC*);
  static void SetFieldTalkCamera(ScriptProcessor*, SCROPR_STRC*);
  static void SetIsMoveHit(ScriptProcessor*, SCROPR_STRC*);
  static void SetMonsterMoveHitSize(ScriptProcessor*, SCROPR_STRC*);
  static void SetMoveHitOffset(ScriptProcessor*, SCROPR_STRC*);
  static void SetNpcAtari(ScriptProcessor*, SCROPR_STRC*);
  static void SetNpcMove_dis2(ScriptProcessor*, SCROPR_STRC*);

  // Event flag, timer, date and random commands.
  static void DebugPrint(ScriptProcessor*, SCROPR_STRC*);
  static void Rand(ScriptProcessor*, SCROPR_STRC*);
  static void GetEvtNumFlg(ScriptProcessor*, SCROPR_STRC*);
  // A flag number or value that comes from ReadValue is a float. ToInt cuts it toward zero, so
  // 5.99 counts as 5, and a NaN counts as 0.
  static void SetEvtNumFlg(ScriptProcessor*, SCROPR_STRC*);
  // OprJe and OprJne look only at m_cmp_flg. An answer stored in a variable or register therefore
  // needs a compare, such as CmpNe with 0, before the jump that depends on it.
  static void GetEvtBitFlg(ScriptProcessor*, SCROPR_STRC*);
  static void SetEvtBitFlg(ScriptProcessor*, SCROPR_STRC*);
  static void SetEventTimer(ScriptProcessor*, SCROPR_STRC*);
  static void GetPlayerType(ScriptProcessor*, SCROPR_STRC*);
  // The spelling is part of the identifier, so a rename has to reach the definition and each use
  // in code. Scripts are not touched by a rename, as they know a command only by its opcode.
  static void CrearEvtFlg(ScriptProcessor*, SCROPR_STRC*);
  static void SetEventTimerEx(ScriptProcessor*, SCROPR_STRC*);
  static void SetGuideFlg(ScriptProcessor*, SCROPR_STRC*);
  static void SetCommTimer_NowTime(ScriptProcessor*, SCROPR_STRC*);
  static void GetCommTimer_Passage(ScriptProcessor*, SCROPR_STRC*);
  static void CheckDefaultPlayerName(ScriptProcessor*, SCROPR_STRC*);
  static void GetAreaID(ScriptProcessor*, SCROPR_STRC*);
  static void SetEventDate(ScriptProcessor*, SCROPR_STRC*);
  static void CheckEventDate(ScriptProcessor*, SCROPR_STRC*);

  // Party and monster queries.
  static void GetMnsCouplePlus_Party(ScriptProcessor*, SCROPR_STRC*);
  // Party and standby forms are separate handlers with separate opcodes, so a change made in the
  // body of one does not reach the other.
  static void GetMnsCouplePlus_Standby(ScriptProcessor*, SCROPR_STRC*);
  static void GetPartyHpState(ScriptProcessor*, SCROPR_STRC*);
  static void GetStandbyHpState(ScriptProcessor*, SCROPR_STRC*);
  static void GetFreeMonsterNum(ScriptProcessor*, SCROPR_STRC*);
  static void GetFreePartyMonsterNum(ScriptProcessor*, SCROPR_STRC*);
  static void GetFreeStandbyMonsterNum(ScriptProcessor*, SCROPR_STRC*);
  static void GetPartyMpState(ScriptProcessor*, SCROPR_STRC*);
  static void GetStandbyMpState(ScriptProcessor*, SCROPR_STRC*);
  static void GetMnsIdNum_Party(ScriptProcessor*, SCROPR_STRC*);
  static void GetMnsIdNum_StandBy(ScriptProcessor*, SCROPR_STRC*);
  static void GetMnsIdNum_All(ScriptProcessor*, SCROPR_STRC*);
  static void CheckGetMonster(ScriptProcessor*, SCROPR_STRC*);
  static void GetScoutCount(ScriptProcessor*, SCROPR_STRC*);
  static void GetCouplingCount(ScriptProcessor*, SCROPR_STRC*);
  static void GetMnsRank_Party(ScriptProcessor*, SCROPR_STRC*);
  static void GetMnsSex_Party(ScriptProcessor*, SCROPR_STRC*);
  static void GetMnsRank_Standby(ScriptProcessor*, SCROPR_STRC*);
  static void GetMnsSex_Standby(ScriptProcessor*, SCROPR_STRC*);
  static void GetMnsCoupleCount_Party(ScriptProcessor*, SCROPR_STRC*);
  static void GetMnsCoupleCount_Standby(ScriptProcessor*, SCROPR_STRC*);
  static void GetMnsSize_Party(ScriptProcessor*, SCROPR_STRC*);
  static void GetMnsSize_Standby(ScriptProcessor*, SCROPR_STRC*);
  static void GetNakamaMonsterNum(ScriptProcessor*, SCROPR_STRC*);
  static void GetPartyMonsterLevel(ScriptProcessor*, SCROPR_STRC*);
  static void GetPartyMonsterLevelLimit(ScriptProcessor*, SCROPR_STRC*);
  static void CheckPartyMonsterAction(ScriptProcessor*, SCROPR_STRC*);
  static void CheckPartyMonsterSkill(ScriptProcessor*, SCROPR_STRC*);
  static void GetPartyMonsterKind(ScriptProcessor*, SCROPR_STRC*);
  static void GetPartyMonsterSkill(ScriptProcessor*, SCROPR_STRC*);
  static void GetPartyMonsterHaigouCount(ScriptProcessor*, SCROPR_STRC*);
  static void GetNakamaMonsterNum_Rank(ScriptProcessor*, SCROPR_STRC*);

  // Item, gold, equipment and menu unlock commands.
  static void AddItem(ScriptProcessor*, SCROPR_STRC*);
  static void GetItemNum(ScriptProcessor*, SCROPR_STRC*);
  static void GetMenu(ScriptProcessor*, SCROPR_STRC*);
  // An amount that may be negative has to go through ToInt: ToU32 turns -100 into 0, and the
  // command would then change nothing.
  static void AddGold(ScriptProcessor*, SCROPR_STRC*);
  static void GetPartyEquip(ScriptProcessor*, SCROPR_STRC*);
  static void RemovePartyEquip(ScriptProcessor*, SCROPR_STRC*);
  static void GetStandbyEquip(ScriptProcessor*, SCROPR_STRC*);
  static void RemoveStandbyEquip(ScriptProcessor*, SCROPR_STRC*);
  // Script values are floats, exact for whole numbers only up to 16,777,216. A larger amount
  // passed through WriteValue is rounded: 16,777,217 comes back as 16,777,216.
  static void GetGold(ScriptProcessor*, SCROPR_STRC*);

  // Egg hatching commands.
  static void RemoveEgg(ScriptProcessor*, SCROPR_STRC*);
  static void GetEggMonsterKind(ScriptProcessor*, SCROPR_STRC*);
  static void GetEggKind(ScriptProcessor*, SCROPR_STRC*);
  static void CheckEgg(ScriptProcessor*, SCROPR_STRC*);
  static void GetEggExpRate(ScriptProcessor*, SCROPR_STRC*);
  static void MonsterJoin_Egg(ScriptProcessor*, SCROPR_STRC*);
  // The macro buffers keep what was written until it is overwritten or cleared, so a message shown
  // later can still pick up an old entry if its own was not set.
  static void SetMacroEggName(ScriptProcessor*, SCROPR_STRC*);
  // The answer comes through a hook, because the code that knows it lies above this class and
  // should not be included from here.
  static void GetAutoCouplingMenuChoice(ScriptProcessor*, SCROPR_STRC*);
  static void GetAutoCouplingProgress(ScriptProcessor*, SCROPR_STRC*);

  // Sound commands.
  static void PlayBgm(ScriptProcessor*, SCROPR_STRC*);
  static void PlaySe(ScriptProcessor*, SCROPR_STRC*);
  static void StopSe(ScriptProcessor*, SCROPR_STRC*);
  static void PlayStream(ScriptProcessor*, SCROPR_STRC*);
  static void SetReturnMapBGM(ScriptProcessor*, SCROPR_STRC*);
  static void StopBgm(ScriptProcessor*, SCROPR_STRC*);
  static void ResumeMe(ScriptProcessor*, SCROPR_STRC*);
  static void ChangeBgm(ScriptProcessor*, SCROPR_STRC*);
  static void SetStreamPan(ScriptProcessor*, SCROPR_STRC*);
  static void GetNowBgmNo(ScriptProcessor*, SCROPR_STRC*);
  static void StopStream(ScriptProcessor*, SCROPR_STRC*);
  static void SetBgmVolume(ScriptProcessor*, SCROPR_STRC*);
  static void SetSeVolume(ScriptProcessor*, SCROPR_STRC*);
  static void SetAllVolume(ScriptProcessor*, SCROPR_STRC*);
  static void SetStreamVolume(ScriptProcessor*, SCROPR_STRC*);

  // Player commands.
  static void SetPlayerPosData(ScriptProcessor*, SCROPR_STRC*);
  static void GetPlayerDir(ScriptProcessor*, SCROPR_STRC*);
  static void GetPlayerStatus(ScriptProcessor*, SCROPR_STRC*);
  static void GetPlayerClothes(ScriptProcessor*, SCROPR_STRC*);
  static void ResetPlayerGesture(ScriptProcessor*, SCROPR_STRC*);
  static void SubPlayerClothesRand(ScriptProcessor*, SCROPR_STRC*);
  static void SetPlayerBridge(ScriptProcessor*, SCROPR_STRC*);
  static void ResetPlayerAction(ScriptProcessor*, SCROPR_STRC*);
  static void ResetPlayerStealth(ScriptProcessor*, SCROPR_STRC*);
  static void SetPlayerClothes(ScriptProcessor*, SCROPR_STRC*);
  static void SetSubPlayerClothes(ScriptProcessor*, SCROPR_STRC*);
  static void GetSubPlayerClothes(ScriptProcessor*, SCROPR_STRC*);
  // Fade, screen effect, weather, effect, second-range sound and field-flow commands.
  static void SetFade(ScriptProcessor*, SCROPR_STRC*);
  // A handler that waits through OprWaitSub runs n + 1 times for one record when n is at least 1.
  // Work that must be done once has to be tied to the first run, the one that finds m_wait at 0 or
  // below.
  static void WaitFade(ScriptProcessor*, SCROPR_STRC*);
  static void SetFadePlane(ScriptProcessor*, SCROPR_STRC*);
  static void SetFadePlaneSub(ScriptProcessor*, SCROPR_STRC*);
  static void SetFadeSub(ScriptProcessor*, SCROPR_STRC*);
  static void WaitFadeSub(ScriptProcessor*, SCROPR_STRC*);
  static void LensFlareDisp(ScriptProcessor*, SCROPR_STRC*);
  static void LensFlareSetting(ScriptProcessor*, SCROPR_STRC*);
  static void GetWeather(ScriptProcessor*, SCROPR_STRC*);
  static void GetDayNight(ScriptProcessor*, SCROPR_STRC*);
  static void SetFogSlope(ScriptProcessor*, SCROPR_STRC*);
  static void SetMapDepth(ScriptProcessor*, SCROPR_STRC*);
  static void StartBlurEffect(ScriptProcessor*, SCROPR_STRC*);
  static void EndBlurEffect(ScriptProcessor*, SCROPR_STRC*);
  static void SetWeather(ScriptProcessor*, SCROPR_STRC*);
  static void SetUseDepthOfField_OFF(ScriptProcessor*, SCROPR_STRC*);
  static void SetWarpEffect(ScriptProcessor*, SCROPR_STRC*);
  static void SetDodozEffect(ScriptProcessor*, SCROPR_STRC*);
  static void WaitWarpEffect(ScriptProcessor*, SCROPR_STRC*);
  static void WaitDodozEffect(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetEffectObject(ScriptProcessor*, SCROPR_STRC*);
  static void SetEffectObject(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetEffectPoint(ScriptProcessor*, SCROPR_STRC*);
  static void ReadEffect(ScriptProcessor*, SCROPR_STRC*);
  static void SetEffectWorld(ScriptProcessor*, SCROPR_STRC*);
  static void DelEffect(ScriptProcessor*, SCROPR_STRC*);
  static void SetEffectScale(ScriptProcessor*, SCROPR_STRC*);
  static void SetEffectPlaySe(ScriptProcessor*, SCROPR_STRC*);
  static void SetEffectCam(ScriptProcessor*, SCROPR_STRC*);
  static void AddEffectPos(ScriptProcessor*, SCROPR_STRC*);
  static void SetEffectLoop(ScriptProcessor*, SCROPR_STRC*);
  static void ResetBgm(ScriptProcessor*, SCROPR_STRC*);
  static void PauseBgm(ScriptProcessor*, SCROPR_STRC*);
  static void PlaySubBgm(ScriptProcessor*, SCROPR_STRC*);
  static void StopSubBgm(ScriptProcessor*, SCROPR_STRC*);
  static void PlayRangeBgm(ScriptProcessor*, SCROPR_STRC*);
  static void StopRangeBgm(ScriptProcessor*, SCROPR_STRC*);
  static void DeleteAllEffect(ScriptProcessor*, SCROPR_STRC*);
  static void SetChangeMapDeleteEffect(ScriptProcessor*, SCROPR_STRC*);
  static void StopEffectEmittion(ScriptProcessor*, SCROPR_STRC*);
  static void SetBgmLock(ScriptProcessor*, SCROPR_STRC*);
  static void SetReturnBgmUnlock(ScriptProcessor*, SCROPR_STRC*);
  // A process has a single m_wait, so one command must not start a second count while its first is
  // still running: the new number would be ignored and the old count carried on.
  static void WaitMe(ScriptProcessor*, SCROPR_STRC*);
  static void GetFieldBgmNo(ScriptProcessor*, SCROPR_STRC*);
  static void DemoPauseBgm(ScriptProcessor*, SCROPR_STRC*);
  static void PlayMe(ScriptProcessor*, SCROPR_STRC*);
  static void DelayPlayMe(ScriptProcessor*, SCROPR_STRC*);
  static void ReturnToFieldFromNetworkLobby(ScriptProcessor*, SCROPR_STRC*);
  static void SetReturnStartPoint(ScriptProcessor*, SCROPR_STRC*);
  static void SetReturnStartPos(ScriptProcessor*, SCROPR_STRC*);
  static void SetDodozPoint(ScriptProcessor*, SCROPR_STRC*);
  static void SetMapChangeNullOn(ScriptProcessor*, SCROPR_STRC*);
  static void SetMapChangeNullOff(ScriptProcessor*, SCROPR_STRC*);
  static void SetReturnWaterMove(ScriptProcessor*, SCROPR_STRC*);
  static void SetReturnWorld(ScriptProcessor*, SCROPR_STRC*);
  static void StopWirelessSwitchWatcher(ScriptProcessor*, SCROPR_STRC*);
  static void GetWirelessSwitchStatus(ScriptProcessor*, SCROPR_STRC*);
  static void CheckEventTrophy(ScriptProcessor*, SCROPR_STRC*);
  static void GetBeforeMoveMapId(ScriptProcessor*, SCROPR_STRC*);
  static void SetMineStop(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetWorld(ScriptProcessor*, SCROPR_STRC*);
  static void GetDodozPoint(ScriptProcessor*, SCROPR_STRC*);
  static void SetBeforeMoveFadeOn(ScriptProcessor*, SCROPR_STRC*);
  static void SetReturnChangeWeather(ScriptProcessor*, SCROPR_STRC*);
  static void EndFastAdventure(ScriptProcessor*, SCROPR_STRC*);
  static void SetDemoSkipDisable(ScriptProcessor*, SCROPR_STRC*);
  static void RequestReserveAutoSave(ScriptProcessor*, SCROPR_STRC*);

  // Party and monster change commands.
  static void SetFieldMonsterName(ScriptProcessor*, SCROPR_STRC*);
  static void RecoverAll(ScriptProcessor*, SCROPR_STRC*);
  static void AddMonsterLevel(ScriptProcessor*, SCROPR_STRC*);
  static void AddMonsterSkill(ScriptProcessor*, SCROPR_STRC*);
  static void SetMonsterName(ScriptProcessor*, SCROPR_STRC*);
  static void SetOmiaiMonster(ScriptProcessor*, SCROPR_STRC*);
  static void GetMonsterLevelup(ScriptProcessor*, SCROPR_STRC*);
  static void AddMonsterStatus(ScriptProcessor*, SCROPR_STRC*);
  static void MonsterJoin(ScriptProcessor*, SCROPR_STRC*);
  static void ShowMonsterJoin(ScriptProcessor*, SCROPR_STRC*);
  static void SetAllMnsFeatRecord(ScriptProcessor*, SCROPR_STRC*);
  static void OpenLibrary(ScriptProcessor*, SCROPR_STRC*);

  // Party and monster commands of the second range.
  static void GetPartyMonsterType(ScriptProcessor*, SCROPR_STRC*);
  static void GetPartyMonsterRank(ScriptProcessor*, SCROPR_STRC*);
  static void CheckPartyMonsterChara(ScriptProcessor*, SCROPR_STRC*);
  static void GetPartyMonsterGuest(ScriptProcessor*, SCROPR_STRC*);
  static void GetPartyMonsterStep(ScriptProcessor*, SCROPR_STRC*);
  static void CheckPartyMonsterToler(ScriptProcessor*, SCROPR_STRC*);
  static void GetPartyMonsterPower(ScriptProcessor*, SCROPR_STRC*);
  static void CheckGetPartyPetton(ScriptProcessor*, SCROPR_STRC*);
  static void GetSelectEggItemId(ScriptProcessor*, SCROPR_STRC*);
  static void CustomMonsterJoin(ScriptProcessor*, SCROPR_STRC*);
  static void FieldMonsterJoin(ScriptProcessor*, SCROPR_STRC*);
  static void SetupEgg(ScriptProcessor*, SCROPR_STRC*);
  static void GetCustomMonsterKind(ScriptProcessor*, SCROPR_STRC*);
  static void MonsterRemove(ScriptProcessor*, SCROPR_STRC*);
  static void GetMnsTotalNumParty(ScriptProcessor*, SCROPR_STRC*);
  static void GetMnsTotalNumStandby(ScriptProcessor*, SCROPR_STRC*);
  static void GetCustomMonsterSex(ScriptProcessor*, SCROPR_STRC*);
  static void GetNakamaMonsterNum_Size(ScriptProcessor*, SCROPR_STRC*);
  static void GetEggMenuChoice(ScriptProcessor*, SCROPR_STRC*);
  static void GetRakuRakuCouplingCount(ScriptProcessor*, SCROPR_STRC*);

  // Message window, screen message and message macro commands.
  static void OpenMessageWindow(ScriptProcessor*, SCROPR_STRC*);
  static void CloseMessageWindow(ScriptProcessor*, SCROPR_STRC*);
  // While a process waits it stays on this one record, so the records behind it are not run. Work
  // that has to go on during the wait belongs in another process, started with OprTask beforehand.
  static void WaitMessageEnd(ScriptProcessor*, SCROPR_STRC*);
  // Macro values are put in by the next message analysis, so the commands that fill them must run
  // before the message that uses them.
  static void ShowMessage(ScriptProcessor*, SCROPR_STRC*);
  static void ButtonWait(ScriptProcessor*, SCROPR_STRC*);
  // The underscore keeps the name apart from the free function SetMcrItemNo. A member of the same
  // name would hide that function from unqualified calls inside this class.
  static void SetMcrItemNo_(ScriptProcessor*, SCROPR_STRC*);
  static void SetScreenMessageEx_Message(ScriptProcessor*, SCROPR_STRC*);
  static void SetScreenMessageEx_FadeSet(ScriptProcessor*, SCROPR_STRC*);
  static void SetScreenMessageEx_WaitSet(ScriptProcessor*, SCROPR_STRC*);
  static void ShowScreenMessageEx(ScriptProcessor*, SCROPR_STRC*);
  static void GetSelectDesideNo(ScriptProcessor*, SCROPR_STRC*);
  static void SetTag(ScriptProcessor*, SCROPR_STRC*);
  static void SetScreenMessage(ScriptProcessor*, SCROPR_STRC*);
  static void ClearScreenMessage(ScriptProcessor*, SCROPR_STRC*);
  // SetMcrMesBuf_Num writes digits without a sign. The longest int has 10 digits, so with its end
  // code a number takes at most 12 of the 32 bytes of a slot.
  static void SetMacroVal(ScriptProcessor*, SCROPR_STRC*);
  static void SetMacroSysMsg(ScriptProcessor*, SCROPR_STRC*);
  static void SetSelectDesideNo(ScriptProcessor*, SCROPR_STRC*);
  // A name written at the start of a slot has 30 bytes before its end code: ten three-byte
  // characters fit and an eleventh is dropped. Starting inside the slot leaves less.
  static void SetMacroMonsterName(ScriptProcessor*, SCROPR_STRC*);
  static void SetMacroMonsterKindName(ScriptProcessor*, SCROPR_STRC*);
  // The screen message's alpha of its last run.
  static uint8_t GetScreenMessageAlpha();

  // Window and message commands of the second range.
  static void SetPlayerTag(ScriptProcessor*, SCROPR_STRC*);
  static void CloseMessageWindowForcedly(ScriptProcessor*, SCROPR_STRC*);
  static void BossSoreRegistFlowSetMessage(ScriptProcessor*, SCROPR_STRC*);
  static void SetGrayFade(ScriptProcessor*, SCROPR_STRC*);
  static void SetBlackScreen(ScriptProcessor*, SCROPR_STRC*);
  static void NGWordIsNGPlayerName(ScriptProcessor*, SCROPR_STRC*);
  static void SetMessageSpeed(ScriptProcessor*, SCROPR_STRC*);
  static void SetPlayerName(ScriptProcessor*, SCROPR_STRC*);

  // Demo scene commands.
  static void StartDemo(ScriptProcessor*, SCROPR_STRC*);
  static void DemoReadMap(ScriptProcessor*, SCROPR_STRC*);
  static void DemoReadModel(ScriptProcessor*, SCROPR_STRC*);
  static void DemoInitCharPoint(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetCharPoint(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetGimmickPoint(ScriptProcessor*, SCROPR_STRC*);
  static void DemoBattleEffect(ScriptProcessor*, SCROPR_STRC*);
  static void DemoScrollLyt(ScriptProcessor*, SCROPR_STRC*);

  // Online shop, present, marriage-meeting and boss-check commands.
  static void GetPlayerPathID(ScriptProcessor*, SCROPR_STRC*);
  static void BossIsRegistedTask(ScriptProcessor*, SCROPR_STRC*);
  static void BossUnRegistTask(ScriptProcessor*, SCROPR_STRC*);
  static void BossRegistTaskBG(ScriptProcessor*, SCROPR_STRC*);
  static void BossLoadNewPresent(ScriptProcessor*, SCROPR_STRC*);
  static void BossGetPresentKind(ScriptProcessor*, SCROPR_STRC*);
  static void BossGetPresentItemID(ScriptProcessor*, SCROPR_STRC*);
  static void BossGetPresentNum(ScriptProcessor*, SCROPR_STRC*);
  static void BossSetPresentWords(ScriptProcessor*, SCROPR_STRC*);
  static void BossExecutePresent(ScriptProcessor*, SCROPR_STRC*);
  static void BossIsMarrigeEnable(ScriptProcessor*, SCROPR_STRC*);
  static void BossGetPresentMonsterID(ScriptProcessor*, SCROPR_STRC*);
  static void BossIsExsistPresentWords(ScriptProcessor*, SCROPR_STRC*);
  static void BossIsServiceTerminated(ScriptProcessor*, SCROPR_STRC*);
  static void WiFiShopIsServiceTerminated(ScriptProcessor*, SCROPR_STRC*);
  static void WiFiShopIsSavedList(ScriptProcessor*, SCROPR_STRC*);
  static void WiFiMarriagePopIsReturn(ScriptProcessor*, SCROPR_STRC*);
  static void WiFiMarriageGetReturnMode(ScriptProcessor*, SCROPR_STRC*);
  static void WiFiMarriageSetMarried(ScriptProcessor*, SCROPR_STRC*);
  static void BossGuidelineCheck(ScriptProcessor*, SCROPR_STRC*);
  // An answer of yes or no is stored like any other value, for example 1.0 or 0.0, and the script
  // compares it. Whole numbers this small are exact as floats, so CmpEq can be used on them.
  static void IsShopData(ScriptProcessor*, SCROPR_STRC*);
  // The commands of this set that do nothing.
  static void OnlineNothing(ScriptProcessor*, SCROPR_STRC*);

  // Shop and map-change commands.
  static void GotoShop(ScriptProcessor*, SCROPR_STRC*);
  // Setting m_stop is what yields the frame. A command whose effect must come before the next
  // record runs has to set it, since Advance alone only moves the position.
  static void ChangeMap(ScriptProcessor*, SCROPR_STRC*);
  static void SetNavimapVisible(ScriptProcessor*, SCROPR_STRC*);
  static void ChangeMapDodoz(ScriptProcessor*, SCROPR_STRC*);
  static void SetReturnMap(ScriptProcessor*, SCROPR_STRC*);
  static void StartPlayerNameInput(ScriptProcessor*, SCROPR_STRC*);
  static void ReserveAutoSave(ScriptProcessor*, SCROPR_STRC*);
  static void InitNavimapPos(ScriptProcessor*, SCROPR_STRC*);
  static void StartQuestResult(ScriptProcessor*, SCROPR_STRC*);
  static void GotoTitle(ScriptProcessor*, SCROPR_STRC*);

  // Battle, endless battle and lost-gold commands.
  static void ChangeKatinuki(ScriptProcessor*, SCROPR_STRC*);
  static void SetKatinukiWinCount(ScriptProcessor*, SCROPR_STRC*);
  // StartBattle and StartEndlessBtl fit Handler and can stand in the table. StartBattleParam and
  // StartScriptedBattle take other arguments and can only be called from code.
  static void StartBattle(ScriptProcessor*, SCROPR_STRC*);
  static void GetKatinukiWinCount(ScriptProcessor*, SCROPR_STRC*);
  static void GetBattleFinMode(ScriptProcessor*, SCROPR_STRC*);
  static void GetTouchMonster(ScriptProcessor*, SCROPR_STRC*);
  static void GetKatinukiWinCountMax(ScriptProcessor*, SCROPR_STRC*);
  static void ClearTouchMonster(ScriptProcessor*, SCROPR_STRC*);
  static void GetBattleTurnCount(ScriptProcessor*, SCROPR_STRC*);
  static void KatinukiWinCountNewRecord(ScriptProcessor*, SCROPR_STRC*);
  static void SetBattleRule(ScriptProcessor*, SCROPR_STRC*);
  static void InitKatinukiData(ScriptProcessor*, SCROPR_STRC*);
  static void StartEndlessBtl(ScriptProcessor*, SCROPR_STRC*);
  static void SetLoseMoney(ScriptProcessor*, SCROPR_STRC*);
  // Fills the field's battle hand-over from a scripted battle's party and rule rows, or from
  // registers 1-9.
  static void StartBattleParam(ScriptProcessor*, int party);
  // Without a party number the values come from registers 1-9, so the script has to fill them
  // first. The registers are shared by all processes: let nothing yield between filling them and
  // this call. Forgetting the party argument picks this overload without an error.
  static void StartBattleParam(ScriptProcessor*);
  // A scripted battle against `party`: the hand-over filled from its rows, the field asked for
  // the battle, which is no random one.
  static void StartScriptedBattle(ScriptProcessor*, int party, bool stopBgm);

  // Gold, equipment and medal commands of the second range.
  static void SetGold(ScriptProcessor*, SCROPR_STRC*);
  // Field item commands.
  static void OpenItemMessage(ScriptProcessor*, SCROPR_STRC*);
  static void WaitOpenItemEnd(ScriptProcessor*, SCROPR_STRC*);
  static void OpenItem(ScriptProcessor*, SCROPR_STRC*);
  static void DemoSetItemPoint(ScriptProcessor*, SCROPR_STRC*);
  static void SetItemPlayerGet(ScriptProcessor*, SCROPR_STRC*);
  static void GetItemRandom(ScriptProcessor*, SCROPR_STRC*);
  static void SetItemState(ScriptProcessor*, SCROPR_STRC*);
  static void SetMenuDeleteEquip(ScriptProcessor*, SCROPR_STRC*);
  static void CheckEquip(ScriptProcessor*, SCROPR_STRC*);
  static void AddEquip(ScriptProcessor*, SCROPR_STRC*);
  static void GetGradeEquipExist(ScriptProcessor*, SCROPR_STRC*);
  static void CheckHaveGradeEquip(ScriptProcessor*, SCROPR_STRC*);
  static void CheckEquipMax(ScriptProcessor*, SCROPR_STRC*);
  static void AddSendMedalCount(ScriptProcessor*, SCROPR_STRC*);
  // Key, key world and post-game dungeon commands; giant monster and world state commands.
  static void ChangeStageKey(ScriptProcessor*, SCROPR_STRC*);
  static void ReturnFromStage(ScriptProcessor*, SCROPR_STRC*);
  static void ReturnFromKey(ScriptProcessor*, SCROPR_STRC*);
  static void SetScenarioKey(ScriptProcessor*, SCROPR_STRC*);
  static void GetScenarioKey(ScriptProcessor*, SCROPR_STRC*);
  static void IsSpecialKey(ScriptProcessor*, SCROPR_STRC*);
  static void GetEmptyKey(ScriptProcessor*, SCROPR_STRC*);
  static void AddCustomKey(ScriptProcessor*, SCROPR_STRC*);
  static void AddCustomKeyAreaID(ScriptProcessor*, SCROPR_STRC*);
  // A handler that does nothing still has to call Advance, as OprNop does. Because its row is not
  // null the dispatcher does not fall back on DeletedCommand, and the process would stay on the
  // record.
  static void KeyNamePicNop(ScriptProcessor*, SCROPR_STRC*);
  static void WaitKeyNamePicAnim(ScriptProcessor*, SCROPR_STRC*);
  static void ShowKeyDetailMessage(ScriptProcessor*, SCROPR_STRC*);
  static void GetWorldIdSelectKey(ScriptProcessor*, SCROPR_STRC*);
  static void IsQuestMode(ScriptProcessor*, SCROPR_STRC*);
  static void AddVivedudizKey(ScriptProcessor*, SCROPR_STRC*);
  static void IsTimeUp(ScriptProcessor*, SCROPR_STRC*);
  static void AddSpecialKey(ScriptProcessor*, SCROPR_STRC*);
  static void GetWorldId(ScriptProcessor*, SCROPR_STRC*);
  static void AddEndContentsKey(ScriptProcessor*, SCROPR_STRC*);
  static void IsEndContentsKey(ScriptProcessor*, SCROPR_STRC*);
  static void IsEndContentsFirstFloor(ScriptProcessor*, SCROPR_STRC*);
  static void IsEndContentsLastFloor(ScriptProcessor*, SCROPR_STRC*);
  static void ChangeMapEndContents(ScriptProcessor*, SCROPR_STRC*);
  static void IsEndContentsCheckPoint(ScriptProcessor*, SCROPR_STRC*);
  static void EndContentsStageNumber(ScriptProcessor*, SCROPR_STRC*);
  static void EndContentsAddStage(ScriptProcessor*, SCROPR_STRC*);
  static void EndContentsEntryBoss(ScriptProcessor*, SCROPR_STRC*);
  static void EndContentsEntryItem(ScriptProcessor*, SCROPR_STRC*);
  static void EndContentsSetMine(ScriptProcessor*, SCROPR_STRC*);
  static void EndContentsBattle(ScriptProcessor*, SCROPR_STRC*);
  static void SetDedazaduziAppear(ScriptProcessor*, SCROPR_STRC*);
  static void GetDedazaduziPoint(ScriptProcessor*, SCROPR_STRC*);
  static void SetDedazaduziPoint(ScriptProcessor*, SCROPR_STRC*);
  static void GetDedazaduziAppear(ScriptProcessor*, SCROPR_STRC*);
  static void SetDedazaduziArrival(ScriptProcessor*, SCROPR_STRC*);
  static void SetDedazaduziOasisEnter(ScriptProcessor*, SCROPR_STRC*);
  static void GetGigaSerpentAppear(ScriptProcessor*, SCROPR_STRC*);
  // Reading, changing and writing back a value takes a script several records. With a Wait between
  // them another process can write the same value, and the later write wins.
  static void SetGigaSerpentAppear(ScriptProcessor*, SCROPR_STRC*);
  static void GetGigaSerpentPoint(ScriptProcessor*, SCROPR_STRC*);
  static void SetGigaSerpentPoint(ScriptProcessor*, SCROPR_STRC*);
  static void StartGigaSerpentBridgeTime(ScriptProcessor*, SCROPR_STRC*);
  static void GetYukiyaMammothAppear(ScriptProcessor*, SCROPR_STRC*);
  static void SetYukiyaMammothAppear(ScriptProcessor*, SCROPR_STRC*);
  static void GetYukiyaMammothPoint(ScriptProcessor*, SCROPR_STRC*);
  static void SetYukiyaMammothPoint(ScriptProcessor*, SCROPR_STRC*);
  static void UpdateYukiyaMammothNavi(ScriptProcessor*, SCROPR_STRC*);
  static void GetTeraVisible(ScriptProcessor*, SCROPR_STRC*);
  static void SetTeraVisible(ScriptProcessor*, SCROPR_STRC*);
  static void TeraPlayerPositionCorrect(ScriptProcessor*, SCROPR_STRC*);
  static void SetDizavDecayLevel(ScriptProcessor*, SCROPR_STRC*);
  static void GetDizavDecayLevel(ScriptProcessor*, SCROPR_STRC*);
  static void StartMonsterInvisible(ScriptProcessor*, SCROPR_STRC*);
  static void EndMonsterInvisible(ScriptProcessor*, SCROPR_STRC*);
  // Online foreign master commands.
  static void GetOnlineForeignMasterBattleNum(ScriptProcessor*, SCROPR_STRC*);
  static void GetOnlineForeignMasterWinNum(ScriptProcessor*, SCROPR_STRC*);
  static void GetOnlineForeignMasterFamePoint(ScriptProcessor*, SCROPR_STRC*);
  static void GetOnlineForeignMasterFameRank(ScriptProcessor*, SCROPR_STRC*);
  static void GetOnlineForeignMasterMonsterkind(ScriptProcessor*, SCROPR_STRC*);
  static void GetOnlineForeignMasterJoinMonsterNo(ScriptProcessor*, SCROPR_STRC*);
  static void GetOnlineForeignMasterOfficialNpcCharId(ScriptProcessor*, SCROPR_STRC*);
  static void AddOnlineForeignMasterFamePoint(ScriptProcessor*, SCROPR_STRC*);
  static void IsVisitingOnlineForeignMaster(ScriptProcessor*, SCROPR_STRC*);
  static void IsVisitingOnlineForeignMasterOfficialNpc(ScriptProcessor*, SCROPR_STRC*);
  static void IsVisitingOnlineForeignMasterInvitation(ScriptProcessor*, SCROPR_STRC*);
  // The UTF-16 macro buffer has 512 units, so a text set at offset 0 keeps at most 511 before its
  // 0 unit. A character outside the 16-bit range takes two of them.
  static void SetMacroOnlineForeignMasterFreeComment(ScriptProcessor*, SCROPR_STRC*);
  static void SetMacroOnlineForeignMasterPlayerName(ScriptProcessor*, SCROPR_STRC*);
  static void IsUploadedOnlineForeignMasterProfile(ScriptProcessor*, SCROPR_STRC*);
  static void SetMacroOnlineForeignMasterFameRank(ScriptProcessor*, SCROPR_STRC*);
  static void GetOnlineForeignMasterNextFamePoint(ScriptProcessor*, SCROPR_STRC*);
  static void GetFirstContact(ScriptProcessor*, SCROPR_STRC*);
  static void IsGetOnlineForeignMasterKey(ScriptProcessor*, SCROPR_STRC*);
  static void JoinOnlineForeignMasterMonsterHoubi(ScriptProcessor*, SCROPR_STRC*);
  static void StartOnlineForeignMasterBattle(ScriptProcessor*, SCROPR_STRC*);
  static void ApplyOnlineForeignMasterBattleResult(ScriptProcessor*, SCROPR_STRC*);
  static void GetOnlineForeignMasterBattledPartyRank(ScriptProcessor*, SCROPR_STRC*);
  static void GetOnlineForeignMasterPartyPower(ScriptProcessor*, SCROPR_STRC*);
  static void JoinOnlineForeignMasterMonster(ScriptProcessor*, SCROPR_STRC*);
  static void SetMacroOnlineForeignMasterKeyName(ScriptProcessor*, SCROPR_STRC*);
  static void AddOnlineForeignMasterKey(ScriptProcessor*, SCROPR_STRC*);
  static void SetOnlineForeignMasterNpc(ScriptProcessor*, SCROPR_STRC*);
  static void StaffRoll(ScriptProcessor*, SCROPR_STRC*);
  static void DemoReadLyt(ScriptProcessor*, SCROPR_STRC*);
  static void ReadAnimLyt(ScriptProcessor*, SCROPR_STRC*);
  static void AnimLytStart(ScriptProcessor*, SCROPR_STRC*);
  // The dispatcher sets no limit to a wait. The condition tested here must come true in the end,
  // also when there is nothing to wait for, or the process stays on this record.
  static void WaitAnimLyt(ScriptProcessor*, SCROPR_STRC*);
  static void DemoDispLyt(ScriptProcessor*, SCROPR_STRC*);
  static void DemoClearLyt(ScriptProcessor*, SCROPR_STRC*);
  // One fade of the demo pictures: in (show) of the picture, or out of the shown one.
  static void DemoOneLyt(ScriptProcessor* p, SCROPR_STRC* rec, int frames, int picture, bool show);
  static void GetShopDataDownload(ScriptProcessor*, SCROPR_STRC*);
  static void DispPopUpLyt(ScriptProcessor*, SCROPR_STRC*);
  static void DispPopUpLytWin2(ScriptProcessor*, SCROPR_STRC*);
  static void DispPopUpLytWin3(ScriptProcessor*, SCROPR_STRC*);
  static void OpenFloatingWindow(ScriptProcessor*, SCROPR_STRC*);
  static void OpenFloatingWindowWithIcon(ScriptProcessor*, SCROPR_STRC*);
  static void CloseFloatingWindow(ScriptProcessor*, SCROPR_STRC*);
  static void OpenNoticeWindowNoShopItem(ScriptProcessor*, SCROPR_STRC*);
  static void SetMenuForceJoinMonster(ScriptProcessor*, SCROPR_STRC*);
  static void SetMenuForceJoinEggMonster(ScriptProcessor*, SCROPR_STRC*);

  // The automatic breeding area sits above this one and sets these at start-up; unset, the
  // commands answer 0 (no choice, no breeding).
  using ValueHook = int (*)();
  // A plain function pointer: it takes a static function or a lambda without captures. Anything
  // the hook needs to know it has to reach by itself, as it gets no arguments.
  static ValueHook m_auto_coupling_menu_choice;
  // Set separately from the hook above, so code that uses it must test it on its own: one being
  // set does not mean that the other is.
  static ValueHook m_auto_coupling_progress;

  // The position of a row is its opcode, so a row put into the middle renumbers the commands
  // behind it and existing scripts would call the wrong ones. To retire a command, leave its row
  // in place with a null function, and its records are stepped over.
  static const CmdInfo m_cmd_info_table[kNum];
  // One byte for the whole program, not one for each process, so a value set on behalf of one
  // script is seen by the others as well.
  static uint8_t m_menu_close;
  // The current hero's branch marker (E3 F5 or E3 F6).
  static const uint8_t* m_branch_marker;
};
