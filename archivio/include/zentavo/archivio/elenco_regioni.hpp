// The fixed region list of the site panel's "Regione" box, in its order and
// spelling (UTF-8). The importer names every record's region from it, so the
// box and the municipality database always agree on a region's name.
#pragma once

#include <array>
#include <string_view>

namespace zentavo::archivio {

// The box's first entry, which stands for "no region chosen".
inline constexpr std::string_view kRegioneSegnaposto = "- Scegliere la regione -";

// The 20 regions, placeholder excluded.
inline constexpr std::array<std::string_view, 20> kRegioniElenco = {
    "Abruzzo", "Basilicata", "Calabria", "Campania", "Emilia-Romagna", "Friuli-Venezia Giulia", "Lazio",
    "Liguria", "Lombardia", "Marche", "Molise", "Piemonte", "Puglia", "Sardegna", "Sicilia", "Toscana",
    "Trentino-Alto Adige", "Umbria", "Valle d'Aosta/Vallée d'Aoste", "Veneto"};

}  // namespace zentavo::archivio
