#pragma once

// Names shared by the online tournament menus.
namespace GpMenuDefs {

// The two tournament rankings: 0 the grade ranking, 1 the limited ranking.
enum RankingKind : int { RANKING_KIND_NUM = 2 };

}  // namespace GpMenuDefs
