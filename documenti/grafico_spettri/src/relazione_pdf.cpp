// Page layout in millimetres from the top left corner of an A4 sheet, turned
// into device units once (`mm`), so the PDF and an on-screen preview agree.
// Fonts are sized in points and converted the same way.
#include "zentavo/grafico_spettri/relazione_pdf.hpp"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "zentavo/file/file_atomico.hpp"
#include "zentavo/grafico_spettri/grafico_spettri.hpp"
#include "zentavo/engine/interpolazione.hpp"
#include "zentavo/engine/stati_limite.hpp"
#include "zentavo/versione.hpp"

namespace zentavo::grafico_spettri {
namespace {

constexpr double kMargine = 16;  // mm
constexpr double kA4Larghezza = 210, kA4Altezza = 297;

QString N(double v, int decimali) { return QString::number(v, 'f', decimali); }

class Pagina {
public:
    Pagina(QPainter &p, const QRectF &area, double puntiPerMm) : p_(p), area_(area), k_(puntiPerMm) {}

    double Mm(double mm) const { return mm * k_; }
    QPointF Punto(double x, double y) const { return area_.topLeft() + QPointF(Mm(x), Mm(y)); }
    QRectF Rettangolo(double x, double y, double w, double h) const { return QRectF(Punto(x, y), QSizeF(Mm(w), Mm(h))); }

    void Carattere(double punti, bool grassetto = false)
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(Mm(punti * 25.4 / 72)))));
        f.setBold(grassetto);
        p_.setFont(f);
    }

    // A line of text at (x, y) mm, y being the top of the line; returns the
    // line's height in mm.
    double Testo(double x, double y, double w, const QString &t, int allineamento = Qt::AlignLeft)
    {
        const double h = QFontMetricsF(p_.font(), p_.device()).height() / k_;
        p_.drawText(Rettangolo(x, y, w, h), allineamento | Qt::AlignVCenter, t);
        return h;
    }

    double Titolo(double y, const QString &t)
    {
        Carattere(10.5, true);
        p_.setPen(QColor(0x1f, 0x3a, 0x5f));
        const double h = Testo(kMargine, y, kA4Larghezza - 2 * kMargine, t);
        p_.setPen(QPen(QColor(0x1f, 0x3a, 0x5f), Mm(0.2)));
        p_.drawLine(Punto(kMargine, y + h + 0.4), Punto(kA4Larghezza - kMargine, y + h + 0.4));
        p_.setPen(Qt::black);
        return y + h + 2.0;
    }

    // A table: a bold heading row on a tinted band, then the rows; numbers
    // right-aligned in every column but the first. Returns the y below it.
    double Tabella(double y, const std::vector<double> &larghezze, const std::vector<QString> &intestazione,
                   const std::vector<std::vector<QString>> &righe)
    {
        const double riga = 5.0;
        double totale = 0;
        for (double w : larghezze) totale += w;
        p_.fillRect(Rettangolo(kMargine, y, totale, riga), QColor(0xe8, 0xee, 0xf5));
        auto scriveRiga = [&](double yr, const std::vector<QString> &celle) {
            double x = kMargine;
            for (std::size_t i = 0; i < celle.size() && i < larghezze.size(); ++i) {
                Testo(x + 1.5, yr + 0.6, larghezze[i] - 3, celle[i], i == 0 ? Qt::AlignLeft : Qt::AlignRight);
                x += larghezze[i];
            }
        };
        Carattere(8.5, true);
        scriveRiga(y, intestazione);
        Carattere(8.5);
        for (std::size_t r = 0; r < righe.size(); ++r) scriveRiga(y + riga * static_cast<double>(r + 1), righe[r]);
        const double fine = y + riga * static_cast<double>(righe.size() + 1);
        p_.setPen(QPen(QColor(0x90, 0x90, 0x90), Mm(0.15)));
        p_.drawLine(Punto(kMargine, y), Punto(kMargine + totale, y));
        p_.drawLine(Punto(kMargine, y + riga), Punto(kMargine + totale, y + riga));
        p_.drawLine(Punto(kMargine, fine), Punto(kMargine + totale, fine));
        p_.setPen(Qt::black);
        return fine + 3.0;
    }

    QPainter &p_;

private:
    QRectF area_;
    double k_;
};

const char *const kClassiUso[] = {"I", "II", "III", "IV"};

}  // namespace

void DisegnaRelazione(QPainter &p, const QRectF &pagina, double puntiPerMm, const DatiRelazione &d)
{
    auto esito = engine::CalcolaSpettriSito(d.rec, d.spettro);
    if (auto *errore = std::get_if<std::string>(&esito)) throw std::runtime_error(*errore);
    const engine::SpettriSito &spettri = std::get<engine::SpettriSito>(esito);

    p.save();
    p.fillRect(pagina, Qt::white);
    Pagina g(p, pagina, puntiPerMm);
    const double larghezza = kA4Larghezza - 2 * kMargine;
    double y = kMargine;

    g.Carattere(15, true);
    p.setPen(QColor(0x1f, 0x3a, 0x5f));
    y += g.Testo(kMargine, y, larghezza, QStringLiteral("Azione sismica di progetto"));
    g.Carattere(9.5);
    p.setPen(QColor(0x40, 0x40, 0x40));
    y += g.Testo(kMargine, y, larghezza,
                 QStringLiteral("Parametri sismici del sito e spettri di risposta - D.M. 14/01/2008"));
    p.setPen(Qt::black);
    y += 4;

    // Site.
    y = g.Titolo(y, QStringLiteral("1. Sito"));
    g.Carattere(9);
    const QString comune = d.comune.isEmpty() ? QStringLiteral("sito indicato per coordinate")
                           : d.provincia.isEmpty() ? d.comune
                                                   : QStringLiteral("%1 (%2)").arg(d.comune, d.provincia);
    const QString altitudine = d.altitudine ? QStringLiteral("%1 m s.l.m.").arg(N(*d.altitudine, 0))
                                            : QStringLiteral("non disponibile");
    const double colonna = 42;
    const std::pair<QString, QString> sito[] = {
        {QStringLiteral("Comune"), comune},
        {QStringLiteral("Coordinate WGS84"),
         QStringLiteral("longitudine %1°  latitudine %2°").arg(N(d.lonWgs84, 4), N(d.latWgs84, 4))},
        {QStringLiteral("Coordinate ED50"),
         QStringLiteral("longitudine %1°  latitudine %2°").arg(N(d.lonEd50, 4), N(d.latEd50, 4))},
        {QStringLiteral("Altitudine"), altitudine},
    };
    for (const auto &[chiave, valore] : sito) {
        g.Carattere(9, true);
        g.Testo(kMargine, y, colonna, chiave);
        g.Carattere(9);
        y += g.Testo(kMargine + colonna, y, larghezza - colonna, valore) + 0.6;
    }
    y += 3;

    // Grid points.
    y = g.Titolo(y, QStringLiteral("2. Punti del reticolo di riferimento intorno al sito"));
    std::vector<std::vector<QString>> punti;
    for (int k = 0; k < 4; ++k) {
        const int32_t id = d.rec.NumPunti[k];
        if (id == 0) continue;  // a repeated vertex
        const float lon = d.rec.LonPunti[k], lat = d.rec.LatPunti[k];
        const float distanza = engine::DistanzaGeodetica(static_cast<float>(d.latEd50), static_cast<float>(d.lonEd50), lat, lon);
        punti.push_back({QString::number(id), N(lon, 4), N(lat, 4), N(distanza / 1000.0, 3)});
    }
    if (d.rec.NumVert <= 2) {
        // A small island: the decree's own values, no grid mesh around it.
        g.Carattere(9);
        y += g.Testo(kMargine, y, larghezza,
                     QStringLiteral("Sito in zona di isola minore: valori del D.M. 14/01/2008, Allegato B, "
                                    "tabella 2 (nessuna maglia del reticolo)")) +
             3;
    } else {
        y = g.Tabella(y, {30, 40, 40, 40},
                      {QStringLiteral("ID"), QStringLiteral("Lon ED50 [°]"), QStringLiteral("Lat ED50 [°]"),
                       QStringLiteral("Distanza [km]")},
                      punti);
    }

    // Work data and limit states.
    y = g.Titolo(y, QStringLiteral("3. Opera e parametri per gli stati limite"));
    const int cu = std::clamp(d.CU, 1, 4);
    const double VR = std::max(35.0, d.VN * static_cast<double>(engine::CoefficienteUso(static_cast<uint8_t>(cu))));
    g.Carattere(9);
    y += g.Testo(kMargine, y, larghezza,
                 QStringLiteral("Vita nominale VN = %1 anni;  classe d'uso %2 (CU = %3);  VR = VN·CU = %4 anni "
                                "(non meno di 35)")
                     .arg(d.VN)
                     .arg(QLatin1String(kClassiUso[cu - 1]))
                     .arg(N(engine::CoefficienteUso(static_cast<uint8_t>(cu)), 1))
                     .arg(N(VR, 0))) +
         1.5;
    const char *const kPVR[] = {"81 %", "63 %", "10 %", "5 %"};
    std::vector<std::vector<QString>> stati;
    for (std::size_t i = 0; i < spettri.size(); ++i) {
        const auto &s = spettri[i];
        stati.push_back({QLatin1String(s.nome), QLatin1String(kPVR[i]), N(s.TR, 0), N(s.c.p.ag, 3), N(s.c.p.Fo, 3),
                         N(s.c.p.TcS, 3)});
    }
    y = g.Tabella(y, {26, 26, 30, 30, 30, 36},
                  {QStringLiteral("Stato limite"), QStringLiteral("PVR"), QStringLiteral("TR [anni]"),
                   QStringLiteral("ag [g]"), QStringLiteral("Fo"), QStringLiteral("Tc* [s]")},
                  stati);

    // Spectra.
    y = g.Titolo(y, QStringLiteral("4. Spettri di risposta elastici orizzontali (par. 3.2.3.2.1)"));
    g.Carattere(9);
    y += g.Testo(kMargine, y, larghezza,
                 QStringLiteral("Categoria di sottosuolo %1;  categoria topografica %2 (h/H = %3);  smorzamento "
                                "ξ = %4 %")
                     .arg(QLatin1String(engine::NomeSuolo(d.spettro.suolo)), QLatin1String(engine::NomeTopografia(d.spettro.topografia)),
                          N(d.spettro.hSuH, 2), N(d.spettro.smorzamento, 1))) +
         1.5;
    std::vector<std::vector<QString>> coefficienti;
    for (const auto &s : spettri)
        coefficienti.push_back({QLatin1String(s.nome), N(s.c.Ss, 3), N(s.c.St, 3), N(s.c.S, 3), N(s.c.Cc, 3),
                                N(s.c.eta, 3), N(s.c.TB, 3), N(s.c.TC, 3), N(s.c.TD, 3)});
    y = g.Tabella(y, {22, 18, 18, 18, 20, 18, 22, 22, 20},
                  {QStringLiteral("Stato"), QStringLiteral("Ss"), QStringLiteral("St"), QStringLiteral("S"),
                   QStringLiteral("Cc"), QStringLiteral("η"), QStringLiteral("TB [s]"), QStringLiteral("TC [s]"),
                   QStringLiteral("TD [s]")},
                  coefficienti);

    const auto periodi = std::get<std::vector<double>>(engine::PeriodiSpettro(0.01, 4.0));
    const double piede = kA4Altezza - kMargine - 14;
    DisegnaGrafico(p, g.Rettangolo(kMargine, y, larghezza, std::min(115.0, piede - y - 3)),
                   GraficoSpettriSito(spettri, engine::TipoSpettro::ElasticoOrizzontale, periodi));

    // Sources.
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), g.Mm(0.15)));
    p.drawLine(g.Punto(kMargine, piede), g.Punto(kA4Larghezza - kMargine, piede));
    p.setPen(QColor(0x40, 0x40, 0x40));
    g.Carattere(7.5);
    double yp = piede + 1;
    yp += g.Testo(kMargine, yp, larghezza,
                  QStringLiteral("Reticolo di riferimento: D.M. 14/01/2008, Allegato B, tabella 1 (10 751 nodi), file "
                                 "GeoDati.dat; interpolazione secondo l'Allegato A."));
    yp += g.Testo(kMargine, yp, larghezza,
                  QStringLiteral("Riferimento normativo: D.M. 14 gennaio 2008, Norme tecniche per le costruzioni, "
                                 "par. 2.4 (VN, CU, VR), 3.2.1-3.2.3 e Allegati A e B."));
    g.Testo(kMargine, yp, larghezza,
            QStringLiteral("Elaborato con Zentavo %1 il %2")
                .arg(QLatin1String(libreria::kVersioneZentavo), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    p.restore();
}

void ScriveRelazionePdf(const std::filesystem::path &percorso, const DatiRelazione &d)
{
    QByteArray contenuto;
    {
        QBuffer buffer(&contenuto);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        pdf.setTitle(QStringLiteral("Azione sismica di progetto - %1").arg(d.comune));
        pdf.setCreator(QStringLiteral("Zentavo"));
        QPainter p(&pdf);
        if (!p.isActive()) throw std::runtime_error("Impossibile creare il documento PDF");
        const double puntiPerMm = pdf.resolution() / 25.4;
        DisegnaRelazione(p, QRectF(0, 0, kA4Larghezza * puntiPerMm, kA4Altezza * puntiPerMm), puntiPerMm, d);
    }
    file::ScriveFileAtomico(percorso, std::string_view(contenuto.constData(), static_cast<std::size_t>(contenuto.size())));
}

}  // namespace zentavo::grafico_spettri
