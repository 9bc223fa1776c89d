/*
 * Fixes the byte layout of the records that make up WIFIDATA, and of a partner search record kept
 * apart from it. Small records build larger ones: a header and a monster team form a stored
 * opponent, three of those sit in a TodayInfo, and WIFIDATA holds two ranking entries with a
 * TodayInfo each. The static_asserts after a struct pin its size and offsets, so a field moved or
 * resized stops the build instead of shifting the data of existing saves. Gaps are spelled out as
 * reserved bytes, and reserved_N starts at byte N of its struct.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "GameData/DateInfo.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PlayerRecords.h"

// The online battle block of the save image and the records it is built from. A file
// format; received text (codes, team names) is not promised a NUL.

struct QenFriendCode {
  char code[20];  // all 20 bytes zero: not set
  // Byte arrays need no alignment, so nothing but this field makes the record 24 bytes long.
  // Without it the second code in WIFIDATA would start at byte 20 instead of 24, and the records
  // after it would move too.
  uint8_t reserved_20[4];
};
static_assert(sizeof(QenFriendCode) == 24, "QenFriendCode");
static_assert(offsetof(QenFriendCode, code) == 0, "QenFriendCode.code");
static_assert(offsetof(QenFriendCode, reserved_20) == 20, "QenFriendCode reserved 20");

// Counts and recent outcomes for one kind of battle; WIFIDATA holds three of these. WiFiDanStage
// works on anybody_dan_result, where it stops each count at 999 and shifts history left by one for
// each new outcome, so the 16 bits hold the latest 16 and the oldest falls off the top.
struct WIFI_BTL_TYPE {
  uint16_t win;
  uint16_t lose;
  uint16_t draw;
  uint16_t history;
};
static_assert(sizeof(WIFI_BTL_TYPE) == 8, "WIFI_BTL_TYPE");
static_assert(offsetof(WIFI_BTL_TYPE, win) == 0, "WIFI_BTL_TYPE.win");
static_assert(offsetof(WIFI_BTL_TYPE, lose) == 2, "WIFI_BTL_TYPE.lose");
static_assert(offsetof(WIFI_BTL_TYPE, draw) == 4, "WIFI_BTL_TYPE.draw");
static_assert(offsetof(WIFI_BTL_TYPE, history) == 6, "WIFI_BTL_TYPE.history");

// WiFiDanStage derives dan_stage from point through its threshold table, so code that changes
// point has to refresh dan_stage as well. One byte is enough, as the highest stage is 124.
struct WIFI_DAN_STAGE {
  uint32_t point;  // rank points
  uint8_t dan_stage;
  // Sits at byte 5: here the number in the name is not the offset, unlike the reserved fields.
  uint8_t padding_8;
  uint8_t reserved_6[2];

  // A plain member function takes no room in the record. A virtual one would add a hidden pointer,
  // and the size and offset checks below would fail.
  void process(Serialize::Processor& processor);
};
static_assert(sizeof(WIFI_DAN_STAGE) == 8, "WIFI_DAN_STAGE");
static_assert(offsetof(WIFI_DAN_STAGE, point) == 0, "WIFI_DAN_STAGE.point");
static_assert(offsetof(WIFI_DAN_STAGE, dan_stage) == 4, "WIFI_DAN_STAGE.dan_stage");
static_assert(offsetof(WIFI_DAN_STAGE, padding_8) == 5, "WIFI_DAN_STAGE.padding_8");
static_assert(offsetof(WIFI_DAN_STAGE, reserved_6) == 6, "WIFI_DAN_STAGE reserved 6");

struct WIFI_GP_ENTRY_STATUS {
  // The validity byte comes first, so the team name fills bytes 1 to 36. Three reserved bytes then
  // bring mCountry to byte 40, a multiple of four as a 32-bit field needs.
  struct DefUserData {
    int8_t mIsValid;
    uint8_t mTeamName[36];
    uint8_t reserved_37[3];
    int32_t mCountry;
    int32_t mHometown;
  };

  DefUserData mDefUserData;
  int8_t mIsGetMemberesPresent;
  int8_t mIsChangeLegacy_Action;
  // Brings the two flags after the 48-byte user data to a full four bytes. The size of 52 matters
  // to WIFIDATA, where the ranking entries follow directly: 80 + 52 = 132.
  uint8_t reserved_50[2];
};
static_assert(sizeof(WIFI_GP_ENTRY_STATUS::DefUserData) == 48, "DefUserData");
static_assert(offsetof(WIFI_GP_ENTRY_STATUS::DefUserData, mIsValid) == 0, "DefUserData.mIsValid");
static_assert(offsetof(WIFI_GP_ENTRY_STATUS::DefUserData, mTeamName) == 1, "DefUserData.mTeamName");
static_assert(offsetof(WIFI_GP_ENTRY_STATUS::DefUserData, reserved_37) == 37, "DefUserData reserved 37");
static_assert(offsetof(WIFI_GP_ENTRY_STATUS::DefUserData, mCountry) == 40, "DefUserData.mCountry");
static_assert(offsetof(WIFI_GP_ENTRY_STATUS::DefUserData, mHometown) == 44, "DefUserData.mHometown");
static_assert(sizeof(WIFI_GP_ENTRY_STATUS) == 52, "WIFI_GP_ENTRY_STATUS");
static_assert(offsetof(WIFI_GP_ENTRY_STATUS, mDefUserData) == 0, "WIFI_GP_ENTRY_STATUS.mDefUserData");
static_assert(offsetof(WIFI_GP_ENTRY_STATUS, mIsGetMemberesPresent) == 48, "WIFI_GP_ENTRY_STATUS.mIsGetMemberesPresent");
static_assert(offsetof(WIFI_GP_ENTRY_STATUS, mIsChangeLegacy_Action) == 49, "WIFI_GP_ENTRY_STATUS.mIsChangeLegacy_Action");
static_assert(offsetof(WIFI_GP_ENTRY_STATUS, reserved_50) == 50, "WIFI_GP_ENTRY_STATUS reserved 50");

// Holds a team name, country and hometown like DefUserData, but without the leading validity byte,
// so the shared fields lie at other offsets: mCountry is at 36 here and at 40 there. Copy between
// the two field by field, not as a block of memory.
struct GpMenuUserDataStruct {
  uint8_t mTeamName[36];
  int32_t mCountry;
  int32_t mHometown;
  MONSTER_INFO mMember[4];
  CUSTOMMONSTER_PARAM mCustomParam;
};
// 36 + 4 + 4 bytes, then four monsters of 360 bytes and 16 bytes of custom parameters: 44 + 1440 +
// 16 = 1500. A change in the size of MONSTER_INFO therefore shows up here as a build error.
static_assert(sizeof(GpMenuUserDataStruct) == 1500, "GpMenuUserDataStruct");
static_assert(offsetof(GpMenuUserDataStruct, mTeamName) == 0, "GpMenuUserDataStruct.mTeamName");
static_assert(offsetof(GpMenuUserDataStruct, mCountry) == 36, "GpMenuUserDataStruct.mCountry");
static_assert(offsetof(GpMenuUserDataStruct, mHometown) == 40, "GpMenuUserDataStruct.mHometown");
static_assert(offsetof(GpMenuUserDataStruct, mMember) == 44, "GpMenuUserDataStruct.mMember");
static_assert(offsetof(GpMenuUserDataStruct, mCustomParam) == 1484, "GpMenuUserDataStruct.mCustomParam");

// Laid out as DATE_INFO.
struct SynGameWiFiDateInfo {
  // The year takes two bytes and the month and day one each, which makes four bytes without a gap.
  uint16_t year;
  uint8_t month;
  uint8_t day;
};
static_assert(sizeof(SynGameWiFiDateInfo) == 4, "SynGameWiFiDateInfo");
static_assert(offsetof(SynGameWiFiDateInfo, year) == 0, "SynGameWiFiDateInfo.year");
static_assert(offsetof(SynGameWiFiDateInfo, month) == 2, "SynGameWiFiDateInfo.month");
static_assert(offsetof(SynGameWiFiDateInfo, day) == 3, "SynGameWiFiDateInfo.day");

// The opponent as it is kept inside a tournament entry. It differs from WIFI_OPPONENT_HEADER,
// which has no ID, area or place but carries a hometown id and figure data; custom_param is at
// byte 36 here and at byte 16 there, so one cannot be read through the other.
struct SynGameWiFiOpponentHeader {
  struct DATA {
    // Has to stay the first field: IsValid_WiFiStoredMonster reads the first 16 bytes of the whole
    // stored record and takes it as filled when one of them is not zero.
    uint8_t ID[16];
    uint32_t grade;
    uint32_t area;
    uint32_t place;
    uint32_t order;
    uint32_t point;
    CUSTOMMONSTER_PARAM custom_param;
    uint8_t team[36];  // team name
    // Four single bytes after the 36-byte name, from 88 to 91, so the date starts at 92 with no
    // reserved bytes needed.
    uint8_t beginner;
    uint8_t use_figure;
    uint8_t avatar_id;
    uint8_t cloth;
    SynGameWiFiDateInfo date;
  };

  DATA user_info;
};
static_assert(sizeof(SynGameWiFiOpponentHeader::DATA) == 96, "SynGameWiFiOpponentHeader::DATA");
static_assert(offsetof(SynGameWiFiOpponentHeader::DATA, ID) == 0, "DATA.ID");
static_assert(offsetof(SynGameWiFiOpponentHeader::DATA, grade) == 16, "DATA.grade");
static_assert(offsetof(SynGameWiFiOpponentHeader::DATA, area) == 20, "DATA.area");
static_assert(offsetof(SynGameWiFiOpponentHeader::DATA, place) == 24, "DATA.place");
static_assert(offsetof(SynGameWiFiOpponentHeader::DATA, order) == 28, "DATA.order");
static_assert(offsetof(SynGameWiFiOpponentHeader::DATA, point) == 32, "DATA.point");
static_assert(offsetof(SynGameWiFiOpponentHeader::DATA, custom_param) == 36, "DATA.custom_param");
static_assert(offsetof(SynGameWiFiOpponentHeader::DATA, team) == 52, "DATA.team");
static_assert(offsetof(SynGameWiFiOpponentHeader::DATA, beginner) == 88, "DATA.beginner");
static_assert(offsetof(SynGameWiFiOpponentHeader::DATA, use_figure) == 89, "DATA.use_figure");
static_assert(offsetof(SynGameWiFiOpponentHeader::DATA, avatar_id) == 90, "DATA.avatar_id");
static_assert(offsetof(SynGameWiFiOpponentHeader::DATA, cloth) == 91, "DATA.cloth");
static_assert(offsetof(SynGameWiFiOpponentHeader::DATA, date) == 92, "DATA.date");
static_assert(sizeof(SynGameWiFiOpponentHeader) == 96, "SynGameWiFiOpponentHeader");

// Four monsters of 360 bytes, 1440 in total. The array has a fixed length and no count beside it,
// so how many places are filled has to be told from the monsters themselves.
struct WiFiGPMonsterTeam {
  MONSTER_INFO monster[4];
};
static_assert(sizeof(WiFiGPMonsterTeam) == 1440, "WiFiGPMonsterTeam");

// Header and team lie back to back, 96 + 1440 = 1536. The header must come first, because the
// validity check looks for its ID at byte 0 of this record.
struct SynGameWiFiStoredMonster {
  SynGameWiFiOpponentHeader header;
  WiFiGPMonsterTeam monster_team;
};
static_assert(sizeof(SynGameWiFiStoredMonster) == 1536, "SynGameWiFiStoredMonster");
static_assert(offsetof(SynGameWiFiStoredMonster, header) == 0, "SynGameWiFiStoredMonster.header");
static_assert(offsetof(SynGameWiFiStoredMonster, monster_team) == 96, "SynGameWiFiStoredMonster.monster_team");

// One tournament entry of 6212 bytes: eight flag bytes, a date, three counters, the TodayInfo
// block, the away check and the previous score. WIFIDATA keeps two of them in a row, so a single
// byte added here would move the second entry and everything behind it.
struct WIFI_GP_RANKING_ENTRY_STATUS {
  struct TodayInfo {
    // One opponent with the result of the battle against it. The result follows the 1536 bytes of
    // the stored record, which gives a stride of 1540 in mMaster.
    struct Master {
      SynGameWiFiStoredMonster mStoredMonster;
      int32_t mBtlRet;  // battle result
    };

    int8_t mIsBattleEntry;
    int8_t mIsBattleEnd;
    // Two flags and these two bytes make four, so the 32-bit counters start at byte 4 and the
    // player's own team at byte 12.
    uint8_t reserved_2[2];
    int32_t mBattleWinNum;
    int32_t mBattleCount;
    GpMenuUserDataStruct mUserData;
    Master mMaster[3];
  };

  // The score that WiFiDatUtil adds up. Its total takes mWinPoint, mPowerPoint, mMonsterPoint,
  // mEvaluationPoint and mBonus: 100, 20, 30, 40 and 10 give 200, of which 10 is the bonus part.
  // The win and loss counts and the orders do not enter the sum.
  struct PrevScore {
    int8_t mIsUpdateNow;
    uint8_t reserved_1[3];
    // A 32-bit word here, while the other records use a single byte under the same name.
    // IsValid_WiFiGPScore compares the whole word with zero, so any value but zero counts as
    // valid.
    int32_t mIsValid;
    int32_t mGradeKind;
    int32_t mWorldOrder;
    int32_t mHometownOrder;
    int32_t mWinCount;
    int32_t mLoseCount;
    int32_t mWinPoint;
    int32_t mPowerPoint;
    int32_t mMonsterPoint;
    int32_t mEvaluationPoint;
    int32_t mBonus;
  };

  int8_t mIsContestOnceResultUploadEnd;
  int8_t mIsChangeLegacy_Register;
  int8_t mIsOnceRegisterEnd;
  int8_t IsFirstAggregateEnd;
  int8_t mIsGetReward;
  int8_t mIsGetContestPrizeOnly;
  int8_t mIsGet1DayPrize;
  // Eighth byte of the flag group; it puts the date at byte 8 and, after three 32-bit counters,
  // mTodayInfo at byte 24.
  uint8_t reserved_7;
  DATE_INFO mServerProcDate;
  uint32_t mContestTimes;
  uint32_t mContestCountTimes;
  uint32_t mContestCountTimesForMembers;
  TodayInfo mTodayInfo;
  // One flag for each of three places, the same number as mMaster has. The TodayInfo block ends at
  // 24 + 6132 = 6156, and three flags with one reserved byte bring the bonus score to 6160.
  int8_t mIsAwayCheckDifferenceExist[3];
  uint8_t reserved_6159;
  int32_t mAwayCheckBonusScore;
  PrevScore mPrevScore;
};
static_assert(sizeof(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo::Master) == 1540, "TodayInfo::Master");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo::Master, mStoredMonster) == 0, "Master.mStoredMonster");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo::Master, mBtlRet) == 1536, "Master.mBtlRet");
static_assert(sizeof(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo) == 6132, "TodayInfo");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo, mIsBattleEntry) == 0, "TodayInfo.mIsBattleEntry");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo, mIsBattleEnd) == 1, "TodayInfo.mIsBattleEnd");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo, reserved_2) == 2, "TodayInfo reserved 2");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo, mBattleWinNum) == 4, "TodayInfo.mBattleWinNum");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo, mBattleCount) == 8, "TodayInfo.mBattleCount");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo, mUserData) == 12, "TodayInfo.mUserData");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo, mMaster) == 1512, "TodayInfo.mMaster");
// Checking the second and third elements pins the stride as well as the start: 1512 + 1540 = 3052,
// and 3052 + 1540 = 4592.
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo, mMaster[1]) == 3052, "TodayInfo.mMaster[1]");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo, mMaster[2]) == 4592, "TodayInfo.mMaster[2]");
static_assert(sizeof(WIFI_GP_RANKING_ENTRY_STATUS::PrevScore) == 48, "PrevScore");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::PrevScore, mIsUpdateNow) == 0, "PrevScore.mIsUpdateNow");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::PrevScore, mIsValid) == 4, "PrevScore.mIsValid");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::PrevScore, mGradeKind) == 8, "PrevScore.mGradeKind");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::PrevScore, mWorldOrder) == 12, "PrevScore.mWorldOrder");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::PrevScore, mHometownOrder) == 16, "PrevScore.mHometownOrder");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::PrevScore, mWinCount) == 20, "PrevScore.mWinCount");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::PrevScore, mLoseCount) == 24, "PrevScore.mLoseCount");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::PrevScore, mWinPoint) == 28, "PrevScore.mWinPoint");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::PrevScore, mPowerPoint) == 32, "PrevScore.mPowerPoint");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::PrevScore, mMonsterPoint) == 36, "PrevScore.mMonsterPoint");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::PrevScore, mEvaluationPoint) == 40, "PrevScore.mEvaluationPoint");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS::PrevScore, mBonus) == 44, "PrevScore.mBonus");
static_assert(sizeof(WIFI_GP_RANKING_ENTRY_STATUS) == 6212, "WIFI_GP_RANKING_ENTRY_STATUS");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, mIsContestOnceResultUploadEnd) == 0, "mIsContestOnceResultUploadEnd");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, mIsChangeLegacy_Register) == 1, "mIsChangeLegacy_Register");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, mIsOnceRegisterEnd) == 2, "mIsOnceRegisterEnd");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, IsFirstAggregateEnd) == 3, "IsFirstAggregateEnd");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, mIsGetReward) == 4, "mIsGetReward");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, mIsGetContestPrizeOnly) == 5, "mIsGetContestPrizeOnly");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, mIsGet1DayPrize) == 6, "mIsGet1DayPrize");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, reserved_7) == 7, "WIFI_GP_RANKING_ENTRY_STATUS reserved 7");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, mServerProcDate) == 8, "mServerProcDate");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, mContestTimes) == 12, "mContestTimes");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, mContestCountTimes) == 16, "mContestCountTimes");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, mContestCountTimesForMembers) == 20, "mContestCountTimesForMembers");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, mTodayInfo) == 24, "mTodayInfo");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, mIsAwayCheckDifferenceExist) == 6156, "mIsAwayCheckDifferenceExist");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, reserved_6159) == 6159, "WIFI_GP_RANKING_ENTRY_STATUS reserved 6159");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, mAwayCheckBonusScore) == 6160, "mAwayCheckBonusScore");
static_assert(offsetof(WIFI_GP_RANKING_ENTRY_STATUS, mPrevScore) == 6164, "mPrevScore");

// Running record of one ranking. IsValid_WiFiGpRanking looks at mIsValid alone, so zero counters
// in a valid record are real values and not a sign of an empty one.
struct WIFI_GP_RANKING_RECORD {
  int8_t mIsValid;
  int8_t mDidGetRunnerUp;
  uint8_t reserved_2[2];
  int32_t mCurWinNum;
  int32_t mCurLoseNum;
  int32_t mCurTotalPoint;
  int32_t mBestWorldOrder;
  int32_t mCurEntryTimes;
};
static_assert(sizeof(WIFI_GP_RANKING_RECORD) == 24, "WIFI_GP_RANKING_RECORD");
static_assert(offsetof(WIFI_GP_RANKING_RECORD, mIsValid) == 0, "WIFI_GP_RANKING_RECORD.mIsValid");
static_assert(offsetof(WIFI_GP_RANKING_RECORD, mDidGetRunnerUp) == 1, "WIFI_GP_RANKING_RECORD.mDidGetRunnerUp");
static_assert(offsetof(WIFI_GP_RANKING_RECORD, reserved_2) == 2, "WIFI_GP_RANKING_RECORD reserved 2");
static_assert(offsetof(WIFI_GP_RANKING_RECORD, mCurWinNum) == 4, "WIFI_GP_RANKING_RECORD.mCurWinNum");
static_assert(offsetof(WIFI_GP_RANKING_RECORD, mCurLoseNum) == 8, "WIFI_GP_RANKING_RECORD.mCurLoseNum");
static_assert(offsetof(WIFI_GP_RANKING_RECORD, mCurTotalPoint) == 12, "WIFI_GP_RANKING_RECORD.mCurTotalPoint");
static_assert(offsetof(WIFI_GP_RANKING_RECORD, mBestWorldOrder) == 16, "WIFI_GP_RANKING_RECORD.mBestWorldOrder");
static_assert(offsetof(WIFI_GP_RANKING_RECORD, mCurEntryTimes) == 20, "WIFI_GP_RANKING_RECORD.mCurEntryTimes");

namespace Corvane {
namespace ChangeCode {

// An opaque figure record, seen as bytes or as words.
struct DummyFigStoreData {
  // Both views cover the same 96 bytes, 24 words of four. Writing one changes the other, and which
  // byte of a word comes first depends on the byte order of the machine, so code that mixes the
  // views is tied to it. The words also give the union an alignment of four.
  union {
    uint8_t data[96];
    uint32_t value32[24];
  };
};
static_assert(sizeof(DummyFigStoreData) == 96, "DummyFigStoreData");
static_assert(offsetof(DummyFigStoreData, data) == 0, "DummyFigStoreData.data");
static_assert(offsetof(DummyFigStoreData, value32) == 0, "DummyFigStoreData.value32");

}  // namespace ChangeCode
}  // namespace Corvane

// Header of a stored master party. The figure record is embedded and not pointed to, so its 96
// bytes take up room whether or not it is in use; is_figure_data after it is a separate flag.
struct WIFI_OPPONENT_HEADER {
  uint32_t grade;
  uint32_t hometownid;
  uint32_t order;
  uint32_t point;
  CUSTOMMONSTER_PARAM custom_param;
  uint8_t team[36];
  uint8_t beginner;
  uint8_t use_figure;
  uint8_t avatar_id;
  uint8_t cloth;
  DATE_INFO date;
  Corvane::ChangeCode::DummyFigStoreData figure_data;
  int8_t is_figure_data;
  // Fills the header up to 176 bytes, a multiple of four, so the monsters of a party follow with
  // no hidden gap.
  uint8_t reserved_173[3];
};
static_assert(sizeof(WIFI_OPPONENT_HEADER) == 176, "WIFI_OPPONENT_HEADER");
static_assert(offsetof(WIFI_OPPONENT_HEADER, grade) == 0, "WIFI_OPPONENT_HEADER.grade");
static_assert(offsetof(WIFI_OPPONENT_HEADER, hometownid) == 4, "WIFI_OPPONENT_HEADER.hometownid");
static_assert(offsetof(WIFI_OPPONENT_HEADER, order) == 8, "WIFI_OPPONENT_HEADER.order");
static_assert(offsetof(WIFI_OPPONENT_HEADER, point) == 12, "WIFI_OPPONENT_HEADER.point");
static_assert(offsetof(WIFI_OPPONENT_HEADER, custom_param) == 16, "WIFI_OPPONENT_HEADER.custom_param");
static_assert(offsetof(WIFI_OPPONENT_HEADER, team) == 32, "WIFI_OPPONENT_HEADER.team");
static_assert(offsetof(WIFI_OPPONENT_HEADER, beginner) == 68, "WIFI_OPPONENT_HEADER.beginner");
static_assert(offsetof(WIFI_OPPONENT_HEADER, use_figure) == 69, "WIFI_OPPONENT_HEADER.use_figure");
static_assert(offsetof(WIFI_OPPONENT_HEADER, avatar_id) == 70, "WIFI_OPPONENT_HEADER.avatar_id");
static_assert(offsetof(WIFI_OPPONENT_HEADER, cloth) == 71, "WIFI_OPPONENT_HEADER.cloth");
static_assert(offsetof(WIFI_OPPONENT_HEADER, date) == 72, "WIFI_OPPONENT_HEADER.date");
static_assert(offsetof(WIFI_OPPONENT_HEADER, figure_data) == 76, "WIFI_OPPONENT_HEADER.figure_data");
static_assert(offsetof(WIFI_OPPONENT_HEADER, is_figure_data) == 172, "WIFI_OPPONENT_HEADER.is_figure_data");
static_assert(offsetof(WIFI_OPPONENT_HEADER, reserved_173) == 173, "WIFI_OPPONENT_HEADER reserved 173");

// One stored master party; a monster with uid 0 is an empty place.
struct WIFI_MASTER_PARTY {
  // A header of 176 bytes and four monsters of 360 make 1616. Unlike SynGameWiFiStoredMonster it
  // has no ID to test, and places are judged one by one through the uid.
  WIFI_OPPONENT_HEADER header;
  MONSTER_INFO monster[4];
};
static_assert(sizeof(WIFI_MASTER_PARTY) == 1616, "WIFI_MASTER_PARTY");
static_assert(offsetof(WIFI_MASTER_PARTY, header) == 0, "WIFI_MASTER_PARTY.header");
static_assert(offsetof(WIFI_MASTER_PARTY, monster) == 176, "WIFI_MASTER_PARTY.monster");

// The whole online block, 20728 bytes. Order and array lengths are part of the format: a sixth
// master party, for example, would push offset_time and the fields after it back by 1616 bytes,
// and older saves would be read wrongly.
struct WIFIDATA {
  QenFriendCode qen_friendcode[2];
  WIFI_BTL_TYPE anybody_result;
  WIFI_BTL_TYPE friend_result;
  // Changed together with dan_stage_info by WiFiDanStage: the outcome goes here, the points and
  // stage go there, and undoing a reserved loss puts both back. The two results above are left
  // alone by that class.
  WIFI_BTL_TYPE anybody_dan_result;
  WIFI_DAN_STAGE dan_stage_info;
  WIFI_GP_ENTRY_STATUS gp_entry_status;
  WIFI_GP_RANKING_ENTRY_STATUS gp_ranking_entry_status[2];
  WIFI_GP_RANKING_RECORD gp_grade_ranking_record[2];
  WIFI_GP_RANKING_RECORD gp_limit_ranking_record;
  WIFI_MASTER_PARTY master_patry[5];
  // The parties end at 12628 + 5 * 1616 = 20708, which is not a multiple of eight. These four
  // bytes bring the 64-bit offset_time to 20712 and make the gap a named part of the format.
  uint8_t reserved_20708[4];
  int64_t offset_time;
  uint32_t largest_serial_id;
  DATE_INFO gp_update_date;
};
static_assert(sizeof(WIFIDATA) == 20728, "WIFIDATA");
static_assert(offsetof(WIFIDATA, qen_friendcode) == 0, "WIFIDATA.qen_friendcode");
static_assert(offsetof(WIFIDATA, anybody_result) == 48, "WIFIDATA.anybody_result");
static_assert(offsetof(WIFIDATA, friend_result) == 56, "WIFIDATA.friend_result");
static_assert(offsetof(WIFIDATA, anybody_dan_result) == 64, "WIFIDATA.anybody_dan_result");
static_assert(offsetof(WIFIDATA, dan_stage_info) == 72, "WIFIDATA.dan_stage_info");
static_assert(offsetof(WIFIDATA, gp_entry_status) == 80, "WIFIDATA.gp_entry_status");
static_assert(offsetof(WIFIDATA, gp_ranking_entry_status) == 132, "WIFIDATA.gp_ranking_entry_status");
static_assert(offsetof(WIFIDATA, gp_grade_ranking_record) == 12556, "WIFIDATA.gp_grade_ranking_record");
static_assert(offsetof(WIFIDATA, gp_limit_ranking_record) == 12604, "WIFIDATA.gp_limit_ranking_record");
static_assert(offsetof(WIFIDATA, master_patry) == 12628, "WIFIDATA.master_patry");
// The last element is checked too, so a change in the party stride cannot pass unnoticed: 12628 +
// 6464 = 19092, and one more party ends at 20708.
static_assert(offsetof(WIFIDATA, master_patry[4]) == 12628 + 4 * 1616, "WIFIDATA.master_patry[4]");
static_assert(offsetof(WIFIDATA, reserved_20708) == 20708, "WIFIDATA reserved 20708");
static_assert(offsetof(WIFIDATA, offset_time) == 20712, "WIFIDATA.offset_time");
static_assert(offsetof(WIFIDATA, largest_serial_id) == 20720, "WIFIDATA.largest_serial_id");
static_assert(offsetof(WIFIDATA, gp_update_date) == 20724, "WIFIDATA.gp_update_date");

// Online partner search data of an online battle; described by the save schema, not part of
// the image.
struct WIFI_MARRIAGE_DATA {
  // The two flags and two reserved bytes make one word and the boss ID a second, so the monsters
  // start at byte 8. Five of 360 bytes end at 1808, a multiple of eight, and the 64-bit offset
  // follows without a gap.
  int8_t mIsValid;
  int8_t mIsMarried;
  uint8_t reserved_2[2];
  uint32_t mGetBossID;
  MONSTER_INFO mMonster[5];
  int64_t mPrevTimeOffset;
  // Two time records of 20 bytes each close the struct: 1816 + 20 = 1836, and 1836 + 20 = 1856.
  // That total is again a multiple of eight, so no tail padding is added.
  DateTimeParameters mPrevTime;
  DateTimeParameters mPrevDataTime;
};
static_assert(sizeof(WIFI_MARRIAGE_DATA) == 1856, "WIFI_MARRIAGE_DATA");
static_assert(offsetof(WIFI_MARRIAGE_DATA, mIsValid) == 0, "WIFI_MARRIAGE_DATA.mIsValid");
static_assert(offsetof(WIFI_MARRIAGE_DATA, mIsMarried) == 1, "WIFI_MARRIAGE_DATA.mIsMarried");
static_assert(offsetof(WIFI_MARRIAGE_DATA, mGetBossID) == 4, "WIFI_MARRIAGE_DATA.mGetBossID");
static_assert(offsetof(WIFI_MARRIAGE_DATA, mMonster) == 8, "WIFI_MARRIAGE_DATA.mMonster");
static_assert(offsetof(WIFI_MARRIAGE_DATA, mPrevTimeOffset) == 1808, "WIFI_MARRIAGE_DATA.mPrevTimeOffset");
static_assert(offsetof(WIFI_MARRIAGE_DATA, mPrevTime) == 1816, "WIFI_MARRIAGE_DATA.mPrevTime");
static_assert(offsetof(WIFI_MARRIAGE_DATA, mPrevDataTime) == 1836, "WIFI_MARRIAGE_DATA.mPrevDataTime");
