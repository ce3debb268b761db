// The options of `zentavo spettri` and `zentavo relazione`, added to their
// subcommands by main.cpp: the site as `parametri` takes it, and the
// spectrum's soil, topography, damping and behaviour factors.
#pragma once

#include <CLI/CLI.hpp>

#include "zentavo/cli/comando_relazione.hpp"
#include "zentavo/cli/comando_spettri.hpp"

namespace zentavo::cli {

// The options that CLI11 fills before the site's optional fields can be set.
class OpzioniSito {
public:
    // --lon, --lat, --ed50, --comune, --provincia and, with `altitudine`,
    // --alt into `sito`.
    OpzioniSito(CLI::App *c, ArgomentiSito &sito, bool altitudine = true);
    // Sets the optional fields of the site from the options given; throws
    // ErroreArgomento for a coordinate that reads as none.
    void Completa() const;

private:
    ArgomentiSito &sito_;
    std::string lon_, lat_;
    float alt_ = 0;
    CLI::Option *optLon_, *optLat_, *optAlt_ = nullptr;
};

// --suolo, --topografia, --h-su-H, --smorzamento, --q, --q-verticale.
void AggiungeOpzioniSpettro(CLI::App *c, std::string &suolo, std::string &topografia, engine::DatiSpettro &d);

// The rest of `relazione`: the work block and the PDF file.
void AggiungeOpzioniRelazione(CLI::App *c, ArgomentiRelazione &a);

// The rest of `spettri`: periods, format and chart file. `formato` receives
// the text of --formato.
void AggiungeOpzioniSpettri(CLI::App *c, ArgomentiSpettri &a, std::string &formato);

}  // namespace zentavo::cli
