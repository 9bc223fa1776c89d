#pragma once

namespace Vop {
namespace SpecConfig {

// The share of the full resolution the 3D view renders at: 1 unless the low-spec mode
// is on, and this build never turns it on.
float CalcLowModeResolutionRate();

}  // namespace SpecConfig
}  // namespace Vop
