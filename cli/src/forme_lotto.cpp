/*
 * Formats each result row of a batch run either as a CSV line with a chosen set of columns or as
 * one JSON line. One static list of column names fixes every column's index: the site columns,
 * four per limit state, the outcome, five per grid point, then the computed return periods. The
 * constants below are offsets into that list. FormatoreBreve resolves the chosen names to indices
 * once, at construction, and Scrive decodes each index back into a value for every row. Grid-point
 * distances and weights are computed per row only when a chosen column needs them. ScriveJsonl
 * joins the head object and the engine's result object into a single object.
 */
#include "zentavo/cli/forme_lotto.hpp"

#include <algorithm>
#include <array>

#include "zentavo/cli/rapporto.hpp"
#include "zentavo/cli/testa_jsonl.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/interpolazione.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

// Columns: the site (5), four per limit state (16), esito, then five per grid
// point (20) that only --vertici shows by default.
constexpr int kColonneSito = 5;
constexpr int kColonnePerStato = 4;
// Index 21: the 5 site columns plus 4 states of 4 columns each come before it.
constexpr int kColonnaEsito = kColonneSito + 4 * kColonnePerStato;
constexpr int kColonnePerVertice = 5;
// Index 42 = 21 + 1 + 4 × 5: the first computed-return-period column, right after the 20
// grid-point columns at 22..41.
constexpr int kColonnaTRCalcolati = kColonnaEsito + 1 + 4 * kColonnePerVertice;

// Built once, on first use. The constants above and the decoding in Scrive count on this exact
// order, so any change here must move them in step.
const std::vector<std::string> &TutteLeColonne()
{
    static const std::vector<std::string> colonne = [] {
        std::vector<std::string> c = {"id", "lon", "lat", "lon_ed50", "lat_ed50"};
        // Each state adds its name with the four suffixes in the order Scrive decodes them:
        // position 0 is TR, 1 is ag, 2 is Fo and 3 is Tc.
        for (const StatoLimiteRapporto &s : kStatiRapporto)
            for (const char *valore : {"_TR_anni", "_ag_g", "_Fo", "_Tc_s"}) c.push_back(s.nome + std::string(valore));
        c.emplace_back("esito");
        // The suffixes count from 1 while Scrive counts grid points from 0: "id_1" is index 22,
        // point 0, and "peso_4" is index 41, point 3.
        for (int k = 1; k <= 4; ++k)
            for (const char *valore : {"id_", "lon_ed50_", "lat_ed50_", "distanza_km_", "peso_"})
                c.push_back(valore + std::to_string(k));
        for (const StatoLimiteRapporto &s : kStatiRapporto) c.push_back(s.nome + std::string("_TR_calcolato_anni"));
        return c;
    }();
    return colonne;
}

// A record means success even when other flags are set. Only without one is "fuori griglia"
// preferred to the error text.
std::string TestoEsito(const RisultatoRiga &r)
{
    if (r.rec) return "ok";
    if (r.fuoriGriglia) return "fuori griglia";
    return "ERRORE: " + std::string(r.errore);
}

// Distance (km) and weight of each distinct grid point of the record, as the
// interpolation weighs them; nothing for a site of an island zone, whose
// values are not interpolated.
struct Pesi {
    // False when nothing was computed. Scrive then leaves the distance and weight fields empty.
    bool validi = false;
    // Indexed by the record's grid-point slot (0..3), not by position among the distinct points.
    // Slots with id 0 stay 0.
    std::array<float, 4> distanzaKm{}, peso{};
};

// Returns invalid Pesi when NumVert is at most 2. Otherwise it gathers the distances of the slots
// whose id is non-zero into a compact array and uses slot to map each one back.
Pesi PesiVertici(const TGIS_DatiOut &rec, CoordED50 sito)
{
    Pesi p;
    if (rec.NumVert <= 2) return p;
    float distanze[4] = {};
    int n = 0;
    int slot[4] = {};
    for (int k = 0; k < 4; ++k)
        if (const int32_t id = rec.NumPunti[k]; id != 0) {
            slot[n] = k;
            distanze[n++] = engine::DistanzaGeodetica(sito.lat, sito.lon, rec.LatPunti[k], rec.LonPunti[k]);
        }
    // Passing MediaPesata a vector that is 1 only at i returns the coefficient that point i gets
    // in the weighted mean. With three points and i = 1, the indicator is {0, 1, 0}.
    for (int i = 0; i < n; ++i) {
        float indicatore[4] = {};
        indicatore[i] = 1;
        // The distance is divided by 1000 to give kilometres.
        p.distanzaKm[slot[i]] = distanze[i] / 1000;
        p.peso[slot[i]] = engine::MediaPesata(n, distanze, indicatore);
    }
    p.validi = true;
    return p;
}

}  // namespace

// A prefix of the full list. Without vertici it holds 22 names (indices 0..21, ending with esito).
// With vertici it holds 42, adding the 20 grid-point columns. It never includes the
// computed-return-period columns.
std::vector<std::string> ColonneBreve(bool vertici)
{
    const auto &tutte = TutteLeColonne();
    return {tutte.begin(), tutte.begin() + (vertici ? kColonnaTRCalcolati : kColonnaEsito + 1)};
}

// An empty campi selects the default prefix. Names are kept in the order given and may repeat, in
// which case the same value is written twice. Any unknown name throws an error listing every valid
// column.
FormatoreBreve::FormatoreBreve(const std::vector<std::string> &campi, bool vertici)
{
    const auto &tutte = TutteLeColonne();
    nomi_ = campi.empty() ? ColonneBreve(vertici) : campi;
    for (const std::string &nome : nomi_) {
        const auto trovata = std::find(tutte.begin(), tutte.end(), nome);
        if (trovata == tutte.end()) {
            std::string elenco;
            for (const std::string &c : tutte) elenco += (elenco.empty() ? "" : ",") + c;
            throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Colonna \"" + nome + "\" sconosciuta per --campi; colonne: " + elenco);
        }
        const int colonna = static_cast<int>(trovata - tutte.begin());
        colonne_.push_back(colonna);
        // Distances and weights cost a geodesic distance per grid point and
        // row: computed only when a column shows them.
        const int campoVertice = (colonna - kColonnaEsito - 1) % kColonnePerVertice;
        if (colonna > kColonnaEsito && colonna < kColonnaTRCalcolati && campoVertice >= 3) conPesi_ = true;
    }
}

std::string FormatoreBreve::Intestazione(DialettoCsv dialetto) const
{
    std::string riga;
    // Names are joined with the dialect's separator, with none before the first name.
    for (const std::string &nome : nomi_) riga += (riga.empty() ? "" : std::string(1, dialetto.separatore)) + nome;
    return riga;
}

void FormatoreBreve::Scrive(ScrittoreCsv &csv, const RisultatoRiga &r) const
{
    // Weights are computed only for a row that has a record and only when some chosen column shows
    // them.
    const Pesi pesi = r.rec && conPesi_ ? PesiVertici(*r.rec, r.sito) : Pesi{};
    bool primo = true;
    for (const int c : colonne_) {
        if (!primo) csv.Separatore();
        primo = false;
        // Id, lon, lat and esito are written even without a record, so a failed row still
        // identifies itself.
        if (c == 0) csv.Campo(r.id);
        else if (c == 1) csv.Campo(r.lon);
        else if (c == 2) csv.Campo(r.lat);
        else if (c == kColonnaEsito) csv.Campo(TestoEsito(r));
        else if (!r.rec) continue;  // no value: an empty field
        else if (c == 3) csv.Numero(float{r.rec->LonSitoED50});
        else if (c == 4) csv.Numero(float{r.rec->LatSitoED50});
        else if (c >= kColonnaTRCalcolati) {
            // The states in the report's order SLO, SLD, SLV, SLC; TRCalcolato takes the record's index.
            static constexpr int kIndici[4] = {GIS_SLO, GIS_SLD, GIS_SLV, GIS_SLC};
            // Index 42 + i selects the i-th state in the report's order. For example, index 44
            // gives GIS_SLV.
            csv.Numero(TRCalcolato(r.opera, kIndici[c - kColonnaTRCalcolati]));
        } else if (c < kColonnaEsito) {
            // Named in the packed record, never copied out whole (116 bytes for one float).
            const TGIS_ParZS TGIS_DatiOut::*stato =
                kStatiRapporto[static_cast<std::size_t>((c - kColonneSito) / kColonnePerStato)].parametri;
            // For column 10: (10 − 5) / 4 = 1 picks the second state, and (10 − 5) % 4 = 1 picks
            // ag.
            switch ((c - kColonneSito) % kColonnePerStato) {
            case 0: csv.NumeroRicorrente((r.rec->*stato).Tr); break;  // the same for every row of a work
            case 1: csv.Numero((r.rec->*stato).ag); break;
            case 2: csv.Numero((r.rec->*stato).Fo); break;
            default: csv.Numero((r.rec->*stato).Tc_s); break;
            }
        } else {
            // For column 30: (30 − 22) / 5 = 1 picks grid point 1, and the remainder 3 picks its
            // distance.
            const int vertice = (c - kColonnaEsito - 1) / kColonnePerVertice;
            const int32_t id = r.rec->NumPunti[vertice];
            if (id == 0) continue;  // a repeated grid point: no fifth distinct one
            switch ((c - kColonnaEsito - 1) % kColonnePerVertice) {
            case 0: csv.Numero(id); break;
            case 1: csv.Numero(float{r.rec->LonPunti[vertice]}); break;
            case 2: csv.Numero(float{r.rec->LatPunti[vertice]}); break;
            // Both distance and weight are left empty when the weights are invalid, for example in
            // an island zone or when no chosen column required them.
            case 3: if (pesi.validi) csv.Numero(pesi.distanzaKm[static_cast<std::size_t>(vertice)]); break;
            default: if (pesi.validi) csv.Numero(pesi.peso[static_cast<std::size_t>(vertice)]); break;
            }
        }
    }
    csv.FineRiga();
}

// Returns the flag TestaJsonl sets through its last argument. Each call appends exactly one line
// ending in a newline.
bool ScriveJsonl(std::string &uscita, const RisultatoRiga &r, bool agVertice)
{
    bool windows1252 = false;
    std::string riga = TestaJsonl(r.id, r.lon, r.lat, TestoEsito(r), windows1252);
    if (r.rec) {
        const std::string corpo = JsonRisultato(*r.rec, DatiRapporto{{}, std::nullopt, r.sito}, -1, agVertice, &r.opera);
        // The head's closing brace becomes a comma and the body's opening brace is dropped, so
        // {"id":…} and {"x":…} join into {"id":…,"x":…}. This requires the head to end with '}'
        // and the body to start with '{'.
        riga.back() = ',';
        riga += corpo.substr(1);
    }
    uscita += riga;
    uscita += '\n';
    return windows1252;
}

}  // namespace zentavo::cli
