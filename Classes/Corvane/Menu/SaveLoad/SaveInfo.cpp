/*
 * Turns a save into display text and puts it on a panel. Both sources, a full save image and the
 * shorter header data of the stored file, are first reduced to a SaveSummary, so show() is the one
 * place that writes to the nodes. SaveInfoImpl picks the local or cloud window when its scene is
 * initialized and gives each of the four slots a MonsterInfo panel. A summary shown later reuses
 * those panels and slots.
 */
#include "Corvane/Menu/SaveLoad/SaveInfo.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "App/StaticInstance.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGamePlayer.h"
#include "Script/MsgText.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMapDefs.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace SaveLoad {

namespace {

constexpr const char* kSlotNames[4] = {"node_monster_status01", "node_monster_status02", "node_monster_status03",
                                       "node_monster_status04"};

// A text field of a save holds its end code only by convention: read it as its bytes with the
// end code behind them, cut at the last whole character.
template <std::size_t N>
std::string fieldText(const uint8_t (&field)[N]) {
  // Two bytes longer than the field, so the end code fits behind a name that fills it: a 12-byte
  // field gets its end code at bytes 12 and 13. Without it the copy could read past the field.
  unsigned char source[N + 2] = {};
  std::memcpy(source, field, N);
  source[N] = 0xE3;
  source[N + 1] = 0x1B;
  unsigned char text[N + 2] = {};
  MsgCpyCut(text, sizeof text, source);
  return Ui::Utils::mesToUtf8(text);
}

// The area of a saved map, or nothing for a map the field does not know.
std::string locationOf(int16_t map) {
  const int area = FieldMapDefs::GetAreaName(FieldMap::GetMapKey(map));
  // Area 0 is a valid area; a negative number alone means unknown and gives an empty text.
  return area >= 0 ? Ui::Utils::message(12, 7, static_cast<unsigned short>(area)) : std::string();
}

void setLabel(tovix2d::Node* parent, const char* child, const std::string& text) {
  if (parent == nullptr) return;
  if (auto* label = Tovix2dEx::findChild<tovix2d::Label>(*parent, child)) label->setString(text);
}

}  // namespace

SaveSummary SaveSummary::fromImage(const SAVEDATA& image) {
  SaveSummary s;
  const PLAYER_INFO& player = image.game_data.player;
  s.playerName = fieldText(player.name);
  // Slots keep their place, gaps included: party uids 5, 0, 9, 0 show slots 0 and 2 and give a
  // count of 2.
  for (int slot = 0; slot < 4; ++slot) {
    const uint32_t uid = player.party[slot];
    if (uid == 0) continue;
    s.shown[static_cast<std::size_t>(slot)] = true;
    ++s.count;
    // The first monster with the uid is taken. If none matches, the slot still counts as shown and
    // keeps its initial, empty entry.
    for (const MONSTER_INFO& m : image.monster) {
      if (m.uid == uid) {
        s.monsters[static_cast<std::size_t>(slot)] = m;
        break;
      }
    }
  }
  s.mapId = image.game_data.fld_info.mapId;
  s.location = locationOf(s.mapId);
  s.playTime = SaveInfo::formatPlayTime(image.game_data.system.play_time);
  s.uploadTime = image.extra_data.cloud_upload_time;
  return s;
}

SaveSummary SaveSummary::fromPlayerData(const PlayerData& data) {
  SaveSummary s;
  s.playerName = fieldText(data.player_name);
  // Capped at the four slots of the panel: a party_num of 6 gives 4. Unlike fromImage(), the
  // entries are packed from slot 0 without gaps, and uploadTime is left at its initial value.
  s.count = data.party_num < 4 ? data.party_num : 4;
  for (int i = 0; i < s.count; ++i) {
    MONSTER_INFO& m = s.monsters[static_cast<std::size_t>(i)];
    // Raw field bytes are copied, end code or not; fieldText() makes them readable in
    // setMonsterInfo(). The source entry must be at least as long as m.name.
    std::memcpy(m.name, data.monster_name[i], sizeof m.name);
    m.kind = data.monster_kind[i];
    m.prm.level = data.monster_level[i];
    s.shown[static_cast<std::size_t>(i)] = true;
  }
  s.mapId = static_cast<int16_t>(data.map_id);
  s.location = locationOf(s.mapId);
  s.playTime = SaveInfo::formatPlayTime(data.play_time);
  return s;
}

std::string SaveInfo::getStringFormatUploadTime(const CloudUploadTime& t) {
  // Widened: a cloud copy's fields are any 32-bit values, and the year and month are offset.
  char text[96];
  // Six numbers of at most 11 characters and five separators need 71 bytes plus the terminator, so
  // even extreme 32-bit values fit the buffer.
  std::snprintf(text, sizeof text, "%04lld/%02lld/%02d %02d:%02d:%02d", static_cast<long long>(t.year) + 1900,
                static_cast<long long>(t.month) + 1, t.day, t.hour, t.minutes, t.seconds);
  return text;
}

std::string SaveInfo::formatPlayTime(uint32_t seconds) {
  unsigned short h = 0, m = 0, s = 0;
  SynGame_GetDivisionTime(seconds, &h, &m, &s);
  char text[64];
  // Hours are not padded, minutes and seconds are: 1, 2 and 3 give "1：02：03". The colons are
  // full-width and take several bytes each, which the buffer has room for.
  std::snprintf(text, sizeof text, "%d：%02d：%02d", h, m, s);
  return text;
}

namespace {

class MonsterInfoImpl final : public MonsterInfo {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/save/kz_win_monster_status.ccreator"; }
  tovix2d::Node* getInsertNode() override { return this; }
  const MONSTER_INFO& getMonsterInfo() const override { return m_monster; }

  void setMonsterInfo(const MONSTER_INFO& monster, bool plainPlate) override {
    // Stored before the scene is looked at, so getMonsterInfo() returns the new monster even when
    // the root node is missing.
    m_monster = monster;
    tovix2d::Node* root = findChild<tovix2d::Node>("node_root");
    if (root == nullptr) return;
    if (tovix2d::Node* place = Tovix2dEx::findChild<tovix2d::Node>(*root, "node_monster_plate")) {
      // The panel is reused for later summaries, so the old plate goes first; otherwise plates
      // would pile up. A kind of 0 leaves the place empty.
      place->removeAllChildren();
      m_plate = nullptr;
      if (m_monster.kind != 0) {
        m_plate = MonsterPlate::create(MonsterPlateInfo(m_monster, nullptr));
        m_plate->setVisibleStatusIcon(false);
        m_plate->setVisibleItemIcon(false);
        if (plainPlate) m_plate->setVisiblePartyStandbyIcon(false);
        place->addChild(m_plate.get());
      }
    }
    setLabel(root, "lab_name", fieldText(m_monster.name));
    if (auto* level = Tovix2dEx::findChild<tovix2d::Node>(*root, "lab_value_level")) {
      // Read as an unsigned byte so that high levels do not turn negative: the byte 0xC8 shows as
      // 200, not -56.
      Utils::setLevelLabel(*level, static_cast<int>(static_cast<uint8_t>(m_monster.prm.level)));
    }
  }

private:
  MONSTER_INFO m_monster{};
  tovix2d::RefPtr<MonsterPlate> m_plate;
};

class SaveInfoImpl final : public SaveInfo {
public:
  // The layout is needed at construction because initializeCallback() chooses the window by it.
  explicit SaveInfoImpl(eLayoutType layout) : m_layout(layout) {}

  InitializationParameter initializationParameter() override { return "2D/scene/save/kz_win_save.ccreator"; }

  void initializeCallback() override {
    tovix2d::Node* root = findChild<tovix2d::Node>("node_root");
    if (root == nullptr) return;
    tovix2d::Node* local = Tovix2dEx::findChild<tovix2d::Node>(*root, "node_win_save");
    tovix2d::Node* cloud = Tovix2dEx::findChild<tovix2d::Node>(*root, "node_win_save_cloud");
    const bool useCloud = m_layout == CloudNow || m_layout == CloudStored;
    // Both cloud layouts share one window; the other window is hidden. If the chosen one is
    // missing, m_window stays null and show() does nothing.
    m_window = useCloud ? cloud : local;
    if (tovix2d::Node* other = useCloud ? local : cloud) other->setVisible(false);
    if (m_window == nullptr) return;
    m_window->setVisible(true);
    for (int i = 0; i < 4; ++i) {
      m_slots[i] = Tovix2dEx::findChild<tovix2d::Node>(*m_window, kSlotNames[i]);
      m_panels[i] = MonsterInfo::create();
      if (m_slots[i] != nullptr) {
        // The scene's own x positions are kept because show() arranges the slots anew; reading
        // them later would take moved positions for the original layout.
        m_slotX[i] = m_slots[i]->getPositionX();
        m_slots[i]->addChild(m_panels[i]->getInsertNode());
      }
    }
  }

  tovix2d::Node* getInsertNode() override { return this; }
  tovix2d::Node* getWindow() const override { return m_window; }
  tovix2d::Node* getSlot(int n) const override { return n >= 0 && n < 4 ? m_slots[n] : nullptr; }

  bool showSaveFile() override {
    PlayerData data{};
    // On failure the panel keeps whatever it showed before.
    if (!StaticInstance::mBackupOperator || !StaticInstance::mBackupOperator->GetSavedPlayerData(data)) return false;
    show(SaveSummary::fromPlayerData(data));
    return true;
  }

  void showCurrentGame() override {
    // The field's state is exported first, so that the summary's map is where the player is now.
    if (StaticInstance::mFieldMain) StaticInstance::mFieldMain->Export(SynGame_GetFldInfo(), false);
    showSaveData(*SynGame_GetSaveData());
  }

  void showSaveData(const SAVEDATA& image) override { show(SaveSummary::fromImage(image)); }

  void show(const SaveSummary& s) override {
    if (m_window == nullptr) return;
    setLabel(m_window, "lab_player_name", s.playerName);
    // Collects the visible slots without gaps for the centring below: slots 0 and 2 become entries
    // 0 and 1.
    tovix2d::Node* shown[4] = {};
    int count = 0;
    for (int i = 0; i < 4; ++i) {
      if (m_slots[i] == nullptr) continue;
      m_slots[i]->setVisible(s.shown[static_cast<std::size_t>(i)]);
      if (!s.shown[static_cast<std::size_t>(i)]) continue;
      m_panels[i]->setMonsterInfo(s.monsters[static_cast<std::size_t>(i)], true);
      shown[count++] = m_slots[i];
    }
    if (m_slots[0] != nullptr && m_slots[1] != nullptr && m_slots[3] != nullptr) {
      // Centre and spacing come from the original layout: slots at 0, 100, 200 and 300 give a
      // centre of 150 and a spacing of 100, however many are visible. Slot 2 is not checked
      // because its position is not used.
      const float centre = (m_slotX[0] + m_slotX[3]) / 2.0f;
      Utils::centeringNodesX(shown, count, centre, m_slotX[1] - m_slotX[0]);
    }
    if (tovix2d::Node* place = Tovix2dEx::findChild<tovix2d::Node>(*m_window, "node_place")) {
      setLabel(place, "lab_floor_name", s.location);
    }
    if (tovix2d::Node* time = Tovix2dEx::findChild<tovix2d::Node>(*m_window, "node_play_time")) {
      setLabel(time, "lab_number", s.playTime);
    }
    if (m_layout != Local) {
      CloudUploadTime t = s.uploadTime;
      // CloudNow shows the present local time in place of the summary's; CloudStored shows the
      // time from the summary.
      if (m_layout == CloudNow) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_year counts from 1900 and tm_mon from 0, the same form that
        // getStringFormatUploadTime() expects, so no offset is added here.
        t = {local.tm_year, local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
      }
      if (tovix2d::Node* upload = Tovix2dEx::findChild<tovix2d::Node>(*m_window, "node_upload")) {
        setLabel(upload, "lab_number", getStringFormatUploadTime(t));
      }
    }
  }

private:
  eLayoutType m_layout;
  tovix2d::Node* m_window = nullptr;
  tovix2d::Node* m_slots[4] = {};
  float m_slotX[4] = {};
  tovix2d::RefPtr<MonsterInfo> m_panels[4];
};

}  // namespace

tovix2d::RefPtr<SaveInfo> SaveInfo::create(eLayoutType layout) {
  return Tovix2dEx::createNode<SaveInfoImpl, SaveInfo>(layout);
}

tovix2d::RefPtr<MonsterInfo> MonsterInfo::create() { return Tovix2dEx::createNode<MonsterInfoImpl, MonsterInfo>(); }

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
