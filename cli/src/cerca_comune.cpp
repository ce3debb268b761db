// Finding a municipality by the name a person types. Names are compared
// folded (case, accents, apostrophe forms, hyphens and blanks; either half of
// a bilingual name), then without the joining words ("Reggio Calabria");
// when nothing matches, the three nearest names are suggested.
#include "zentavo/cli/cerca_comune.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "zentavo/archivio/database_comuni.hpp"
#include "zentavo/archivio/sigle_province.hpp"
#include "zentavo/cli/citazione.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/testo/codifiche.hpp"
#include "zentavo/testo/nomi_piegati.hpp"
#include "zentavo/testo/stringa_corta.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kSuggerimenti = 3;
// The database keeps a name in a 255-byte field: a longer text names no
// municipality, and comparing it with every name (edit distances for the
// suggestions) would take seconds for nothing.
constexpr std::size_t kNomeMassimo = 255;

std::string Utf8(const uint8_t (&corta)[256]) { return testo::Utf8DaWindows1252(testo::LeggeStringaCorta(corta)); }

std::vector<std::string> Forme(const uint8_t (&corta)[256]) { return testo::FormePiegate(testo::LeggeStringaCorta(corta)); }

// Two-letter province codes of the installed table, folded, to the province's
// name (Windows-1252). Empty when the table is missing or unreadable: the name
// alone then selects the province.
std::map<std::string, std::string> SigleProvince(const fs::path &cartella)
{
    std::map<std::string, std::string> sigle;
    try {
        for (const archivio::SiglaProvincia &s : archivio::LeggeSigleProvince(cartella / archivio::kNomeFileSigleProvince))
            sigle[testo::NomePiegato(s.sigla)] = testo::Windows1252DaUtf8(s.provincia);
    } catch (const engine::ErroreZentavo &) {
        sigle.clear();  // an unreadable table only takes the codes away
    }
    return sigle;
}

bool FormeComuni(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    return std::any_of(a.begin(), a.end(), [&](const std::string &x) { return std::find(b.begin(), b.end(), x) != b.end(); });
}

// The forms `--provincia` stands for: its own, and the province's name when it
// is a two-letter code.
std::vector<std::string> FormeProvincia(const fs::path &cartella, const std::string &provincia)
{
    const std::string ansi = testo::Windows1252DaUtf8(provincia);
    std::vector<std::string> forme = testo::FormePiegate(ansi);
    if (const std::string piegata = testo::NomePiegato(ansi); piegata.size() == 2) {
        const auto sigle = SigleProvince(cartella);
        if (const auto trovata = sigle.find(piegata); trovata != sigle.end())
            for (std::string &f : testo::FormePiegate(trovata->second)) forme.push_back(std::move(f));
    }
    return forme;
}

// How a typed name may meet a record's: the whole name, either half of a
// bilingual one, then either without joining words. The first way that finds
// anything decides, so "Bolzano" is not also matched by "Bolzano/Bozen" when a
// municipality is called just "Bolzano".
enum class Confronto { NomeIntero, UnaMeta, SenzaPreposizioni };

// A record that may be the one wanted, with its name's folded forms, folded
// once for every way of comparing.
struct Candidato {
    const TCoordComune *record;
    std::vector<std::string> forme;
};

std::string NomeEProvincia(const TCoordComune &c) { return Utf8(c.Nome) + " (" + Utf8(c.Prov) + ")"; }

std::vector<const TCoordComune *> Corrispondenti(const std::vector<Candidato> &candidati, const std::string &cercato,
                                                 Confronto confronto)
{
    const auto chiave = [&](const std::string &forma) {
        return confronto == Confronto::SenzaPreposizioni ? testo::SenzaPreposizioni(forma) : forma;
    };
    const std::string cercata = chiave(cercato);
    std::vector<const TCoordComune *> trovati;
    for (const Candidato &c : candidati) {
        const auto fine = confronto == Confronto::NomeIntero ? c.forme.begin() + 1 : c.forme.end();
        if (std::any_of(c.forme.begin(), fine, [&](const std::string &f) { return chiave(f) == cercata; }))
            trovati.push_back(c.record);
    }
    return trovati;
}

// How far a typed name is from a record's form: the edit distance, except
// that a name the typed words begin ("San Giovanni" → "San Giovanni Bianco")
// counts as one slip, so the longer names a person abbreviated come first.
int Distanza(const std::string &cercato, const std::string &forma)
{
    if (!cercato.empty() && forma.size() > cercato.size() && forma.compare(0, cercato.size(), cercato) == 0 &&
        forma[cercato.size()] == ' ')
        return 1;
    return testo::DistanzaModifica(cercato, forma);
}

// "Nome (Provincia)" of the municipalities nearest to `cercato` by edit
// distance over the folded forms; ties keep the database's order.
std::string Suggerimenti(const std::vector<Candidato> &candidati, const std::string &cercato)
{
    std::vector<std::pair<int, const TCoordComune *>> distanze;
    for (const Candidato &c : candidati) {
        int minima = INT32_MAX;
        for (const std::string &forma : c.forme) minima = std::min(minima, Distanza(cercato, forma));
        distanze.emplace_back(minima, c.record);
    }
    const std::size_t n = std::min(kSuggerimenti, distanze.size());
    std::partial_sort(distanze.begin(), distanze.begin() + static_cast<std::ptrdiff_t>(n), distanze.end(),
                      [](const auto &a, const auto &b) { return a.first < b.first; });
    std::string testo;
    for (std::size_t i = 0; i < n; ++i)
        testo += (i ? ", " : "") + NomeEProvincia(*distanze[i].second);
    return testo;
}

// The dialog shows the point with four decimals and reads that text back
// before converting it; the site is that rounded point.
float QuattroDecimali(float v) { return LeggeFloat(Formatta("%2.4f", v), "coordinata"); }

}  // namespace

ComuneTrovato CercaComune(const fs::path &cartella, const std::string &nome, const std::string &provincia)
{
    if (nome.size() > kNomeMassimo)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Nome del comune troppo lungo: " + Citazione(nome) +
                                                             " (al massimo " + std::to_string(kNomeMassimo) + " byte)");
    const std::vector<TCoordComune> comuni = archivio::LeggeDatabaseComuni(cartella);
    std::vector<Candidato> candidati;
    const std::vector<std::string> formeProvincia = provincia.empty() ? std::vector<std::string>{}
                                                                      : FormeProvincia(cartella, provincia);
    for (const TCoordComune &c : comuni)
        if (provincia.empty() || FormeComuni(Forme(c.Prov), formeProvincia)) candidati.push_back({&c, Forme(c.Nome)});
    if (candidati.empty())
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Provincia " + Citazione(provincia) +
                                                     " non trovata (nome della provincia o sigla di due lettere)");

    const std::string cercato = testo::NomePiegato(testo::Windows1252DaUtf8(nome));
    std::vector<const TCoordComune *> trovati;
    for (const Confronto confronto : {Confronto::NomeIntero, Confronto::UnaMeta, Confronto::SenzaPreposizioni})
        if (trovati = Corrispondenti(candidati, cercato, confronto); !trovati.empty()) break;

    const std::string dove = provincia.empty() ? "" : " in provincia di " + TestoSicuro(provincia);
    if (trovati.empty())
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Comune " + Citazione(nome) + " non trovato" + dove +
                                                     ". Forse intendevi: " + Suggerimenti(candidati, cercato));
    if (trovati.size() > 1) {
        std::string elenco;
        for (const TCoordComune *c : trovati) elenco += (elenco.empty() ? "" : ", ") + NomeEProvincia(*c);
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Più comuni corrispondono a " + Citazione(nome) + dove + ": " + elenco +
                                                     ". Indicare il nome completo o la provincia con --provincia");
    }
    const TCoordComune &c = *trovati.front();
    ComuneTrovato r{Utf8(c.Nome), Utf8(c.Prov), Utf8(c.Reg), QuattroDecimali(c.Lon), QuattroDecimali(c.Lat), std::nullopt};
    // A copy: optional's assignment would bind a reference to the packed field.
    if (const float alt = c.Alt; !std::isnan(alt)) r.altitudine = alt;
    return r;
}

}  // namespace zentavo::cli
