/*
 * Loads the layout files of upper-screen pictures and frames and hands the frames their pane and
 * group name tables. The pictures load through their own Load methods, with a flag against loading
 * twice; the result picture waits until a caller names its type. The frames register their names
 * in the constructor and load their layout there too, except MenuBaseFrame005, which loads in
 * OnCreate. In the tables the position of a name is its index, so the order of the entries matters
 * as much as their spelling.
 */
#include "OldMenu/MenuFrame.h"

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "OldMenu/tirro/LayoutManager.h"

// --- pictures ---

bool MenuBaseBattleStart::OnCreate() {
  // A second create without an OnDestroy in between keeps the layout already asked for.
  if (m_loaded) return true;
  // Set before Load and whatever its result, so a failed load is not tried again until OnDestroy
  // has cleared the flag.
  m_loaded = true;
  Load();
  return true;
}

void MenuBaseBattleStart::Load() {
  if (tirro::LayoutBase* layout =
          LoadLayout(u"rom:/data/Layout/picture/battle_start.arc", "battle_start", true, false, false)) {
    layout->AddAnimation("battle_start_battle_st", true);
    // Holds the newly added animation still until PlayAnimation or StartAnim turns it on.
    layout->SetAnimFlg(false);
  }
}

bool MenuBaseBattleStart::OnDestroy() {
  // Lets the next OnCreate load the picture again.
  m_loaded = false;
  return MenuUpper::OnDestroy();
}

void MenuBaseBattleStart::setAnim(bool on) {
  // Without a layout the request is dropped, not remembered: switching the animation on before the
  // load has no later effect, as Load itself ends with the animation off.
  if (tirro::LayoutBase* layout = GetLayout()) layout->SetAnimFlg(on);
}

void MenuBaseBattleStart::StartAnim() {
  setAnim(true);
  // The sound does not depend on the picture: it plays even when no layout is loaded, and is left
  // out only when there is no sound player.
  if (::SoundPlayer* player = Main::SoundPlayer()) player->sePlay(kStartSe);
}

bool MenuGpLogo::OnCreate() {
  // The flag is tested and set here and not in Load, so a direct call of Load loads without regard
  // to it.
  if (!m_loaded) {
    m_loaded = true;
    Load();
  }
  return true;
}

void MenuGpLogo::Load() { LoadLayout(u"rom:/data/Layout/picture/gp_logo.arc", "gp_logo", true, false, false); }

bool MenuGpLogo::OnDestroy() {
  m_loaded = false;
  return MenuUpper::OnDestroy();
}

// Loads no picture, since which one is needed is known only when Load receives the result type.
bool MenuGpResult::OnCreate() {
  m_created = true;
  return true;
}

void MenuGpResult::Load(ResultType type) {
  // ResultType indexes both tables, so entry n of the paths and entry n of the names must belong
  // together: RESULT_TYPE_1 takes gp_result_02.arc and the name gp_result_02.
  static const char16_t* const kPaths[] = {u"rom:/data/Layout/picture/gp_result_01.arc",
                                           u"rom:/data/Layout/picture/gp_result_02.arc",
                                           u"rom:/data/Layout/picture/gp_result_03.arc"};
  static const char* const kNames[] = {"gp_result_01", "gp_result_02", "gp_result_03"};
  // The range is checked before type serves as an index. The first type in range wins: after
  // Load(RESULT_TYPE_0) has asked for gp_result_01, a following Load(RESULT_TYPE_2) returns here.
  if (m_loaded || type < RESULT_TYPE_0 || type > RESULT_TYPE_2) return;
  LoadLayout(kPaths[type], kNames[type], true, false, false);
  m_loaded = true;
}

bool MenuGpResult::OnDestroy() {
  m_created = false;
  return MenuUpper::OnDestroy();
}

// --- frames ---

const char16_t MenuBaseFrame005::LYT_PATH[] = u"rom:/data/Layout/menu/frame_005.arc";
const char MenuBaseFrame005::LYT_NAME[] = "frame_005";
// This table has no RootPane, so index 0 is already a button. The two button panes stand in it
// twice, at 0 and 1 and again at 19 and 20, and kPaneNum counts both pairs. A name added to a
// table needs its kPaneNum raised too, as a list longer than the declared size does not compile.
const char* const MenuBaseFrame005::PANE_NAME_TBL[] = {
    "up_L_button", "up_R_button", "Null_slide", "Null_no_slide", "tb_00", "Null_monster_00",
    "Null_monster_01", "Null_monster_02", "Null_monster_03", "tb_menu_name", "st_tab_or_110", "st_tab_or_02",
    "Nl_pg_ic", "Nl_pt_rnk", "tb_prank_00", "tb_prank_01", "professional", "Nl_ttl_bar_up", "Nl_ttl_bar_low",
    "up_L_button", "up_R_button",
};

const char16_t MenuBaseFrame006::LYT_PATH[] = u"rom:/data/Layout/menu/frame_006.arc";
const char MenuBaseFrame006::LYT_NAME[] = "frame_006";
// RootPane comes first here, which puts the L and R buttons at 1 and 2 instead of 0 and 1 as in
// MenuBaseFrame005. The arrows run the other way round, r_yazirusi at 13 before l_yazirusi at 14.
// There is no tb_01: tb_00 is at 4, tb_02 at 7 and tb_03 at 8.
const char* const MenuBaseFrame006::PANE_NAME_TBL[] = {
    "RootPane", "up_L_button", "up_R_button", "win_whiteline_0", "tb_00", "wnd_name", "tb_menu_name", "tb_02",
    "tb_03", "Null_monster_00", "Null_monster_01", "Null_monster_02", "Null_monster_03", "r_yazirusi",
    "l_yazirusi", "Nl_pg_ic", "professional", "st_tab_or_110", "st_tab_or_02",
};

const char16_t MenuBaseFrame012::LYT_PATH[] = u"rom:/data/Layout/menu/frame_012.arc";
const char MenuBaseFrame012::LYT_NAME[] = "frame_012";
// Runs of equal panes can be reached by offset: blue icon base n is at 2 + n, red at 10 + n,
// monster n at 18 + n and text n at 34 + n. Null_monster_05, for example, is at 23. A name
// inserted before a run shifts it and the runs after it.
const char* const MenuBaseFrame012::PANE_NAME_TBL[] = {
    "RootPane", "win_whiteline_00", "iconbase_blue_00", "iconbase_blue_01", "iconbase_blue_02",
    "iconbase_blue_03", "iconbase_blue_04", "iconbase_blue_05", "iconbase_blue_06", "iconbase_blue_07",
    "iconbase_red_00", "iconbase_red_01", "iconbase_red_02", "iconbase_red_03", "iconbase_red_04",
    "iconbase_red_05", "iconbase_red_06", "iconbase_red_07", "Null_monster_00", "Null_monster_01",
    "Null_monster_02", "Null_monster_03", "Null_monster_04", "Null_monster_05", "Null_monster_06",
    "Null_monster_07", "Null_monster_08", "Null_monster_09", "Null_monster_10", "Null_monster_11",
    "Null_monster_12", "Null_monster_13", "Null_monster_14", "Null_monster_15", "tb_00", "tb_01", "tb_02",
    "tb_03",
};

const char16_t MenuBaseFrame013::LYT_PATH[] = u"rom:/data/Layout/menu/frame_013.arc";
const char MenuBaseFrame013::LYT_NAME[] = "frame_013";
// The three list rows take one entry in each run of three: row n has its flag at 13 + n, count at
// 19 + n, rank at 22 + n, team at 25 + n and result at 28 + n. The home names stand apart from
// them at the very end, at 53 + n, after the single tb_01.
const char* const MenuBaseFrame013::PANE_NAME_TBL[] = {
    "RootPane", "up_bg_00", "win_whiteline_00", "win_whiteline_01", "rankwhiteline_00", "rankwhiteline_01",
    "rankwhiteline_02", "rankwhiteline_03", "rankwhiteline_04", "rankwhiteline_05", "rankwhiteline_06",
    "rankwhiteline_07", "rankwhiteline_08", "flag_00", "flag_01", "flag_02", "tb_listtitle_00",
    "tb_listtitle_01", "tb_listtitle_02", "tb_count_00", "tb_count_01", "tb_count_02", "tb_rank_00",
    "tb_rank_01", "tb_rank_02", "tb_team_00", "tb_team_01", "tb_team_02", "tb_result_00", "tb_result_01",
    "tb_result_02", "tb_bottom00", "tb_bottom01", "tb_bottom02", "tb_bottom03", "tb_colon_00", "tb_colon_01",
    "tb_colon_02", "tb_colon_03", "tb_colon_04", "tb_colon_05", "tb_point_00", "tb_point_01", "tb_point_02",
    "tb_point_03", "tb_total_00", "tb_total_01", "tb_bonus_00", "tb_bonus_01", "ic_beginner_00",
    "ic_beginner_01", "ic_beginner_02", "tb_01", "tb_home_00", "tb_home_01", "tb_home_02",
};

const char16_t MenuBaseFrame014::LYT_PATH[] = u"rom:/data/Layout/menu/frame_014.arc";
const char MenuBaseFrame014::LYT_NAME[] = "frame_014";
// Points fill 7 to 24 and monsters 25 to 42, so the two panes with the same number are 18 apart:
// tb_point_05 is at 12 and tb_mons_05 at 30. The strings are not checked by the compiler, so
// irregular spellings such as 2dot_whitelin_00 must not be tidied here alone.
const char* const MenuBaseFrame014::PANE_NAME_TBL[] = {
    "RootPane", "win_whiteline_00", "tb_00", "tb_01", "tb_03", "2dot_whitelin_00", "Null_00", "tb_point_00",
    "tb_point_01", "tb_point_02", "tb_point_03", "tb_point_04", "tb_point_05", "tb_point_06", "tb_point_07",
    "tb_point_08", "tb_point_09", "tb_point_10", "tb_point_11", "tb_point_12", "tb_point_13", "tb_point_14",
    "tb_point_15", "tb_point_16", "tb_point_17", "tb_mons_00", "tb_mons_01", "tb_mons_02", "tb_mons_03",
    "tb_mons_04", "tb_mons_05", "tb_mons_06", "tb_mons_07", "tb_mons_08", "tb_mons_09", "tb_mons_10",
    "tb_mons_11", "tb_mons_12", "tb_mons_13", "tb_mons_14", "tb_mons_15", "tb_mons_16", "tb_mons_17",
    "tb_menu_name",
};
const char* const MenuBaseFrame014::GROUP_NAME_TBL[] = {
    "Group_00", "Group_monster",
};

const char16_t MenuBaseFrame015::LYT_PATH[] = u"rom:/data/Layout/menu/frame_015.arc";
const char MenuBaseFrame015::LYT_NAME[] = "frame_015";
// The four monster panes start at 13, after the menu name, not at 9 as in MenuBaseFrame006.
const char* const MenuBaseFrame015::PANE_NAME_TBL[] = {
    "RootPane", "up_bg_00", "win_whiteline_00", "win_whiteline_01", "flag_00", "tb_team_00", "tb_team_01",
    "tb_team_02", "tb_prank_00", "tb_prank_01", "tb_colon_00", "tb_colon_01", "tb_menu_name",
    "Null_monster_00", "Null_monster_01", "Null_monster_02", "Null_monster_03", "professional",
};

const char16_t MenuBaseFrame016::LYT_PATH[] = u"rom:/data/Layout/menu/frame_016.arc";
const char MenuBaseFrame016::LYT_NAME[] = "frame_016";
const char* const MenuBaseFrame016::PANE_NAME_TBL[] = {
    "RootPane", "win_whiteline_00", "tb_00", "tb_01",
};

const char16_t MenuBaseFrame018::LYT_PATH[] = u"rom:/data/Layout/menu/frame_018.arc";
const char MenuBaseFrame018::LYT_NAME[] = "frame_018";
// Row n has its subject at 7 + n, content at 18 + n and colon at 30 + n. There are 11 subjects and
// colons but 12 contents, so tb_content_11, at 29, has no partner, and the step from content to
// colon is 12 and not 11.
const char* const MenuBaseFrame018::PANE_NAME_TBL[] = {
    "RootPane", "up_bg_00", "win_whiteline_00", "line_00", "line_01", "line_02", "flag_00", "tb_subject_00",
    "tb_subject_01", "tb_subject_02", "tb_subject_03", "tb_subject_04", "tb_subject_05", "tb_subject_06",
    "tb_subject_07", "tb_subject_08", "tb_subject_09", "tb_subject_10", "tb_content_00", "tb_content_01",
    "tb_content_02", "tb_content_03", "tb_content_04", "tb_content_05", "tb_content_06", "tb_content_07",
    "tb_content_08", "tb_content_09", "tb_content_10", "tb_content_11", "tb_colon_00", "tb_colon_01",
    "tb_colon_02", "tb_colon_03", "tb_colon_04", "tb_colon_05", "tb_colon_06", "tb_colon_07", "tb_colon_08",
    "tb_colon_09", "tb_colon_10", "ic_beginner_00", "tb_listtitle_00",
};

const char16_t MenuBaseFrame019::LYT_PATH[] = u"rom:/data/Layout/menu/frame_019.arc";
const char MenuBaseFrame019::LYT_NAME[] = "frame_019";
const char* const MenuBaseFrame019::PANE_NAME_TBL[] = {
    "RootPane", "up_bg_00", "tb_00", "tb_01", "class_ranking_00", "limited_ranki_00",
};
const char* const MenuBaseFrame019::GROUP_NAME_TBL[] = {
    "Group_00",
};

const char16_t MenuBaseFrame020::LYT_PATH[] = u"rom:/data/Layout/menu/frame_020.arc";
const char MenuBaseFrame020::LYT_NAME[] = "frame_020";
// Seven runs of ten follow RootPane: flag, arrow, rank, home, team, point and number. A pane of
// row n in run k, both counted from 0, is at 1 + 10 * k + n, so row 3 has its flag at 4, its rank
// at 24 and its number at 64. The loose text panes come after the runs, from 71 on, and leave this
// sum undisturbed.
const char* const MenuBaseFrame020::PANE_NAME_TBL[] = {
    "RootPane", "flag_00", "flag_01", "flag_02", "flag_03", "flag_04", "flag_05", "flag_06", "flag_07",
    "flag_08", "flag_09", "Nl_arrow_00", "Nl_arrow_01", "Nl_arrow_02", "Nl_arrow_03", "Nl_arrow_04",
    "Nl_arrow_05", "Nl_arrow_06", "Nl_arrow_07", "Nl_arrow_08", "Nl_arrow_09", "tb_rank_00", "tb_rank_01",
    "tb_rank_02", "tb_rank_03", "tb_rank_04", "tb_rank_05", "tb_rank_06", "tb_rank_07", "tb_rank_08",
    "tb_rank_09", "tb_home_00", "tb_home_01", "tb_home_02", "tb_home_03", "tb_home_04", "tb_home_05",
    "tb_home_06", "tb_home_07", "tb_home_08", "tb_home_09", "tb_team_00", "tb_team_01", "tb_team_02",
    "tb_team_03", "tb_team_04", "tb_team_05", "tb_team_06", "tb_team_07", "tb_team_08", "tb_team_09",
    "tb_point_00", "tb_point_01", "tb_point_02", "tb_point_03", "tb_point_04", "tb_point_05", "tb_point_06",
    "tb_point_07", "tb_point_08", "tb_point_09", "tb_number_00", "tb_number_01", "tb_number_02",
    "tb_number_03", "tb_number_04", "tb_number_05", "tb_number_06", "tb_number_07", "tb_number_08",
    "tb_number_09", "tb_01", "tb_listtitle_00", "tb_listtitle_01", "tb_listtitle_02", "tb_listtitle_03",
};

const char16_t MenuBaseFrame026::LYT_PATH[] = u"rom:/data/Layout/menu/frame_026.arc";
const char MenuBaseFrame026::LYT_NAME[] = "frame_026";
// Subjects, contents and colons are runs of eight from 7, 15 and 23, so the panes of a row are 8
// apart: row 2 uses 9, 17 and 25. The last pane is professional_00, where other frames have
// professional without a number.
const char* const MenuBaseFrame026::PANE_NAME_TBL[] = {
    "RootPane", "win_whiteline_00", "win_whiteline_01", "tb_01", "line_01", "flag_00", "tb_title_00",
    "tb_subject_00", "tb_subject_01", "tb_subject_02", "tb_subject_03", "tb_subject_04", "tb_subject_05",
    "tb_subject_06", "tb_subject_07", "tb_content_00", "tb_content_01", "tb_content_02", "tb_content_03",
    "tb_content_04", "tb_content_05", "tb_content_06", "tb_content_07", "tb_colon_00", "tb_colon_01",
    "tb_colon_02", "tb_colon_03", "tb_colon_04", "tb_colon_05", "tb_colon_06", "tb_colon_07",
    "ic_beginner_00", "professional_00",
};

const char16_t MenuBaseFrame027::LYT_PATH[] = u"rom:/data/Layout/menu/frame_027.arc";
const char MenuBaseFrame027::LYT_NAME[] = "frame_027";
// Close to the table of MenuBaseFrame013 but not interchangeable with it. List titles, counts and
// ranks have the same indexes in both, from 16, 19 and 22, but here the home names follow the
// ranks at 25, which moves the teams to 28 and the results to 31. The flags start at 12, one
// earlier, as there is one rankwhiteline less.
const char* const MenuBaseFrame027::PANE_NAME_TBL[] = {
    "RootPane", "up_bg_00", "win_whiteline_00", "win_whiteline_01", "rankwhiteline_00", "rankwhiteline_01",
    "rankwhiteline_02", "rankwhiteline_03", "rankwhiteline_04", "rankwhiteline_05", "rankwhiteline_06",
    "rankwhiteline_07", "flag_00", "flag_01", "flag_02", "tb_title_00", "tb_listtitle_00", "tb_listtitle_01",
    "tb_listtitle_02", "tb_count_00", "tb_count_01", "tb_count_02", "tb_rank_00", "tb_rank_01", "tb_rank_02",
    "tb_home_00", "tb_home_01", "tb_home_02", "tb_team_00", "tb_team_01", "tb_team_02", "tb_result_00",
    "tb_result_01", "tb_result_02", "ic_beginner_00", "ic_beginner_01", "ic_beginner_02", "tb_menu_name",
};

const char16_t MenuBaseFrame029::LYT_PATH[] = u"rom:/data/Layout/menu/frame_029.arc";
const char MenuBaseFrame029::LYT_NAME[] = "frame_029";
// Seven subjects from 2 and seven contents from 9, but only six colons from 16. The last row has
// none: 16 + 6 would give 22, which is tb_menu_name.
const char* const MenuBaseFrame029::PANE_NAME_TBL[] = {
    "RootPane", "up_bg_00", "tb_subject_00", "tb_subject_01", "tb_subject_02", "tb_subject_03",
    "tb_subject_04", "tb_subject_05", "tb_subject_06", "tb_content_00", "tb_content_01", "tb_content_02",
    "tb_content_03", "tb_content_04", "tb_content_05", "tb_content_06", "tb_colon_00", "tb_colon_01",
    "tb_colon_02", "tb_colon_03", "tb_colon_04", "tb_colon_05", "tb_menu_name",
};
const char* const MenuBaseFrame029::GROUP_NAME_TBL[] = {
    "Group_00",
};

const char16_t MenuBaseFrame036::LYT_PATH[] = u"rom:/data/Layout/menu/frame_036.arc";
const char MenuBaseFrame036::LYT_NAME[] = "frame_036";
// The lin panes are numbered from 01, so lin_00_01 is at 2. The panes of the two title bars keep
// the same order, six apart: those ending in _06 are at 18 to 21 and those ending in _00 at 24 to
// 27.
const char* const MenuBaseFrame036::PANE_NAME_TBL[] = {
    "RootPane", "win_whiteline_00", "lin_00_01", "lin_00_02", "lin_00_03", "tb_subject_00", "tb_subject_01",
    "tb_content_00", "tb_content_01", "tb_content_02", "tb_content_03", "tb_content_04", "tb_content_05",
    "tb_content_06", "tb_content_07", "win_whiteline_01", "tb_title_00", "Nl_ttl_bar_lo_04", "line_low_06",
    "line_up_06", "ttl_bar_l_06", "ttl_bar_r_06", "Nl_pg_ic", "Nl_ttl_bar_up", "line_low_00", "line_up_00",
    "ttl_bar_l_00", "ttl_bar_r_00", "wnd_cent_00", "tb_gp_num_00", "tb_menu_name",
};
const char* const MenuBaseFrame036::GROUP_NAME_TBL[] = {
    "Group_00",
};

const char16_t MenuBaseFrame037::LYT_PATH[] = u"rom:/data/Layout/menu/frame_037.arc";
const char MenuBaseFrame037::LYT_NAME[] = "frame_037";
// The four rows have line, name, colon, point and text at 2, 6, 10, 14 and 18 plus the row.
// null_ic at 22 breaks the step of four, so the ic_no1 icons start at 23.
const char* const MenuBaseFrame037::PANE_NAME_TBL[] = {
    "RootPane", "win_whiteline_00", "lin_00_00", "lin_00_01", "lin_00_02", "lin_00_03", "tb_name_00",
    "tb_name_01", "tb_name_02", "tb_name_03", "tb_colon_00", "tb_colon_01", "tb_colon_02", "tb_colon_03",
    "tb_point_00", "tb_point_01", "tb_point_02", "tb_point_03", "tb_text_00", "tb_text_01", "tb_text_02",
    "tb_text_03", "null_ic", "ic_no1_00", "ic_no1_01", "ic_no1_02", "ic_no1_03", "BTN_menu", "BTN_menu_tb_00",
};
const char* const MenuBaseFrame037::GROUP_NAME_TBL[] = {
    "Group_00",
};

const char16_t MenuBaseFrame058::LYT_PATH[] = u"rom:/data/Layout/menu/frame_058.arc";
const char MenuBaseFrame058::LYT_NAME[] = "frame_058";
// Has no RootPane; index 0 is Window0.
const char* const MenuBaseFrame058::PANE_NAME_TBL[] = {
    "Window0", "wnd_00", "G01_tb_00", "wnd_ttl", "tb_name_00",
};

const char16_t MenuBaseFrame064::LYT_PATH[] = u"rom:/data/Layout/menu/frame_064.arc";
const char MenuBaseFrame064::LYT_NAME[] = "frame_064";
const char* const MenuBaseFrame064::PANE_NAME_TBL[] = {
    "RootPane", "G00_tb_00", "G01_tb_00",
};

// Only registers the names; the layout is loaded in OnCreate, so that a failed load can be
// reported there.
MenuBaseFrame005::MenuBaseFrame005(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
}

// The layout is requested during construction and the returned pointer is not looked at, so a
// failed load does not show here. The names are registered before the load, an order the other
// loading constructors below keep too.
MenuBaseFrame006::MenuBaseFrame006(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

MenuBaseFrame012::MenuBaseFrame012(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

MenuBaseFrame013::MenuBaseFrame013(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

// This layout also has named groups, which are registered like the panes, with their own table and
// count.
MenuBaseFrame014::MenuBaseFrame014(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  SetGroupName(GROUP_NAME_TBL, kGroupNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

MenuBaseFrame015::MenuBaseFrame015(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

MenuBaseFrame016::MenuBaseFrame016(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

MenuBaseFrame018::MenuBaseFrame018(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

MenuBaseFrame019::MenuBaseFrame019(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  SetGroupName(GROUP_NAME_TBL, kGroupNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

MenuBaseFrame020::MenuBaseFrame020(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

MenuBaseFrame026::MenuBaseFrame026(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

MenuBaseFrame027::MenuBaseFrame027(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

MenuBaseFrame029::MenuBaseFrame029(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  SetGroupName(GROUP_NAME_TBL, kGroupNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

MenuBaseFrame036::MenuBaseFrame036(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  SetGroupName(GROUP_NAME_TBL, kGroupNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

MenuBaseFrame037::MenuBaseFrame037(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  SetGroupName(GROUP_NAME_TBL, kGroupNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

MenuBaseFrame058::MenuBaseFrame058(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

MenuBaseFrame064::MenuBaseFrame064(eMENU_ID_U id) : MenuUpper(id) {
  SetPaneName(PANE_NAME_TBL, kPaneNum);
  LoadLayout(LYT_PATH, LYT_NAME, true, false, false);
}

// False when the layout could not be loaded. The other frames do not override OnCreate.
bool MenuBaseFrame005::OnCreate() { return LoadLayout(LYT_PATH, LYT_NAME, true, false, false) != nullptr; }
