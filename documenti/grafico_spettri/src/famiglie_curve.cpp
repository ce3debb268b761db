// The curves of a chart by family: each family is the decree's spectrum of
// one kind for the states it applies to (the design spectra for the ultimate
// limit states only), told apart by the line's pattern, the state by its
// colour.
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <string>

#include "zentavo/grafico_spettri/grafico_spettri.hpp"

namespace zentavo::grafico_spettri {
namespace {

struct Famiglia {
    const char *nome;
    FamigliaCurve famiglia;
};
constexpr Famiglia kFamiglie[] = {{"elastico", FamigliaCurve::Elastico},
                                  {"progetto", FamigliaCurve::Progetto},
                                  {"verticale", FamigliaCurve::Verticale},
                                  {"spostamento", FamigliaCurve::Spostamento}};

// The curves of one spectrum kind for the states from `primo` (0 = SLO,
// 2 = SLV) on.
void AggiungeCurve(DatiGrafico &dati, const engine::SpettriSito &spettri, engine::TipoSpettro tipo,
                   const std::vector<double> &periodi, std::size_t primo, const QString &sigla, const QString &nota,
                   Qt::PenStyle tratto)
{
    for (std::size_t i = primo; i < spettri.size(); ++i) {
        Curva c{QStringLiteral("%1 %2%3").arg(sigla, QLatin1String(spettri[i].nome), nota), ColoreStatoLimite(i),
                periodi, std::vector<double>(periodi.size()), tratto};
        engine::CalcolaSpettro(spettri[i].c, tipo, c.x, c.y);
        dati.curve.push_back(std::move(c));
    }
}

QString NotaQ(double q) { return QStringLiteral(" (q = %1)").arg(q, 0, 'g', 4); }

}  // namespace

std::optional<FamigliaCurve> FamigliaDaTesto(std::string_view testo)
{
    std::string minuscolo(testo);
    std::transform(minuscolo.begin(), minuscolo.end(), minuscolo.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Famiglia &f : kFamiglie)
        if (minuscolo == f.nome) return f.famiglia;
    return std::nullopt;
}

DatiGrafico GraficoFamiglie(const engine::SpettriSito &spettri, const std::vector<FamigliaCurve> &famiglie,
                            const std::vector<double> &periodi, const QString &titolo)
{
    DatiGrafico dati;
    dati.titolo = titolo;
    QStringList ordinate;
    std::vector<FamigliaCurve> fatte;
    for (const FamigliaCurve f : famiglie) {
        if (std::find(fatte.begin(), fatte.end(), f) != fatte.end()) continue;
        fatte.push_back(f);
        const engine::CoefficientiSpettro &c = spettri[2].c;  // q is the same for every state
        switch (f) {
        case FamigliaCurve::Elastico:
            AggiungeCurve(dati, spettri, engine::TipoSpettro::ElasticoOrizzontale, periodi, 0, QStringLiteral("Se"), {},
                          Qt::SolidLine);
            ordinate << QStringLiteral("Se");
            break;
        case FamigliaCurve::Progetto:
            AggiungeCurve(dati, spettri, engine::TipoSpettro::ProgettoOrizzontale, periodi, 2, QStringLiteral("Sd"),
                          NotaQ(c.q), Qt::DashLine);
            ordinate << QStringLiteral("Sd");
            break;
        case FamigliaCurve::Verticale:
            AggiungeCurve(dati, spettri, engine::TipoSpettro::ElasticoVerticale, periodi, 0, QStringLiteral("Sve"), {},
                          Qt::DotLine);
            AggiungeCurve(dati, spettri, engine::TipoSpettro::ProgettoVerticale, periodi, 2, QStringLiteral("Sd,v"),
                          NotaQ(c.qVerticale), Qt::DashDotLine);
            ordinate << QStringLiteral("Sve") << QStringLiteral("Sd,v");
            break;
        case FamigliaCurve::Spostamento:
            AggiungeCurve(dati, spettri, engine::TipoSpettro::SpostamentoElastico, periodi, 0, QStringLiteral("SDe"), {},
                          Qt::SolidLine);
            dati.etichettaY = QStringLiteral("SDe [m]");
            return dati;  // metres: no other family shares its axis
        }
    }
    dati.etichettaY = ordinate.join(QStringLiteral(", ")) + QStringLiteral(" [g]");
    return dati;
}

}  // namespace zentavo::grafico_spettri
