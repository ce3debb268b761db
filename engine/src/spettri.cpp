// Response spectra of D.M. 14/01/2008, §3.2.3.
//
// Notation (as in the decree):
//   ag    peak ground acceleration on rock, in g
//   Fo    maximum amplification of the spectrum on rock
//   Tc*   period at the start of the constant-velocity branch on rock [s]
//   Ss    stratigraphic amplification (Table 3.2.V), St topographic (Table 3.2.VI), S = Ss·St
//   Cc    TC = Cc·Tc* (Table 3.2.V); TB = TC/3; TD = 4.0·ag + 1.6
//   η     damping correction √(10/(5+ξ)) ≥ 0.55; replaced by 1/q in the design spectra
//   Fv    vertical amplification 1.35·Fo·√ag (eq. 3.2.11)
//
// Choices where the decree leaves room:
//   - St between the base (1.0) and the top of a slope varies linearly with h/H
//     (§3.2.3.2.1, "decremento lineare con l'altezza");
//   - the 0.2·ag floor of the design spectra (§3.2.3.5) applies at every period,
//     horizontal and vertical;
//   - the displacement spectrum follows eq. 3.2.12 up to TE and the two
//     expressions of §3.2.3.2.3 beyond it (TE, TF of Table 3.2.VIII); their
//     0.025 rounds 1/4π², so at TE the curve steps down by about 1.3 %, as the
//     decree's own formulas do.
#include "zentavo/engine/spettri.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace zentavo::engine {
namespace {

constexpr double kG = 9.80665;  // m/s², standard gravity

struct RigaSuolo {
    double a, b, minimo, massimo;  // Ss = a − b·Fo·ag, bounded to minimo..massimo
    double kCc, espCc;             // Cc = kCc·(Tc*)^espCc
    double TE, TF;                 // displacement spectrum corners [s]
};

// Tables 3.2.V and 3.2.VIII, rows A..E.
constexpr RigaSuolo kSuoli[] = {
    {1.00, 0.00, 1.00, 1.00, 1.00, 0.00, 4.5, 10.0},
    {1.40, 0.40, 1.00, 1.20, 1.10, -0.20, 5.0, 10.0},
    {1.70, 0.60, 1.00, 1.50, 1.05, -0.33, 6.0, 10.0},
    {2.40, 1.50, 0.90, 1.80, 1.25, -0.50, 6.0, 10.0},
    {2.00, 1.10, 1.00, 1.60, 1.15, -0.40, 6.0, 10.0},
};
static_assert(std::size(kSuoli) == 5);

// Table 3.2.VI: St at the top of the relief, T1..T4.
constexpr double kStCima[] = {1.0, 1.2, 1.2, 1.4};
static_assert(std::size(kStCima) == 4);

bool PositivoFinito(double x) { return std::isfinite(x) && x > 0; }

std::string Maiuscolo(std::string_view t)
{
    std::string r(t);
    for (char &c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// The four branches of eqs. 3.2.4 and 3.2.10, with amplification F and
// damping factor eta (η, or 1/q for a design spectrum).
double Ramo(double agS, double eta, double F, double TB, double TC, double TD, double T)
{
    const double piano = agS * eta * F;
    if (T < TB) return piano * (T / TB + (1.0 / (eta * F)) * (1.0 - T / TB));
    if (T < TC) return piano;
    if (T < TD) return piano * (TC / T);
    return piano * (TC * TD / (T * T));
}

double SpostamentoElastico(const CoefficientiSpettro &c, const RigaSuolo &riga, double T)
{
    const double agS = c.p.ag * kG * c.S;  // m/s²
    if (T <= riga.TE) {
        const double r = T / (2.0 * std::numbers::pi);
        return Ramo(agS, c.eta, c.p.Fo, c.TB, c.TC, c.TD, T) * r * r;
    }
    const double dg = 0.025 * agS * c.TC * c.TD;
    if (T <= riga.TF)
        return dg * (c.p.Fo * c.eta + (1.0 - c.p.Fo * c.eta) * (T - riga.TE) / (riga.TF - riga.TE));
    return dg;
}

}  // namespace

std::optional<CategoriaSuolo> SuoloDaTesto(std::string_view testo)
{
    const std::string t = Maiuscolo(testo);
    if (t.size() != 1 || t[0] < 'A' || t[0] > 'E') return std::nullopt;
    return static_cast<CategoriaSuolo>(t[0] - 'A');
}

std::optional<CategoriaTopografica> TopografiaDaTesto(std::string_view testo)
{
    const std::string t = Maiuscolo(testo);
    if (t.size() != 2 || t[0] != 'T' || t[1] < '1' || t[1] > '4') return std::nullopt;
    return static_cast<CategoriaTopografica>(t[1] - '1');
}

const char *NomeSuolo(CategoriaSuolo s)
{
    static const char *const nomi[] = {"A", "B", "C", "D", "E"};
    return nomi[static_cast<int>(s)];
}

const char *NomeTopografia(CategoriaTopografica t)
{
    static const char *const nomi[] = {"T1", "T2", "T3", "T4"};
    return nomi[static_cast<int>(t)];
}

std::string VerificaDatiSpettro(const DatiSpettro &d)
{
    const int suolo = static_cast<int>(d.suolo);
    const int topografia = static_cast<int>(d.topografia);
    if (suolo < 0 || suolo >= static_cast<int>(std::size(kSuoli)))
        return "Categoria di suolo non valida: ammesse A, B, C, D, E";
    if (topografia < 0 || topografia >= static_cast<int>(std::size(kStCima)))
        return "Categoria topografica non valida: ammesse T1, T2, T3, T4";
    if (!(std::isfinite(d.hSuH) && d.hSuH >= 0 && d.hSuH <= 1))
        return "Rapporto h/H non valido: deve essere compreso fra 0 e 1";
    if (!PositivoFinito(d.smorzamento))
        return "Smorzamento non valido: deve essere un numero finito maggiore di zero (%)";
    if (!(std::isfinite(d.q) && d.q >= 1) || !(std::isfinite(d.qVerticale) && d.qVerticale >= 1))
        return "Fattore di struttura non valido: q deve essere un numero finito non minore di 1";
    return {};
}

EsitoSpettro<CoefficientiSpettro> CalcolaCoefficientiSpettro(const ParametriSpettrali &p, const DatiSpettro &d)
{
    if (std::string errore = VerificaDatiSpettro(d); !errore.empty()) return errore;
    if (!PositivoFinito(p.ag) || !PositivoFinito(p.Fo) || !PositivoFinito(p.TcS))
        return std::string("Parametri non validi: ag, Fo e Tc* devono essere numeri finiti maggiori di zero");

    const RigaSuolo &riga = kSuoli[static_cast<int>(d.suolo)];
    CoefficientiSpettro c;
    c.p = p;
    c.Ss = std::clamp(riga.a - riga.b * p.Fo * p.ag, riga.minimo, riga.massimo);
    c.St = 1.0 + (kStCima[static_cast<int>(d.topografia)] - 1.0) * d.hSuH;
    c.S = c.Ss * c.St;
    c.Cc = riga.kCc * std::pow(p.TcS, riga.espCc);
    c.eta = std::max(std::sqrt(10.0 / (5.0 + d.smorzamento)), 0.55);
    c.TC = c.Cc * p.TcS;
    c.TB = c.TC / 3.0;
    c.TD = 4.0 * p.ag + 1.6;
    c.Fv = 1.35 * p.Fo * std::sqrt(p.ag);
    c.q = d.q;
    c.qVerticale = d.qVerticale;
    c.suolo = d.suolo;
    // Finite positive inputs can still overflow (ag = Fo = 1e308): an
    // infinite coefficient is no spectrum.
    for (const double v : {c.S, c.Ss, c.St, c.Cc, c.eta, c.TB, c.TC, c.TD, c.Fv})
        if (!std::isfinite(v))
            return std::string("Parametri fuori dominio: i coefficienti dello spettro non sono numeri finiti "
                               "(ag, Fo o Tc* troppo grandi)");
    return c;
}

namespace {

EsitoSpettro<double> OrdinataNelDominio(const CoefficientiSpettro &c, TipoSpettro tipo, double T)
{
    const double agS = c.p.ag * c.S;
    // Vertical spectra: Ss = 1 for every soil (Table 3.2.VII), so S = St.
    const double agSv = c.p.ag * c.St;
    switch (tipo) {
    case TipoSpettro::ElasticoOrizzontale:
        return Ramo(agS, c.eta, c.p.Fo, c.TB, c.TC, c.TD, T);
    case TipoSpettro::ElasticoVerticale:
        return Ramo(agSv, c.eta, c.Fv, c.TBv, c.TCv, c.TDv, T);
    case TipoSpettro::ProgettoOrizzontale:
        return std::max(Ramo(agS, 1.0 / c.q, c.p.Fo, c.TB, c.TC, c.TD, T), 0.2 * c.p.ag);
    case TipoSpettro::ProgettoVerticale:
        return std::max(Ramo(agSv, 1.0 / c.qVerticale, c.Fv, c.TBv, c.TCv, c.TDv, T), 0.2 * c.p.ag);
    case TipoSpettro::SpostamentoElastico:
        return SpostamentoElastico(c, kSuoli[static_cast<int>(c.suolo)], T);
    }
    return std::string("Tipo di spettro non valido");
}

}  // namespace

EsitoSpettro<double> OrdinataSpettro(const CoefficientiSpettro &c, TipoSpettro tipo, double T)
{
    if (!(std::isfinite(T) && T >= 0))
        return std::string("Periodo non valido: deve essere un numero finito non negativo (s)");
    EsitoSpettro<double> o = OrdinataNelDominio(c, tipo, T);
    // Finite coefficients can still give an infinite ordinate (a period
    // near the largest double in the displacement spectrum).
    if (const double *v = std::get_if<double>(&o); v && !std::isfinite(*v))
        return "Ordinata dello spettro non finita al periodo " + std::to_string(T) + " s: parametri fuori dominio";
    return o;
}

std::string CalcolaSpettro(const CoefficientiSpettro &c, TipoSpettro tipo, std::span<const double> periodi,
                           std::span<double> ordinate)
{
    if (periodi.size() != ordinate.size()) return "Numero di periodi e di ordinate diverso";
    for (std::size_t i = 0; i < periodi.size(); ++i) {
        auto o = OrdinataSpettro(c, tipo, periodi[i]);
        if (auto *errore = std::get_if<std::string>(&o)) return *errore;
        ordinate[i] = std::get<double>(o);
    }
    return {};
}

}  // namespace zentavo::engine
