/*
 * Reduces system version data to one small class number, with 0 for anything not classified. The
 * data come from a probe set with ImpostaSondaVersioneSistema or, without one, from fixed values
 * that classify as 9. Setting the probe returns the previous one.
 */
#include "zentavo/bridge/sistema_operativo.hpp"

#include <utility>

namespace zentavo::bridge {

namespace {

SondaVersioneSistema &Sonda()
{
    static SondaVersioneSistema sonda;
    return sonda;
}

DatiVersioneSistema VersioneLinux()
{
    return DatiVersioneSistema{10, 0, kPiattaformaNT, 1};
}

}  // namespace

uint8_t ClassificaVersioneSistema(const DatiVersioneSistema &d)
{
    if (d.piattaforma != kPiattaformaNT) return 0;
    switch (d.major) {
    case 3: return 1;
    case 4: return 2;
    case 5:
        if (d.minor == 0) return 3;
        if (d.minor == 1) return 4;
        // For minor 2 the product type picks the class: 0 gives 5, 1 gives 4 and any other value
        // 0, so {5, 2, NT, 0} classifies as 5.
        if (d.minor == 2) return d.tipoProdotto == 0 ? 5 : d.tipoProdotto == 1 ? 4 : 0;
        return 0;
    case 6:
        if (d.minor == 0) return d.tipoProdotto == 0 ? 7 : d.tipoProdotto == 1 ? 6 : 0;
        if (d.minor == 1) return d.tipoProdotto == 0 ? 7 : d.tipoProdotto == 1 ? 8 : 0;
        if (d.minor == 2) return 9;
        return 0;
    case 10: return 9;
    default: return 0;
    }
}

uint8_t VersioneSistemaOperativo()
{
    return ClassificaVersioneSistema(Sonda() ? Sonda()() : VersioneLinux());
}

SondaVersioneSistema ImpostaSondaVersioneSistema(SondaVersioneSistema sonda)
{
    return std::exchange(Sonda(), std::move(sonda));
}

}  // namespace zentavo::bridge
