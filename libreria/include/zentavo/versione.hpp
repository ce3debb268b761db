#pragma once

namespace zentavo::libreria {
// The product version, the same in every deliverable.
inline constexpr const char *kVersioneZentavo = "2025.11.1";
}  // namespace zentavo::libreria
