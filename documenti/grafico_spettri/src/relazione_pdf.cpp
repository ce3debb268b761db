// The report's sections in their order, each a function of the data; the
// page flow (breaks, footers) is the Impaginatore's. The document is drawn
// twice: once to count its pages, then for real with "Pagina n di N".
#include "zentavo/grafico_spettri/relazione_pdf.hpp"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "impaginatore.hpp"
#include "mappa_relazione.hpp"
#include "zentavo/engine/interpolazione.hpp"
#include "zentavo/engine/isole.hpp"
#include "zentavo/engine/stati_limite.hpp"
#include "zentavo/file/file_atomico.hpp"
#include "zentavo/grafico_spettri/grafico_spettri.hpp"
#include "zentavo/rapporto/righe_rapporto.hpp"

namespace zentavo::grafico_spettri {
namespace {

QString N(double v, int decimali) { return QString::number(v, 'f', decimali); }
QString Q(const std::string &t) { return QString::fromStdString(t); }

// A coordinate to five decimals (about a metre): the engine works in single
// precision, so further digits would show its rounding, not the position.
QString Grado(double v) { return N(static_cast<float>(v), 5); }

// A signed percentage to one decimal, with no "-0.0" for a change that
// rounds to nothing.
QString Percento(double v)
{
    // Example: v = −0.04 → round(−0.4) = −0.0, which compares equal to 0 and is replaced by +0.0,
    // so it prints "0.0".
    const double arrotondato = std::round(v * 10) / 10;
    return N(arrotondato == 0 ? 0.0 : arrotondato, 1);
}

// Looked up by position: cu − 1, the index of the limit state, and the direction index. With four
// PVR entries and eight directions, those indices have to stay below 4 and 8.
const char *const kClassiUso[] = {"I", "II", "III", "IV"};
const char *const kPVR[] = {"81 %", "63 %", "10 %", "5 %"};
const char *const kDirezioni[] = {"N", "NE", "E", "SE", "S", "SO", "O", "NO"};

// The periods of the tables of ordinates: denser where the spectra bend.
// The full axis at any step comes from `zentavo spettri --formato csv`.
constexpr std::array<double, 21> kPeriodiTabella = {0,   0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.7,
                                                    0.8, 0.9,  1.0, 1.2,  1.5, 2.0,  2.5, 3.0, 3.5, 4.0};

// The engine returns either the ordinate or an error text. The error becomes an exception, which
// ends the whole report before anything is written to disk.
double Ordinata(const engine::CoefficientiSpettro &c, engine::TipoSpettro tipo, double T)
{
    auto esito = engine::OrdinataSpettro(c, tipo, T);
    if (auto *errore = std::get_if<std::string>(&esito)) throw std::runtime_error(*errore);
    return std::get<double>(esito);
}

// The ED50 site in single precision, in the form the `rapporto` functions take.
rapporto::PuntoED50 SitoEd50(const DatiRelazione &d)
{
    return {static_cast<float>(d.lonEd50), static_cast<float>(d.latEd50)};
}

QString Altitudine(const DatiRelazione &d)
{
    // An altitude's source is appended in parentheses only when one is given.
    if (!d.altitudine) return QStringLiteral("non disponibile");
    QString t = QStringLiteral("%1 m s.l.m.").arg(N(*d.altitudine, 0));
    if (!d.fonteAltitudine.isEmpty()) t += QStringLiteral(" (%1)").arg(d.fonteAltitudine);
    return t;
}

void Intestazione(Impaginatore &g)
{
    // Drawn with Paragrafo, so the document's heading has no rule under it and reserves no room
    // for what follows.
    g.Paragrafo(QStringLiteral("Azione sismica di progetto"), 15, true, QColor(0x1f, 0x3a, 0x5f));
    g.Paragrafo(QStringLiteral("Parametri sismici del sito e spettri di risposta - D.M. 14/01/2008"), 9.5, false,
                QColor(0x40, 0x40, 0x40));
    g.Avanza(3);
}

void SezioneOpera(Impaginatore &g, const LavoroRelazione &l)
{
    // Blank or whitespace-only fields print as "-"; the others are trimmed.
    auto valore = [](const QString &t) { return t.trimmed().isEmpty() ? QStringLiteral("-") : t.trimmed(); };
    g.Titolo(QStringLiteral("1. Opera"));
    g.Voci({{QStringLiteral("Opera"), valore(l.opera)},
            {QStringLiteral("Committente"), valore(l.committente)},
            {QStringLiteral("Progettista"), valore(l.progettista)},
            {QStringLiteral("Note"), valore(l.note)}});
    g.Avanza(3);
}

void SezioneSito(Impaginatore &g, const DatiRelazione &d)
{
    g.Titolo(QStringLiteral("2. Sito"));
    // Without a comune a placeholder is printed. A comune found from the coordinates gets a note
    // saying so.
    QString comune = d.comune.isEmpty() ? QStringLiteral("nessun comune contiene il punto indicato") : NomeSito(d);
    if (d.comuneDalleCoordinate && !d.comune.isEmpty()) comune += QStringLiteral(" (comune che contiene il punto indicato)");
    // The distance between the WGS84 and ED50 points, printed in whole metres. Note that the
    // arguments go latitude before longitude.
    const double spostamento = engine::DistanzaGeodetica(static_cast<float>(d.latWgs84), static_cast<float>(d.lonWgs84),
                                                         static_cast<float>(d.latEd50), static_cast<float>(d.lonEd50));
    // The name column is 50 mm here, wider than the default 42 mm, for these longer labels.
    g.Voci({{QStringLiteral("Comune"), comune},
            {QStringLiteral("Coordinate WGS84"),
             QStringLiteral("longitudine %1°  latitudine %2°").arg(Grado(d.lonWgs84), Grado(d.latWgs84))},
            {QStringLiteral("Coordinate ED50"),
             QStringLiteral("longitudine %1°  latitudine %2°").arg(Grado(d.lonEd50), Grado(d.latEd50))},
            {QStringLiteral("Spostamento di datum"),
             QStringLiteral("%1 m tra il punto WGS84 e il punto ED50 (Molodensky standard)").arg(N(spostamento, 0))},
            {QStringLiteral("Altitudine"), Altitudine(d)}},
           50);
    g.Avanza(2);
    // The map is drawn only when one was given with a non-null picture, which keeps the proportion
    // in DisegnaMappaSito clear of a zero width.
    if (d.mappa && !d.mappa->immagine.isNull()) DisegnaMappaSito(g, *d.mappa);
}

void SezionePunti(Impaginatore &g, const DatiRelazione &d)
{
    g.Titolo(QStringLiteral("3. Punti del reticolo di riferimento e pesi dell'interpolazione"));
    // A non-zero zone means a Table 2 island: there is no node table, and the section ends early.
    if (const int zona = rapporto::ZonaTabella2(d.rec, SitoEd50(d)); zona != 0) {
        // A small island: the decree's own values, no grid mesh around it;
        // the island group named as the text report names it.
        g.Voci({{QStringLiteral("Isole della Tabella 2"), QString::fromUtf8(engine::IsoleDellaZona(zona))}}, 50);
        g.Paragrafo(QStringLiteral("Valori calcolati con riferimento al D.M. 14/01/2008 - Allegato B - Tabella 2 "
                                   "(nessuna maglia del reticolo, nessun peso)."),
                    8, false, QColor(0x40, 0x40, 0x40));
        g.Avanza(3);
        return;
    }
    // One row per weighted node, with the distance turned to km. A last row carries the sum of the
    // weights, with its middle cells left empty.
    const auto nodi = rapporto::NodiPesati(d.rec, SitoEd50(d));
    std::vector<std::vector<QString>> righe;
    double somma = 0;
    for (const rapporto::NodoPesato &n : nodi) {
        righe.push_back({QString::number(n.id), N(n.lon, 4), N(n.lat, 4), N(n.distanza / 1000.0, 3), N(n.peso, 7)});
        somma += n.peso;
    }
    righe.push_back({QStringLiteral("Somma dei pesi"), {}, {}, {}, N(somma, 7)});
    // The widths add up to 178 mm, the usable width.
    g.Tabella({34, 34, 34, 34, 42},
              {QStringLiteral("ID"), QStringLiteral("Lon ED50 [°]"), QStringLiteral("Lat ED50 [°]"),
               QStringLiteral("Distanza [km]"), QStringLiteral("Peso")},
              righe);
    g.Paragrafo(QStringLiteral("Punti in ordine di identificativo crescente. Peso di ciascun punto = (1/d) / Σ(1/d), "
                               "con d la distanza geodetica dal sito (Allegato A): ag, Fo e Tc* del sito sono le "
                               "medie dei valori dei punti con questi pesi."),
                8, false, QColor(0x40, 0x40, 0x40));
    g.Avanza(3);
}

void SezioneStatiLimite(Impaginatore &g, const DatiRelazione &d, const engine::SpettriSito &spettri)
{
    // Clamping to 1–4 keeps `kClassiUso[cu - 1]` in range.
    const int cu = std::clamp(d.CU, 1, 4);
    // The return periods the grid's range clamped, in the command's words:
    // with the heading and the table on one page, beside the TR they explain.
    const std::vector<std::string> note = rapporto::NoteTRLimitati(d.normativa, d.VN, static_cast<uint8_t>(cu));
    // Keeps the heading with about 12 mm for the paragraph, the whole table and 5 mm per note.
    // Example: 4 spectra and 1 note → 12 + 25 + 5 = 42 mm.
    g.Titolo(QStringLiteral("4. Opera e parametri per gli stati limite"),
             12 + kRigaTabella * static_cast<double>(spettri.size() + 1) + 5.0 * static_cast<double>(note.size()));
    const double coefficiente = engine::CoefficienteUso(static_cast<uint8_t>(cu));
    // VR is never below 35 years. Example: VN = 30 with a coefficient of 1.0 prints VR = 35.
    const double VR = std::max(35.0, d.VN * coefficiente);
    g.Paragrafo(QStringLiteral("Vita nominale VN = %1 anni;  classe d'uso %2 (CU = %3);  VR = VN·CU = %4 anni "
                               "(non meno di 35)")
                    .arg(d.VN)
                    .arg(QLatin1String(kClassiUso[cu - 1]), N(coefficiente, 1), N(VR, 0)));
    std::vector<std::vector<QString>> stati;
    for (std::size_t i = 0; i < spettri.size(); ++i) {
        const auto &s = spettri[i];
        // The PVR is taken by the spectrum's position `i`, not by its name.
        stati.push_back({QLatin1String(s.nome), QLatin1String(kPVR[i]), N(s.TR, 0), N(s.c.p.ag, 3), N(s.c.p.Fo, 3),
                         N(s.c.p.TcS, 3)});
    }
    g.Tabella({26, 26, 30, 30, 30, 36},
              {QStringLiteral("Stato limite"), QStringLiteral("PVR"), QStringLiteral("TR [anni]"),
               QStringLiteral("ag [g]"), QStringLiteral("Fo"), QStringLiteral("Tc* [s]")},
              stati);
    for (const std::string &nota : note) g.Paragrafo(Q(nota), 8.5, false, QColor(0x40, 0x40, 0x40));
}

void SezioneCurvaTR(Impaginatore &g, const rapporto::AnalisiSito &a)
{
    g.Titolo(QStringLiteral("5. Pericolosità del sito: ag, Fo, Tc* ai nove periodi di ritorno del reticolo"), 60);
    std::vector<std::vector<QString>> righe;
    DatiGrafico grafico;
    grafico.etichettaX = QStringLiteral("TR [anni]");
    grafico.etichettaY = QStringLiteral("ag [g]");
    Curva curva{QStringLiteral("ag del sito"), ColoreStatoLimite(2), {}, {}};
    for (const rapporto::PuntoCurvaTR &p : a.curva) {
        righe.push_back({QString::number(p.TR), N(p.ag, 4), N(p.Fo, 3), N(p.TcS, 3)});
        curva.x.push_back(p.TR);
        curva.y.push_back(p.ag);
    }
    grafico.curve.push_back(std::move(curva));
    // The table fills the left 84 mm. The chart is drawn to its right from 90 mm in, over the same
    // span: y1 includes the 3 mm gap that Tabella adds, so that gap is taken off.
    const double y0 = g.y();
    g.Tabella({22, 22, 18, 22}, {QStringLiteral("TR [anni]"), QStringLiteral("ag [g]"), QStringLiteral("Fo"),
                                 QStringLiteral("Tc* [s]")},
              righe);
    const double y1 = g.y();
    DisegnaGrafico(g.Painter(), g.Rettangolo(kMargine + 90, y0, kLarghezzaUtile - 90, y1 - y0 - 3), grafico);
}

void SezioneSensibilita(Impaginatore &g, const rapporto::AnalisiSito &a)
{
    g.Titolo(QStringLiteral("6. Sensibilità alla posizione"), 70);
    std::vector<std::vector<QString>> righe;
    // A neighbour outside the grid prints "fuori griglia" with an empty deviation. A deviation is
    // computed only when the site's ag is positive. Example: 0.210 against 0.200 → "5.0".
    for (std::size_t k = 0; k < a.intorno.size(); ++k) {
        const rapporto::PuntoIntorno &p = a.intorno[k];
        righe.push_back({QLatin1String(kDirezioni[k]), N(p.punto.lon, 5), N(p.punto.lat, 5),
                         p.ag ? N(*p.ag, 4) : QStringLiteral("fuori griglia"),
                         p.ag && a.agSLV > 0 ? Percento((*p.ag - a.agSLV) / a.agSLV * 100) : QString()});
    }
    // `kRaggioIntorno` is divided by 1000, so it is in metres and shows as whole km.
    g.Paragrafo(QStringLiteral("ag allo SLV nel sito e in otto punti a %1 km intorno (coordinate ED50):")
                    .arg(N(rapporto::kRaggioIntorno / 1000, 0)));
    g.Tabella({26, 34, 34, 34, 34},
              {QStringLiteral("Direzione"), QStringLiteral("Lon ED50 [°]"), QStringLiteral("Lat ED50 [°]"),
               QStringLiteral("ag SLV [g]"), QStringLiteral("Scarto [%]")},
              righe);
    g.Paragrafo(QStringLiteral("ag SLV nel sito %1 g; nell'intorno da %2 a %3 g: scarto massimo %4 % del valore del "
                               "sito (soglia di attenzione %5 %).")
                    .arg(N(a.agSLV, 4), N(a.agMinimo, 4), N(a.agMassimo, 4), N(a.scarto, 1),
                         N(rapporto::kSogliaSensibilita, 0)));
    // The bold red warning appears only when the analysis flags the site as sensitive.
    if (a.sensibile)
        g.Paragrafo(QStringLiteral("ATTENZIONE: il valore varia sensibilmente nell'intorno del sito: verificare la "
                                   "posizione."),
                    9, true, QColor(0xc0, 0x1c, 0x28));
    QStringList senza;
    for (int32_t id : a.nodiSenzaConversione) senza << QString::number(id);
    // Lists the nodes found without conversion; an empty list prints "(nessuno: fuori griglia)".
    const QString datum = a.datumCambiaNodi
        ? QStringLiteral("La conversione WGS84 -> ED50 cambia i punti del reticolo: senza conversione il punto "
                         "cadrebbe tra i punti %1. Le coordinate devono essere nel datum dichiarato.")
              .arg(senza.isEmpty() ? QStringLiteral("(nessuno: fuori griglia)") : senza.join(QStringLiteral(", ")))
        : QStringLiteral("La conversione WGS84 -> ED50 non cambia i punti del reticolo intorno al sito.");
    g.Paragrafo(datum);
    g.Avanza(3);
}

// Each period gives one row: T, then the elastic ordinate of every spectrum, then the design
// ordinate of the spectra from index 2 on. With four spectra that is 1 + 4 + 2 = 7 cells, matching
// the seven columns of the ordinate tables.
std::vector<std::vector<QString>> TabellaOrdinate(const engine::SpettriSito &spettri, engine::TipoSpettro elastico,
                                                  engine::TipoSpettro progetto)
{
    std::vector<std::vector<QString>> righe;
    for (double T : kPeriodiTabella) {
        std::vector<QString> riga{N(T, 2)};
        for (const auto &s : spettri) riga.push_back(N(Ordinata(s.c, elastico, T), 4));
        for (std::size_t i = 2; i < spettri.size(); ++i) riga.push_back(N(Ordinata(spettri[i].c, progetto, T), 4));
        righe.push_back(std::move(riga));
    }
    return righe;
}

void SezioneSpettriOrizzontali(Impaginatore &g, const DatiRelazione &d, const engine::SpettriSito &spettri)
{
    g.Titolo(QStringLiteral("7. Spettri di risposta orizzontali: elastici (par. 3.2.3.2.1) e di progetto (par. 3.2.3.5)"),
             120);
    g.Paragrafo(QStringLiteral("Categoria di sottosuolo %1;  categoria topografica %2 (h/H = %3);  smorzamento ξ = %4 %;  "
                               "fattore di struttura q = %5 (spettro di progetto Sd di SLV e SLC).")
                    .arg(QLatin1String(engine::NomeSuolo(d.spettro.suolo)),
                         QLatin1String(engine::NomeTopografia(d.spettro.topografia)), N(d.spettro.hSuH, 2),
                         N(d.spettro.smorzamento, 1), QString::number(d.spettro.q, 'g', 4)));
    std::vector<std::vector<QString>> coefficienti;
    for (const auto &s : spettri)
        coefficienti.push_back({QLatin1String(s.nome), N(s.c.Ss, 3), N(s.c.St, 3), N(s.c.S, 3), N(s.c.Cc, 3),
                                N(s.c.eta, 3), N(s.c.TB, 3), N(s.c.TC, 3), N(s.c.TD, 3)});
    g.Tabella({22, 18, 18, 18, 20, 18, 22, 22, 20},
              {QStringLiteral("Stato"), QStringLiteral("Ss"), QStringLiteral("St"), QStringLiteral("S"),
               QStringLiteral("Cc"), QStringLiteral("η"), QStringLiteral("TB [s]"), QStringLiteral("TC [s]"),
               QStringLiteral("TD [s]")},
              coefficienti);
    // std::get throws std::bad_variant_access if the engine returned an error instead of the
    // periods.
    const auto periodi = std::get<std::vector<double>>(engine::PeriodiSpettro(0.01, 4.0));
    DisegnaGrafico(g.Painter(), g.Blocco(95),
                   GraficoFamiglie(spettri, {FamigliaCurve::Elastico, FamigliaCurve::Progetto}, periodi));
    // 115 mm covers the ordinate table that follows: 21 periods plus the heading make 22 × 5 = 110
    // mm, plus the heading's own height.
    g.Titolo(QStringLiteral("Ordinate degli spettri orizzontali [g]"), 115);
    g.Tabella({22, 23, 23, 23, 23, 25, 25},
              {QStringLiteral("T [s]"), QStringLiteral("Se SLO"), QStringLiteral("Se SLD"), QStringLiteral("Se SLV"),
               QStringLiteral("Se SLC"), QStringLiteral("Sd SLV"), QStringLiteral("Sd SLC")},
              TabellaOrdinate(spettri, engine::TipoSpettro::ElasticoOrizzontale, engine::TipoSpettro::ProgettoOrizzontale));
}

void SezioneSpettriVerticali(Impaginatore &g, const DatiRelazione &d, const engine::SpettriSito &spettri)
{
    g.Titolo(QStringLiteral("8. Spettri di risposta verticali: elastici (par. 3.2.3.2.2) e di progetto (par. 3.2.3.5)"),
             120);
    g.Paragrafo(QStringLiteral("Ss = 1 per ogni categoria di sottosuolo;  St della categoria topografica %1;  "
                               "smorzamento ξ = %2 %;  fattore di struttura verticale q = %3 (spettro Sd,v di SLV e SLC).")
                    .arg(QLatin1String(engine::NomeTopografia(d.spettro.topografia)), N(d.spettro.smorzamento, 1),
                         QString::number(d.spettro.qVerticale, 'g', 4)));
    std::vector<std::vector<QString>> coefficienti;
    for (const auto &s : spettri)
        coefficienti.push_back({QLatin1String(s.nome), N(s.c.Fv, 3), N(s.c.St, 3), N(s.c.eta, 3), N(s.c.TBv, 3),
                                N(s.c.TCv, 3), N(s.c.TDv, 3)});
    g.Tabella({22, 24, 24, 24, 24, 24, 24},
              {QStringLiteral("Stato"), QStringLiteral("Fv"), QStringLiteral("St"), QStringLiteral("η"),
               QStringLiteral("TB [s]"), QStringLiteral("TC [s]"), QStringLiteral("TD [s]")},
              coefficienti);
    const auto periodi = std::get<std::vector<double>>(engine::PeriodiSpettro(0.01, 4.0));
    DisegnaGrafico(g.Painter(), g.Blocco(95), GraficoFamiglie(spettri, {FamigliaCurve::Verticale}, periodi));
    g.Titolo(QStringLiteral("Ordinate degli spettri verticali [g]"), 115);
    g.Tabella({22, 23, 23, 23, 23, 25, 25},
              {QStringLiteral("T [s]"), QStringLiteral("Sve SLO"), QStringLiteral("Sve SLD"), QStringLiteral("Sve SLV"),
               QStringLiteral("Sve SLC"), QStringLiteral("Sd,v SLV"), QStringLiteral("Sd,v SLC")},
              TabellaOrdinate(spettri, engine::TipoSpettro::ElasticoVerticale, engine::TipoSpettro::ProgettoVerticale));
    g.Paragrafo(QStringLiteral("Ordinate a passo qualsiasi: zentavo spettri --passo 0.01 --formato csv."), 8, false,
                QColor(0x40, 0x40, 0x40));
    g.Avanza(3);
}

void SezioneRiproducibilita(Impaginatore &g, const rapporto::Riproducibilita &r)
{
    g.Titolo(QStringLiteral("9. Riproducibilità"), 60);
    std::vector<std::pair<QString, QString>> voci;
    for (const auto &[nome, valore] : rapporto::VociRiproducibilita(r)) voci.emplace_back(Q(nome), Q(valore));
    g.Voci(voci, 54);
    g.Avanza(3);
}

void SezioneRiferimenti(Impaginatore &g)
{
    g.Titolo(QStringLiteral("Riferimenti"), 15);
    const QColor grigio(0x40, 0x40, 0x40);
    g.Paragrafo(QStringLiteral("Reticolo di riferimento: D.M. 14/01/2008, Allegato B, tabella 1 (10 751 nodi), file "
                               "GeoDati.dat; interpolazione secondo l'Allegato A."),
                8, false, grigio);
    g.Paragrafo(QStringLiteral("Riferimento normativo: D.M. 14 gennaio 2008, Norme tecniche per le costruzioni, "
                               "par. 2.4 (VN, CU, VR), 3.2.1-3.2.3, 3.2.3.5 e Allegati A e B."),
                8, false, grigio);
}

// The sections are drawn in the report's order. The pericolosità and sensitivity sections need the
// analysis, and riproducibilità is optional. Chiude comes last, for the final footer.
void DisegnaDocumento(Impaginatore &g, const DatiRelazione &d, const engine::SpettriSito &spettri)
{
    Intestazione(g);
    SezioneOpera(g, d.lavoro);
    SezioneSito(g, d);
    SezionePunti(g, d);
    SezioneStatiLimite(g, d, spettri);
    if (d.analisi) {
        SezioneCurvaTR(g, *d.analisi);
        SezioneSensibilita(g, *d.analisi);
    }
    SezioneSpettriOrizzontali(g, d, spettri);
    SezioneSpettriVerticali(g, d, spettri);
    if (d.riproducibilita) SezioneRiproducibilita(g, *d.riproducibilita);
    SezioneRiferimenti(g);
    g.Chiude();
}

// The document drawn once into `contenuto`; returns its page count.
int Disegna(QByteArray &contenuto, const DatiRelazione &d, const engine::SpettriSito &spettri, int totale)
{
    // The PDF is written into memory first; the file on disk is touched only after both passes
    // succeed.
    QBuffer buffer(&contenuto);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    // A4 portrait with no margins, so the device's origin is the sheet's corner, as the
    // Impaginatore's millimetres assume.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    pdf.setTitle(QStringLiteral("Azione sismica di progetto - %1").arg(NomeSito(d)));
    pdf.setCreator(QStringLiteral("Zentavo"));
    QPainter p(&pdf);
    // A painter that could not start on the writer raises an exception instead of producing an
    // empty document.
    if (!p.isActive()) throw std::runtime_error("Impossibile creare il documento PDF");
    // 300 dpi / 25.4 ≈ 11.81 device units per millimetre.
    Impaginatore g(p, pdf, pdf.resolution() / 25.4,
                   QStringLiteral("Azione sismica di progetto - %1").arg(NomeSito(d)), totale);
    DisegnaDocumento(g, d, spettri);
    // After Chiude, the page number is the page count.
    return g.Pagina();
}

}  // namespace

QString NomeSito(const DatiRelazione &d)
{
    // Without a comune the site is named by its WGS84 coordinates to 4 decimals. A provincia, when
    // given, follows in parentheses.
    if (d.comune.isEmpty())
        return QStringLiteral("lon %1°, lat %2° (WGS84)").arg(N(d.lonWgs84, 4), N(d.latWgs84, 4));
    return d.provincia.isEmpty() ? d.comune : QStringLiteral("%1 (%2)").arg(d.comune, d.provincia);
}

void ScriveRelazionePdf(const std::filesystem::path &percorso, const DatiRelazione &d)
{
    // Every caller's record reads as the text report prints it: a small
    // island's table values, not the weighted mean of four equal ones.
    if (!rapporto::SitoCalcolabile(d.rec, SitoEd50(d))) throw std::runtime_error(rapporto::kRigaSitoNonValido);
    DatiRelazione stampata = d;
    // A copy carries the record as the text report prints it, so every section and the spectra use
    // the same values.
    stampata.rec = rapporto::RecordDaStampare(d.rec, SitoEd50(d));
    auto esito = engine::CalcolaSpettriSito(stampata.rec, d.spettro);
    if (auto *errore = std::get_if<std::string>(&esito)) throw std::runtime_error(*errore);
    const engine::SpettriSito &spettri = std::get<engine::SpettriSito>(esito);

    // The first pass draws into a discarded buffer with total 0 and only counts pages. The second
    // draws with "Pagina n di N". Footers never move the cursor, so both passes break at the same
    // places. The file is written atomically only at the end.
    QByteArray prova, contenuto;
    const int pagine = Disegna(prova, stampata, spettri, 0);
    Disegna(contenuto, stampata, spettri, pagine);
    file::ScriveFileAtomico(percorso, std::string_view(contenuto.constData(), static_cast<std::size_t>(contenuto.size())));
}

}  // namespace zentavo::grafico_spettri
