// The outputs of `zentavo spettri`. Ordinates carry four decimals in the
// table (a tenth of a milli-g, beyond what the grid's three-decimal ag
// supports) and, in CSV and JSON, the shortest text that reads back as the
// same double.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>

#include "zentavo/cli/comando_spettri.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/cli/rapporto.hpp"

namespace zentavo::cli {
namespace {

// The shortest text that reads back as the same double: 0.03, not
// 0.029999999999999999.
std::string Numero(double v)
{
    // to_chars with no precision writes the shortest text that parses back to the same double. If
    // it fails for want of room, %.17g is used instead: its 17 significant digits also read back
    // exactly, but the text can be longer.
    char testo[32];
    const auto [fine, errore] = std::to_chars(testo, testo + sizeof testo, v);
    return errore == std::errc() ? std::string(testo, fine) : Formatta("%.17g", v);
}

// The record's index (GIS_SLV ..) of a state named "SLO" .. "SLC".
int IndiceStato(const std::string &nome)
{
    // Any other name, including one outside the four, falls to GIS_SLO. It is fed the names held
    // in the table's spettri entries.
    return nome == "SLV" ? GIS_SLV : nome == "SLC" ? GIS_SLC : nome == "SLD" ? GIS_SLD : GIS_SLO;
}

std::string TestoSito(const SitoCalcolato &s)
{
    // With an empty municipality name the line starts with "Sito", giving "Sito - ED50:
    // Longitudine = …".
    std::string t = s.dati.comune.empty() ? std::string("Sito") : "Comune di " + s.dati.comune;
    return t + " - ED50: Longitudine = " + Formatta("%.4f", s.dati.sito.lon) +
           "° ; Latitudine = " + Formatta("%.4f", s.dati.sito.lat) + "°";
}

std::string DatiSpettroTesto(const engine::DatiSpettro &d)
{
    return std::string("Categoria di suolo ") + engine::NomeSuolo(d.suolo) + ", categoria topografica " +
           engine::NomeTopografia(d.topografia) + " (h/H = " + Formatta("%.2f", d.hSuH) + "), smorzamento " +
           Formatta("%.1f", d.smorzamento) + " %, q = " + Formatta("%.2f", d.q) + ", q verticale = " +
           Formatta("%.2f", d.qVerticale);
}

// One column group of the table: a name and the states it has values for.
void Colonne(std::string &riga, const TabellaSpettri &t, std::vector<double> OrdinateStato::*serie, std::size_t i)
{
    // Adds one nine-wide, four-decimal value at period index i for each state whose series is
    // filled. A state with an empty series adds nothing, which is the same skip Intestazioni
    // makes, so values stay under their headings. ordinate and spettri run in parallel, one entry
    // per state.
    for (const OrdinateStato &o : t.ordinate)
        if (!(o.*serie).empty()) riga += Formatta("%9.4f", (o.*serie)[i]);
}

void Intestazioni(std::string &riga, const TabellaSpettri &t, std::vector<double> OrdinateStato::*serie,
                  const char *nome)
{
    // Each heading joins the series and state names, as in Se_SLV, right-aligned in nine
    // characters to match the %9.4f values. snprintf cuts any heading longer than 23 characters to
    // fit the buffer.
    for (std::size_t k = 0; k < t.ordinate.size(); ++k)
        if (!(t.ordinate[k].*serie).empty()) {
            char testo[24];
            std::snprintf(testo, sizeof testo, "%9s", (std::string(nome) + "_" + t.spettri[k].nome).c_str());
            riga += testo;
        }
}

}  // namespace

void ScriveSpettriTesto(const TabellaSpettri &t, const SitoCalcolato &s, std::ostream &uscita,
                        const std::vector<std::string> &note)
{
    // The heading, site line, spectrum data and notes come first, then one coefficient row per
    // state, then the ordinate table.
    uscita << "Spettri di risposta - D.M. 14/01/2008, par. 3.2.3\n" << TestoSito(s) << '\n' << DatiSpettroTesto(t.dati);
    for (const std::string &nota : note) uscita << '\n' << nota;
    uscita << "\n\nSTATO  TR [anni]  ag [g]    Fo   Tc* [s]    Ss     St     S      Cc     eta   TB [s] TC [s] TD [s]"
              "   Fv\n";
    for (const engine::SpettroStatoLimite &sl : t.spettri) {
        const engine::CoefficientiSpettro &c = sl.c;
        char riga[200];
        // snprintf bounds the row to the 200-character buffer, cutting rather than overflowing if
        // the fields run long.
        std::snprintf(riga, sizeof riga,
                      "%-5s  %9.0f  %6.3f  %5.3f  %6.3f  %5.3f  %5.3f  %5.3f  %5.3f  %5.3f  %5.3f  %5.3f  %5.3f  %5.3f",
                      sl.nome, sl.TR, c.p.ag, c.p.Fo, c.p.TcS, c.Ss, c.St, c.S, c.Cc, c.eta, c.TB, c.TC, c.TD, c.Fv);
        uscita << riga << '\n';
    }
    std::string intestazione = "  T [s]";
    // The series are named in the order Se, Sd, Sve, Sdv, and the four Colonne calls below repeat
    // that order. Changing one order without the other puts values under the wrong headings.
    Intestazioni(intestazione, t, &OrdinateStato::Se, "Se");
    Intestazioni(intestazione, t, &OrdinateStato::Sd, "Sd");
    Intestazioni(intestazione, t, &OrdinateStato::Sve, "Sve");
    Intestazioni(intestazione, t, &OrdinateStato::Sdv, "Sdv");
    uscita << "\nOrdinate in g (Se, Sve elastici; Sd, Sdv di progetto per gli stati limite ultimi)\n"
           << intestazione << '\n';
    for (std::size_t i = 0; i < t.periodi.size(); ++i) {
        std::string riga = Formatta("%7.3f", t.periodi[i]);
        Colonne(riga, t, &OrdinateStato::Se, i);
        Colonne(riga, t, &OrdinateStato::Sd, i);
        Colonne(riga, t, &OrdinateStato::Sve, i);
        Colonne(riga, t, &OrdinateStato::Sdv, i);
        uscita << riga << '\n';
    }
}

void ScriveSpettriCsv(const TabellaSpettri &t, std::ostream &uscita)
{
    // Unlike the text table, the columns run Se, Sve, Sd, Sdv, SDe, with one row per state and
    // period, grouped by state. Se, Sve and SDe are read at every period index, so each needs as
    // many entries as periodi; Sd and Sdv leave their field blank when empty.
    uscita << "stato,T,Se,Sve,Sd,Sdv,SDe\n";
    for (std::size_t k = 0; k < t.spettri.size(); ++k) {
        const OrdinateStato &o = t.ordinate[k];
        for (std::size_t i = 0; i < t.periodi.size(); ++i)
            uscita << t.spettri[k].nome << ',' << Numero(t.periodi[i]) << ',' << Numero(o.Se[i]) << ','
                   << Numero(o.Sve[i]) << ',' << (o.Sd.empty() ? "" : Numero(o.Sd[i])) << ','
                   << (o.Sdv.empty() ? "" : Numero(o.Sdv[i])) << ',' << Numero(o.SDe[i]) << '\n';
    }
}

void ScriveSpettriJson(const TabellaSpettri &t, const SitoCalcolato &s, std::ostream &uscita, const DatiOpera *opera)
{
    using nlohmann::json;
    json stati = json::array();
    for (std::size_t k = 0; k < t.spettri.size(); ++k) {
        const engine::CoefficientiSpettro &c = t.spettri[k].c;
        const OrdinateStato &o = t.ordinate[k];
        json stato = {{"stato", t.spettri[k].nome}, {"TR", t.spettri[k].TR}, {"ag", c.p.ag}, {"Fo", c.p.Fo},
                      {"Tc", c.p.TcS}, {"Ss", c.Ss}, {"St", c.St}, {"S", c.S}, {"Cc", c.Cc}, {"eta", c.eta},
                      {"TB", c.TB}, {"TC", c.TC}, {"TD", c.TD}, {"Fv", c.Fv}, {"Se", o.Se}, {"Sve", o.Sve},
                      {"SDe", o.SDe}};
        // TR_calcolato appears only when work data are passed; with a null opera each state
        // carries just its TR.
        if (opera) stato["TR_calcolato"] = TRCalcolato(*opera, IndiceStato(t.spettri[k].nome));
        // Sd and Sdv are added together, keyed on Sd alone. States without design ordinates have
        // neither key.
        if (!o.Sd.empty()) {
            stato["Sd"] = o.Sd;
            stato["Sdv"] = o.Sdv;
        }
        stati.push_back(std::move(stato));
    }
    const json j = {{"comune", s.dati.comune},
                    {"lon_ed50", s.dati.sito.lon},
                    {"lat_ed50", s.dati.sito.lat},
                    {"suolo", engine::NomeSuolo(t.dati.suolo)},
                    {"topografia", engine::NomeTopografia(t.dati.topografia)},
                    {"h_su_H", t.dati.hSuH},
                    {"smorzamento", t.dati.smorzamento},
                    {"q", t.dati.q},
                    {"q_verticale", t.dati.qVerticale},
                    {"periodi", t.periodi},
                    {"stati", stati}};
    // dump(2) indents by two spaces. Numbers here use nlohmann's own formatting, not Numero.
    uscita << j.dump(2) << '\n';
}

}  // namespace zentavo::cli
