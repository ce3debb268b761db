// Response spectra of D.M. 14/01/2008 (Norme tecniche per le costruzioni),
// §3.2.3.2 (elastic spectra, horizontal and vertical) and §3.2.3.5 (design
// spectra for the ultimate limit states), from the three parameters ag, Fo and
// Tc* of one limit state.
//
// Plain doubles: these spectra are our own addition on top of the engine and
// stand outside its bit-exact results; no rounding to single precision is
// applied. Units: accelerations in g (ag/g, spectral ordinates in g), periods
// in seconds, damping in percent, displacements in metres (g = 9.80665 m/s²).
//
// Domain errors (unknown soil or topography letter, ξ ≤ 0, q < 1, h/H outside
// 0..1, T < 0, ag/Fo/Tc* not finite and above 0) come back as a message in
// `EsitoSpettro`, never as a number.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace zentavo::engine {

// Subsoil categories of Table 3.2.II.
enum class CategoriaSuolo { A, B, C, D, E };
// Topographic categories of Table 3.2.IV.
enum class CategoriaTopografica { T1, T2, T3, T4 };

// Parses "A".."E" / "T1".."T4" (case-insensitive); nothing for any other text.
std::optional<CategoriaSuolo> SuoloDaTesto(std::string_view testo);
std::optional<CategoriaTopografica> TopografiaDaTesto(std::string_view testo);
const char *NomeSuolo(CategoriaSuolo s);
const char *NomeTopografia(CategoriaTopografica t);

// The three parameters of a limit state at the site (Annex A/B of the decree).
struct ParametriSpettrali {
    double ag = 0;   // ag/g, peak ground acceleration on rock
    double Fo = 0;   // maximum amplification factor
    double TcS = 0;  // Tc* [s], start of the constant-velocity branch on rock
};

// The site and structure data the spectrum depends on besides ag, Fo, Tc*.
struct DatiSpettro {
    CategoriaSuolo suolo = CategoriaSuolo::A;
    CategoriaTopografica topografia = CategoriaTopografica::T1;
    double hSuH = 1.0;          // h/H: height of the site over the slope's height, 0 (base) .. 1 (top)
    double smorzamento = 5.0;   // ξ [%], viscous damping, > 0
    double q = 1.0;             // behaviour factor of the horizontal design spectrum, ≥ 1
    double qVerticale = 1.0;    // behaviour factor of the vertical design spectrum, ≥ 1
};

// Coefficients and characteristic periods of one limit state's spectra.
struct CoefficientiSpettro {
    ParametriSpettrali p;
    double Ss = 1, St = 1, S = 1;   // stratigraphic, topographic, total amplification
    double Cc = 1;                  // TC = Cc·Tc*
    double eta = 1;                 // η = √(10/(5+ξ)) ≥ 0.55
    double TB = 0, TC = 0, TD = 0;  // horizontal spectrum corners [s]
    double Fv = 0;                  // vertical amplification, 1.35·Fo·(ag/g)^0.5
    double TBv = 0.05, TCv = 0.15, TDv = 1.0;  // vertical spectrum corners [s] (Table 3.2.VII)
    double q = 1, qVerticale = 1;
    CategoriaSuolo suolo = CategoriaSuolo::A;  // chooses TE, TF of the displacement spectrum
};

// A result or a message saying which input is out of its domain.
template <class T>
using EsitoSpettro = std::variant<T, std::string>;

// Empty when every field of `d` lies in its domain, otherwise the message
// naming the first that does not.
std::string VerificaDatiSpettro(const DatiSpettro &d);

// The coefficients (§3.2.3.2.1, Tables 3.2.V–3.2.VII) for one limit state;
// a message when an input is out of domain or a coefficient is not finite.
EsitoSpettro<CoefficientiSpettro> CalcolaCoefficientiSpettro(const ParametriSpettrali &p, const DatiSpettro &d);

// Which ordinate a spectrum call computes.
enum class TipoSpettro {
    ElasticoOrizzontale,    // Se(T), eq. 3.2.4
    ElasticoVerticale,      // Sve(T), eq. 3.2.10
    ProgettoOrizzontale,    // Sd(T): Se with η = 1/q, not below 0.2·ag (§3.2.3.5)
    ProgettoVerticale,      // Sd(T) of the vertical component, η = 1/q_v, not below 0.2·ag
    SpostamentoElastico     // SDe(T) [m]: Se(T)·g·(T/2π)² up to TE (eq. 3.2.12), then §3.2.3.2.3
};

// The ordinate at period T ≥ 0 [s]; a message when T is negative or not
// finite, or when the ordinate is not a finite number.
EsitoSpettro<double> OrdinataSpettro(const CoefficientiSpettro &c, TipoSpettro tipo, double T);

// The ordinates at every period of `periodi` into `ordinate` (same size).
// Returns an empty string on success, otherwise the message of the first
// period out of domain or whose ordinate is not a finite number; `ordinate`
// is then left partly written.
std::string CalcolaSpettro(const CoefficientiSpettro &c, TipoSpettro tipo, std::span<const double> periodi,
                           std::span<double> ordinate);

}  // namespace zentavo::engine
