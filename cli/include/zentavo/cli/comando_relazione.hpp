// `zentavo relazione --pdf FILE`: the A4 design report of a site.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "zentavo/cli/sito_comando.hpp"
#include "zentavo/engine/spettri.hpp"

namespace zentavo::cli {

// The work block of the report (UTF-8; any may be empty).
struct LavoroRelazione {
    std::string opera, committente, progettista, note;
};

struct ArgomentiRelazione {
    ArgomentiSito sito;
    std::string suolo = "A", topografia = "T1";
    engine::DatiSpettro spettro;
    LavoroRelazione lavoro;
    std::filesystem::path pdf;
};
int ComandoRelazione(const ArgomentiRelazione &a, std::ostream &uscita);

}  // namespace zentavo::cli
