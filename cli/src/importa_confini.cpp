/*
 * Imports the region, province and municipality boundary shapefiles into the install folder and
 * builds the municipality database from the municipality list CSV. Each layer is first copied with
 * its fields renamed and region names normalized. The sources are then read again to map each code
 * to its shape's position. Every CSV row is tied, through its ISTAT code, to its municipality
 * shape, and through that shape's province and region codes to those shapes. All records are then
 * written together.
 */
#include "zentavo/cli/importa_confini.hpp"

#include <ogrsf_frmts.h>

#include <cmath>
#include <fstream>
#include <map>
#include <vector>

#include "zentavo/archivio/database_comuni.hpp"
#include "zentavo/archivio/elenco_regioni.hpp"
#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/cli/csv.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/cli/strati_shape.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/testo/codifiche.hpp"
#include "zentavo/testo/stringa_corta.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

// Shape number of every code of a source layer's code field.
std::map<std::string, int32_t> IndicePerCodice(OGRLayer &strato, const char *campoCodice)
{
    // The shape number is the position in read order. If a code repeats, emplace keeps the first
    // number.
    std::map<std::string, int32_t> indice;
    int32_t n = 0;
    // Reading restarts from the first feature, so the numbering does not depend on earlier reads
    // of the same layer.
    strato.ResetReading();
    for (auto &elemento : strato) indice.emplace(elemento->GetFieldAsString(campoCodice), n++);
    return indice;
}

// The municipality's shape number, plus the codes that lead to its province and region shapes.
struct ComuneInShape {
    int32_t shape;
    std::string codProv, codReg;
};

std::map<std::string, ComuneInShape> ComuniPerIstat(OGRLayer &strato)
{
    std::map<std::string, ComuneInShape> indice;
    int32_t n = 0;
    strato.ResetReading();
    // Keyed by the "istat" field. A repeated code keeps its first shape.
    for (auto &e : strato)
        indice.emplace(e->GetFieldAsString("istat"), ComuneInShape{n++, e->GetFieldAsString("cod_prov"),
                                                                   e->GetFieldAsString("cod_reg")});
    return indice;
}

// The error names what was sought (cosa) and the missing code.
int32_t Cerca(const std::map<std::string, int32_t> &indice, const std::string &codice, const std::string &cosa)
{
    const auto it = indice.find(codice);
    if (it == indice.end())
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Nessuna forma per " + cosa + " con codice \"" + codice + "\"");
    return it->second;
}

std::string RegioneUniforme(std::string nome) { return NomeUniforme(RegioneElenco(nome)); }

struct Sorgenti {
    DatasetGdal regioni, province, comuni;
};

RiepilogoConfini ScriveStrati(Sorgenti &s, const std::filesystem::path &dati, const std::filesystem::path &dest)
{
    RiepilogoConfini r;
    // The second argument of CampoTesto names a source field. The same lowercase names are read
    // back below. The region name is written twice: NOME normalized, and REGIONE also upper-cased
    // in ASCII.
    r.regioni = CopiaStrato(StratoUnico(*s.regioni, dati), dest / kShapeRegioni,
                            {CampoTesto("COD_REG", "cod_reg"),
                             CampoTesto("REGIONE", "nome", [](std::string n) { return testo::MaiuscoleAscii(RegioneUniforme(n)); }),
                             CampoTesto("NOME", "nome", RegioneUniforme)});
    r.province = CopiaStrato(StratoUnico(*s.province, dati), dest / kShapeProvince,
                             {CampoTesto("COD_PROV", "cod_prov"), CampoTesto("COD_REG", "cod_reg"),
                              CampoTesto("PROVINCIA", "nome"), CampoTesto("SIGLA", "sigla"),
                              CampoTesto("REGIONE", "regione", RegioneUniforme)});
    // The source "istat" field becomes PRO_COM.
    r.comuni = CopiaStrato(StratoUnico(*s.comuni, dati), dest / kShapeComuni,
                           {CampoTesto("PRO_COM", "istat"), CampoTesto("COD_PROV", "cod_prov"),
                            CampoTesto("COD_REG", "cod_reg"), CampoTesto("SIGLA", "sigla"),
                            CampoTesto("PROVINCIA", "provincia"), CampoTesto("REGIONE", "regione", RegioneUniforme),
                            CampoTesto("COMUNE", "nome")});
    return r;
}

}  // namespace

// Tries an exact match first, then the part before '/'. A name "X/Y" matches the entry "X".
// Without '/', the second pass compares the whole name again. Throws if neither pass matches.
std::string RegioneElenco(std::string_view nomeUfficiale)
{
    for (const std::string_view voce : archivio::kRegioniElenco)
        if (voce == nomeUfficiale) return std::string(voce);
    const std::string_view primaParte = nomeUfficiale.substr(0, nomeUfficiale.find('/'));
    for (const std::string_view voce : archivio::kRegioniElenco)
        if (voce == primaParte) return std::string(voce);
    throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Regione sconosciuta all'elenco: \"" + std::string(nomeUfficiale) + "\"");
}

RiepilogoConfini ImportaConfini(const std::filesystem::path &dati, const std::filesystem::path &destinazione)
{
    // All three layers are opened before anything is written.
    Sorgenti s{ApreShape(dati / "confini/regioni.shp"), ApreShape(dati / "confini/province.shp"),
               ApreShape(dati / "confini/comuni.shp")};
    // The copies are written before the indices are built. Each index restarts its layer's
    // reading.
    RiepilogoConfini riepilogo = ScriveStrati(s, dati, destinazione);

    const auto regioni = IndicePerCodice(StratoUnico(*s.regioni, dati), "cod_reg");
    const auto province = IndicePerCodice(StratoUnico(*s.province, dati), "cod_prov");
    const auto comuni = ComuniPerIstat(StratoUnico(*s.comuni, dati));

    const auto elenco = dati / "comuni/comuni.csv";
    std::ifstream file(elenco);
    if (!file)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile aprire l'elenco dei comuni \"" + archivio::TestoPercorso(elenco) + "\"");
    LettoreCsv lettore(file);
    // Columns are found by header name, so their order in the CSV does not matter.
    const std::size_t colIstat = lettore.ColonnaRichiesta("istat"), colNome = lettore.ColonnaRichiesta("nome"),
                      colReg = lettore.ColonnaRichiesta("regione"), colProv = lettore.ColonnaRichiesta("provincia"),
                      colLon = lettore.ColonnaRichiesta("lon"), colLat = lettore.ColonnaRichiesta("lat"),
                      colAlt = lettore.ColonnaRichiesta("alt");

    std::vector<TCoordComune> tabella;
    std::vector<std::string> campi;
    while (lettore.Prossima(campi)) {
        // Every error from this row starts with its row number.
        const std::string dove = "Elenco dei comuni, riga " + std::to_string(lettore.Riga()) + ": ";
        const auto forma = comuni.find(campi[colIstat]);
        // A municipality without a shape aborts the whole import.
        if (forma == comuni.end())
            throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, dove + "il comune " + campi[colIstat] + " non ha una forma");
        TCoordComune c{};
        // Text is converted from UTF-8 to Windows-1252 before it is stored in the fixed-size
        // string fields.
        testo::ImpostaStringaCorta(c.Nome, testo::Windows1252DaUtf8(campi[colNome]));
        // The region goes through RegioneElenco, so it has the list's spelling, and an unknown
        // region aborts the import.
        testo::ImpostaStringaCorta(c.Reg, testo::Windows1252DaUtf8(RegioneElenco(campi[colReg])));
        testo::ImpostaStringaCorta(c.Prov, testo::Windows1252DaUtf8(campi[colProv]));
        c.Lon = LeggeFloat(campi[colLon], dove + "lon");
        c.Lat = LeggeFloat(campi[colLat], dove + "lat");
        // An empty altitude is unknown, and stays so: NaN, never 0 m.
        c.Alt = campi[colAlt].empty() ? std::nanf("") : LeggeFloat(campi[colAlt], dove + "alt");
        if (std::isnan(c.Alt)) ++riepilogo.senzaAltitudine;
        c.Id_sf_COM = forma->second.shape;
        // Province and region are found through the codes of the municipality's shape, not through
        // the CSV's names.
        c.Id_sf_PROV = Cerca(province, forma->second.codProv, "la provincia");
        c.Id_sf_REG = Cerca(regioni, forma->second.codReg, "la regione");
        tabella.push_back(c);
    }
    // Written only after every row has been read and checked.
    archivio::ScriveDatabaseComuni(destinazione, tabella);
    return riepilogo;
}

}  // namespace zentavo::cli
