/*
 * Fills a modal scene for one trophy: its name and description from the key messages, and a rank
 * icon from its grade in the trophy table. All the work happens once in initializeCallback, from
 * the number handed to create.
 */
#include "Corvane/Field/Menu/Trophy/Main.h"

#include "Corvane/Ui/Utils.h"
#include "GameData/KeyTable.h"
#include "Script/MsgData.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Trophy {
namespace {

constexpr const char* kScene = "2D/scene/common/kz_win_modal_title.ccreator";
constexpr unsigned char kKeyMessages = 21;
constexpr unsigned char kNameFile = 3;
constexpr unsigned char kDescriptionFile = 5;

// Null means there is no icon for this grade, and the caller then leaves the sprite alone.
const char* rankFrame(int grade) {
  switch (grade) {
    case 2: return "icon_title_gold.png";
    case 1: return "icon_title_silver.png";
    case 0: return "icon_title_bronze.png";
    default: return nullptr;
  }
}

class MainImpl final : public Main {
public:
  explicit MainImpl(unsigned trophy) : m_trophy(trophy) {}

  InitializationParameter initializationParameter() override { return kScene; }

  // The texts are set before the table is consulted, so a number without a table entry still gets
  // its two messages looked up.
  void initializeCallback() override {
    m_rankSprite = &Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_icon_title");
    const auto number = static_cast<unsigned short>(m_trophy);
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_index")
        .setString(Ui::Utils::mesToUtf8(GetMessageStartPoint(kKeyMessages, kNameFile, number)));
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_description")
        .setString(Ui::Utils::mesToUtf8(GetMessageStartPoint(kKeyMessages, kDescriptionFile, number)));
    // Labels this window has no values for. They are searched with findChild and checked for null,
    // so a scene without them works as well.
    for (const char* name : {"lab_level", "lab_value"}) {
      if (tovix2d::Node* label = Tovix2dEx::findChild(*this, name)) label->setVisible(false);
    }
    // A number outside the trophy table keeps the scene's icon, as any unknown rank does.
    const ::Key::TrophyData* data =
        m_trophy < static_cast<unsigned>(::Key::kTrophyNum) ? ::Key::GetTrophyData(static_cast<int>(m_trophy)) : nullptr;
    // Also covers a null entry returned by the table, since the grade is read right after.
    if (data == nullptr) return;
    // Grade 2 gives the gold frame, 1 silver and 0 bronze.
    if (const char* frame = rankFrame(data->grade)) Ui::Utils::changeSprite(*m_rankSprite, frame);
  }

private:
  unsigned m_trophy;
  tovix2d::Sprite* m_rankSprite = nullptr;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(unsigned trophy) { return Tovix2dEx::createNode<MainImpl, Main>(trophy); }

}  // namespace Trophy
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
