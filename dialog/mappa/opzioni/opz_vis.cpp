/*
 * Builds the default display options and reads and writes the length-prefixed font names of
 * TOpzVis. A new record is zeroed as a whole before the defaults are written into it, so the bytes
 * after each font name are zero. Writing the defaults into an existing record changes only the
 * fields it sets, and the name tails keep their old bytes.
 */
#include "opzioni/opz_vis.hpp"

#include "controllo/colore_win.hpp"
#include "zentavo/testo/stringa_corta.hpp"

namespace zentavo::mappa {

// The packed field is a length byte and its characters, read as one block.
std::string TestoStringaCorta(const StringaCorta50 &stringa) {
    return testo::LeggeStringaCorta({reinterpret_cast<const uint8_t *>(&stringa), sizeof stringa});
}

void ImpostaStringaCorta(StringaCorta50 &stringa, const std::string &testo) {
    testo::ImpostaStringaCorta({reinterpret_cast<uint8_t *>(&stringa), sizeof stringa}, testo);
}

void ScriveOpzioniPredefinite(TOpzVis &opz) {
    const std::string carattere = "Times New Roman";
    constexpr ColoreWin kSabbia = RGBWin(241, 236, 205);   // 13495537
    constexpr ColoreWin kBlu = RGBWin(0, 0, 128);          // 8388608, navy
    constexpr ColoreWin kAcqua = RGBWin(0, 255, 255);      // 16776960, aqua
    constexpr ColoreWin kMarrone = RGBWin(128, 0, 0);      // 128, maroon
    opz.SpessB_Reg = opz.SpessB_Prov = opz.SpessB_Com = 2;
    // Zero as a Windows colour value is RGB(0, 0, 0), black, for the borders of all three layers.
    opz.ColB_Reg = opz.ColB_Prov = opz.ColB_Com = 0;
    opz.ColR_Reg = opz.ColR_Prov = opz.ColR_Com = kSabbia;
    ImpostaStringaCorta(opz.NameCar_Reg, carattere);
    ImpostaStringaCorta(opz.NameCar_Prov, carattere);
    ImpostaStringaCorta(opz.NameCar_Com, carattere);
    opz.SizeCar_Reg = opz.SizeCar_Prov = opz.SizeCar_Com = 8;
    opz.ColCar_Reg = opz.ColCar_Prov = opz.ColCar_Com = kBlu;
    opz.DimPunti = 5;
    opz.StilePunti = 0;
    opz.indImmPunti = 0;
    // indTempoR is the item 0..8 of "Tempo di ritorno", so 6 picks the seventh of the nine.
    opz.indTempoR = 6;
    ImpostaStringaCorta(opz.NameCar, carattere);
    opz.SizeCar = 8;
    opz.SpessB_LF = 1;
    opz.ColB_LF = opz.ColR_LF = kAcqua;
    opz.Spess_Stra = 1;
    opz.Col_Stra = kMarrone;
}

TOpzVis OpzioniPredefiniteNuove() {
    TOpzVis opz;
    // Zeroing first is what gives the font names zero tails, since the defaults touch only their
    // length and 15 characters.
    std::memset(&opz, 0, sizeof opz);
    ScriveOpzioniPredefinite(opz);
    return opz;
}

}  // namespace zentavo::mappa
