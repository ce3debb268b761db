/*
 * Converts between the dialog's text fields and numbers through the testo library, whose
 * formatting and parsing do not follow the desktop locale. A plain number that fails to parse
 * falls back to 0. A coordinate field instead gives nothing or throws ErroreZentavo. Altitude and
 * coast distance each have a text of their own for an unknown value, "n.d." and empty, so an
 * unknown value never reads as a measured number.
 */
#include "form/campi_numerici.hpp"

#include <QLineEdit>
#include <cmath>
#include <string_view>

#include "zentavo/engine/errore.hpp"
#include "zentavo/testo/coordinate_testo.hpp"
#include "zentavo/testo/numeri_testo.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::mappa {

QString Formato(double valore, int larghezza, int decimali) {
    return QString::fromStdString(testo::FormatoFisso(valore, larghezza, decimali));
}

void ScriveCoordinata(QLineEdit *campo, double valore) { campo->setText(FormatoCoordinata(valore)); }

std::optional<double> LeggeNumeroTesto(const QString &testo) {
    const auto valore = testo::LeggeNumero(testo.toStdString());
    // A parse that yields infinity or NaN counts as no number at all.
    if (!valore || !std::isfinite(*valore)) return std::nullopt;
    return valore;
}

namespace {

testo::CoordinataLetta LeggeCoordinataTesto(const QString &testo, bool latitudine) {
    return testo::LeggeCoordinata(testo.toStdString(),
                                  latitudine ? testo::AsseCoordinata::Latitudine : testo::AsseCoordinata::Longitudine);
}

}  // namespace

std::optional<double> LeggeCoordinataCampo(const QLineEdit *campo, bool latitudine) {
    const testo::CoordinataLetta letta = LeggeCoordinataTesto(campo->text(), latitudine);
    if (!letta.errore.empty()) return std::nullopt;
    return letta.gradi;
}

double LeggeCoordinata(const QLineEdit *campo, const char *nome) {
    // Any name other than exactly "latitudine" makes the text be read as a longitude.
    const testo::CoordinataLetta letta = LeggeCoordinataTesto(campo->text(), std::string_view(nome) == "latitudine");
    if (letta.errore.empty()) return letta.gradi;
    // The message quotes the field's text in single quotes, names the axis, and ends with the
    // parser's own error text.
    throw engine::ErroreZentavo(ZENTAVO_ERR_COORDINATE, std::string("'") + campo->text().toStdString() +
                                                            "' non è una coordinata valida per la " + nome + ": " +
                                                            letta.errore + ".");
}

// For example, "abc" or an empty field reads as 0.0.
double LeggeNumeroCampo(const QLineEdit *campo) { return LeggeNumeroTesto(campo->text()).value_or(0.0); }

namespace {
const QString kAltitudineNonDisponibile = QStringLiteral("n.d.");
}  // namespace

QString TestoAltitudine(float altitudine) {
    // NaN is the only value shown as "n.d."; for example, 123.456 is written as "123.46".
    return std::isnan(altitudine) ? kAltitudineNonDisponibile : Formato(altitudine, 4, 2);
}

QString TestoDistanzaCosta(float km) {
    // 0, the infinities and NaN give an empty field; for example, 12.5 is written as "12.500000".
    return km == 0 || !std::isfinite(km) ? QString() : Formato(km, 0, 6);
}

std::optional<float> AltitudineDelCampo(const QLineEdit *campo) {
    // The text is trimmed first, so " n.d. " also means not available.
    if (campo->text().trimmed() == kAltitudineNonDisponibile) return std::nullopt;
    return static_cast<float>(LeggeNumeroCampo(campo));
}

float ValoreAltitudine(const QLineEdit *campo) { return AltitudineDelCampo(campo).value_or(NAN); }

bool HaCoordinata(const QLineEdit *campo) {
    // The comparison is made on the text, not on the number it stands for.
    return !campo->text().isEmpty() && campo->text() != QStringLiteral("0.000");
}

}  // namespace zentavo::mappa
