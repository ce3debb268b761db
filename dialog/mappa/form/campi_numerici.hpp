// Numbers in the dialog's text fields: written with printf formats and read
// back with a decimal point, never the desktop's decimal comma.
#pragma once

#include <QString>
#include <optional>

class QLineEdit;

namespace zentavo::mappa {

// printf("%<larghezza>.<decimali>f") in the "C" locale.
QString Formato(double valore, int larghezza, int decimali);

// A coordinate field's text: "%2.4f".
inline QString FormatoCoordinata(double valore) { return Formato(valore, 2, 4); }
void ScriveCoordinata(QLineEdit *campo, double valore);

// The whole text as a finite number; nothing otherwise.
std::optional<double> LeggeNumeroTesto(const QString &testo);
// A WGS84 coordinate field, read as the command reads --lon and --lat
// (decimal point or comma, degrees-minutes-seconds, N/E): its degrees, or
// ErroreZentavo with a message naming the field (`nome`: "longitudine",
// "latitudine") and the accepted forms. Such a text stops the action and
// changes nothing.
double LeggeCoordinata(const QLineEdit *campo, const char *nome);
// The same without the message: nothing when the text is no coordinate.
std::optional<double> LeggeCoordinataCampo(const QLineEdit *campo, bool latitudine);
// The field as a number, 0 when its text is not one (the dialog's rule for
// every field but the WGS84 coordinates, which refuse such a text).
double LeggeNumeroCampo(const QLineEdit *campo);

// The altitude field. A municipality whose altitude the lists do not give
// shows "n.d.": the report prints it so, and the caller's record gets NaN,
// never a false 0 m. Any other text that is not a number reads as 0.
QString TestoAltitudine(float altitudine);
std::optional<float> AltitudineDelCampo(const QLineEdit *campo);
// The record's value of the field: NaN for "n.d.".
float ValoreAltitudine(const QLineEdit *campo);

// The coast distance field for a record's value: empty while nothing was
// measured (0, or no finite number), so an unmeasured distance never shows
// as a measured "0.000000"; an empty field reads back as 0.
QString TestoDistanzaCosta(float km);

// Whether a coordinate field holds something to look the altitude up for:
// neither empty nor "0.000".
bool HaCoordinata(const QLineEdit *campo);

}  // namespace zentavo::mappa
