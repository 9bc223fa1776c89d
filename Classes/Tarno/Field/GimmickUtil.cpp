#include "Tarno/Field/GimmickUtil.h"

#include <array>

#include "Math/Angle.h"
#include "Tarno/Field/FieldGimmick.h"

namespace {

// Runs of script ids onto definitions: first id, last id, first definition.
struct Run {
  int first, last, def;
};
constexpr Run kRuns[] = {
    {0, 17, 0},      {18, 24, 19},    {25, 37, 32},    {38, 40, 53},    {41, 42, 62},    {43, 43, 70},
    {44, 45, 75},    {46, 47, 81},    {48, 50, 84},    {51, 54, 90},    {55, 58, 127},   {59, 67, 138},
    {68, 68, 157},   {69, 69, 160},   {70, 70, 208},   {71, 72, 210},   {73, 78, 213},   {79, 82, 224},
    {83, 83, 229},   {84, 95, 252},   {96, 96, 265},   {97, 98, 272},   {99, 99, 283},   {100, 100, 310},
    {101, 102, 336}, {103, 106, 355}, {107, 107, 389}, {108, 113, 421}, {114, 115, 428}, {116, 117, 149},
    {118, 118, 78},  {119, 119, 158}, {120, 121, 131}, {122, 122, 27},  {123, 123, 247}, {124, 124, 77},
    {125, 125, 151}, {126, 126, 107}, {127, 131, 164}, {132, 133, 181}, {134, 135, 230}, {136, 136, 271},
    {137, 137, 317}, {138, 138, 279}, {139, 139, 219}, {140, 142, 170}, {143, 144, 176}, {145, 145, 71},
    {146, 146, 195}, {147, 151, 390}, {152, 152, 406}, {153, 153, 159}, {154, 161, 398}, {162, 162, 407},
    {163, 163, 332}, {164, 164, 125}, {165, 166, 123}, {167, 168, 408}, {169, 169, 199}, {170, 170, 83},
    {171, 171, 28},  {172, 173, 121}, {174, 174, 80},  {175, 175, 106}, {176, 176, 410}, {177, 179, 87},
    {180, 180, 411}, {181, 181, 114}, {182, 183, 94},  {184, 185, 103}, {186, 187, 200}, {188, 188, 245},
    {189, 189, 412}, {190, 190, 415}, {191, 191, 351}, {192, 192, 241}, {193, 197, 203}, {198, 198, 299},
    {199, 199, 161}, {200, 200, 105}, {201, 208, 45},  {209, 210, 413}, {211, 215, 416}, {216, 216, 242},
    {217, 217, 246}, {218, 218, 298},
};

const std::array<short, GimmickUtil::kScriptIdNum>& table() {
  static const std::array<short, GimmickUtil::kScriptIdNum> t = [] {
    std::array<short, GimmickUtil::kScriptIdNum> out{};
    out.fill(-1);
    for (const Run& r : kRuns) {
      for (int id = r.first; id <= r.last; ++id) out[static_cast<std::size_t>(id)] = static_cast<short>(r.def + id - r.first);
    }
    return out;
  }();
  return t;
}

constexpr int kIconDefs[] = {43, 45, 47, 49, 51, 128, 130, 177, 181, 182, 421, 422, 423, 424, 425, 428};

}  // namespace

int GimmickUtil::GimmickIDToDef(int id) {
  if (id < 0 || id >= kScriptIdNum) return -1;
  return table()[static_cast<std::size_t>(id)];
}

float GimmickUtil::GetAngleSub(float a, float b) { return Vop::AdjustAngle(a - b); }

bool GimmickUtil::IsGimIcon(const FieldGimmick* gimmick) {
  if (gimmick == nullptr) return false;
  for (int d : kIconDefs) {
    if (gimmick->GetDefinition() == d) return true;
  }
  return false;
}

bool GimmickUtil::IsVisibleGimIcon(const FieldGimmick* gimmick) { return IsGimIcon(gimmick) && gimmick->GetState() == 0; }
