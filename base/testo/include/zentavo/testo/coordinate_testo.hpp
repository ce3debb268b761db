// Coordinates as people write them, for every place a person types one (the
// command's options, the dialog's coordinate fields, the saved-locations
// panel): decimal degrees with a decimal point or comma, or degrees, minutes
// and seconds with or without their symbols, with an optional hemisphere
// letter. Italy lies north of the equator and east of Greenwich, so S and W
// (or O, "ovest") are refused rather than silently turned into a site at sea.
#pragma once

#include <string>
#include <string_view>

namespace zentavo::testo {

enum class AsseCoordinata { Longitudine, Latitudine };

struct CoordinataLetta {
    double gradi = 0;     // decimal degrees, when `errore` is empty
    std::string errore;   // why the text was refused (Italian, without the text itself)
};

// The accepted forms, as the messages list them.
inline constexpr const char *kFormeCoordinate =
    "gradi decimali (42.3512 o 42,3512) o gradi, primi e secondi (42°21'04.5\"N, 42 21 04.5, 42:21:04.5)";

// Reads the whole text (blanks around it ignored):
//   42.3512  42,3512  -12.5  42.3512°  N42.3512  13.3984E
//   42°21'04.5"N  42° 21′ 04,5″  42 21 04.5  42:21:04.5  42°21.5'  42 21
// Minutes and seconds lie below 60, and only the last number given may have
// decimals. A letter of the other axis (E on a latitude) is refused too.
CoordinataLetta LeggeCoordinata(std::string_view testo, AsseCoordinata asse);

// Whether (lon, lat) lies outside Italy's bounding box while (lat, lon) lies
// inside it: what typing the two coordinates in each other's place gives.
bool ForseScambiate(double lon, double lat);

inline constexpr const char *kSuggerimentoScambio = "forse latitudine e longitudine sono scambiate?";

}  // namespace zentavo::testo
