// `zentavo relazione --pdf FILE`: the one-page A4 report of a site.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "zentavo/cli/sito_comando.hpp"
#include "zentavo/engine/spettri.hpp"

namespace zentavo::cli {

struct ArgomentiRelazione {
    ArgomentiSito sito;
    std::string suolo = "A", topografia = "T1";
    engine::DatiSpettro spettro;
    std::filesystem::path pdf;
};
int ComandoRelazione(const ArgomentiRelazione &a, std::ostream &uscita);

}  // namespace zentavo::cli
