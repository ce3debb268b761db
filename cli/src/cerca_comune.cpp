#include "zentavo/cli/cerca_comune.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

#include "zentavo/archivio/database_comuni.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/motore/errore.hpp"
#include "zentavo/testo/codifiche.hpp"
#include "zentavo/testo/stringa_corta.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

bool Uguale(const uint8_t (&corta)[256], const std::string &ansiMaiuscolo)
{
    return testo::MaiuscoleAscii(testo::LeggeStringaCorta(corta)) == ansiMaiuscolo;
}

// The dialog shows the point with four decimals and reads that text back
// before converting it; the site is that rounded point.
float QuattroDecimali(float v) { return LeggeFloat(Formatta("%2.4f", v), "coordinata"); }

}  // namespace

ComuneTrovato CercaComune(const std::filesystem::path &cartella, const std::string &nome, const std::string &provincia)
{
    const std::string cercato = testo::MaiuscoleAscii(testo::Windows1252DaUtf8(nome));
    const std::string provinciaCercata = testo::MaiuscoleAscii(testo::Windows1252DaUtf8(provincia));
    std::vector<TCoordComune> trovati;
    for (const TCoordComune &c : LeggeDatabaseComuni(cartella))
        if (Uguale(c.Nome, cercato) && (provincia.empty() || Uguale(c.Prov, provinciaCercata))) trovati.push_back(c);

    if (trovati.empty())
        throw ErroreZentavo(ZENTAVO_ERR_FORMATO, "Comune \"" + nome + "\" non trovato" +
                                                     (provincia.empty() ? "" : " in provincia di " + provincia));
    if (trovati.size() > 1) {
        std::string province;
        for (const TCoordComune &c : trovati)
            province += (province.empty() ? "" : ", ") + testo::Utf8DaWindows1252(testo::LeggeStringaCorta(c.Prov));
        throw ErroreZentavo(ZENTAVO_ERR_FORMATO, "Più comuni di nome \"" + nome + "\" (province: " + province +
                                                     "): indicare la provincia con --provincia");
    }
    const TCoordComune &c = trovati.front();
    ComuneTrovato r{testo::Utf8DaWindows1252(testo::LeggeStringaCorta(c.Nome)), testo::Utf8DaWindows1252(testo::LeggeStringaCorta(c.Prov)),
                    testo::Utf8DaWindows1252(testo::LeggeStringaCorta(c.Reg)), QuattroDecimali(c.Lon), QuattroDecimali(c.Lat),
                    std::nullopt};
    // A copy: optional's assignment would bind a reference to the packed field.
    if (const float alt = c.Alt; !std::isnan(alt)) r.altitudine = alt;
    return r;
}

}  // namespace zentavo::cli
