#pragma once

struct NetworkMarriageMeetingMonsters;

// The online marriage-meeting offers kept in the game record.
class MenuWifiMarriageMeetingUtil {
public:
  // False while the block's flag is set; otherwise whether an offer holds a monster.
  static bool IsMarriageEnable();
  static bool isExistDownloadData();
  // Offers of state 1, then (past story progress 5) those of state 2, fill the block from its
  // first slot; the rest is cleared.
  static void UpdateMarriageList(NetworkMarriageMeetingMonsters& offers);

  static int mReturnMode;
  static bool mIsFromField;
};
