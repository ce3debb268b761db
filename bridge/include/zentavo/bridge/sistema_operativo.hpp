// Classification of the running operating system, which decides whether the
// next-generation program may be started (it needs a value above 4).
#pragma once

#include <cstdint>
#include <functional>

namespace zentavo::bridge {

// The fields of the extended version record the classification reads.
struct DatiVersioneSistema {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t piattaforma = 0;  // 2 = the NT family, the only one classified
    uint8_t tipoProdotto = 0;
};

inline constexpr uint32_t kPiattaformaNT = 2;

// Pure classification: 0 for an unknown or unsupported system, 1..9 from the
// oldest to the newest known family. The product type is compared with the
// byte values 0 and 1 exactly.
uint8_t ClassificaVersioneSistema(const DatiVersioneSistema &dati);

// Classification of the system in use. Linux reports itself as a current
// system of the NT family (version 10), which classifies as 9.
uint8_t VersioneSistemaOperativo();

// Replaces the probe that feeds VersioneSistemaOperativo (tests); an empty
// function restores the system's own. Returns the previous probe.
using SondaVersioneSistema = std::function<DatiVersioneSistema()>;
SondaVersioneSistema ImpostaSondaVersioneSistema(SondaVersioneSistema sonda);

}  // namespace zentavo::bridge
