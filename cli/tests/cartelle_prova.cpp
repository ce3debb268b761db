#include "cartelle_prova.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <memory>

#include "zentavo/cli/dati_dimostrativi.hpp"
#include "zentavo/cli/importazione.hpp"

namespace zentavo::cli::prova {
namespace fs = std::filesystem;

CartellaTemporanea::CartellaTemporanea(const std::string &nome)
    : percorso_(fs::temp_directory_path() / ("zentavo_" + nome + "_" + std::to_string(::getpid())))
{
    fs::remove_all(percorso_);
    fs::create_directories(percorso_);
}

CartellaTemporanea::~CartellaTemporanea()
{
    std::error_code e;
    fs::remove_all(percorso_, e);
}

const fs::path &InstallazioneDimostrativa()
{
    static const auto cartella = [] {
        auto c = std::make_unique<CartellaTemporanea>("installazione");
        const fs::path dati = c->percorso() / "dati";
        GeneraDatiDimostrativi(dati);
        ImportaCartella({dati, c->percorso() / "install", kEdizioneDimostrativa, true}, [](const std::string &) {});
        return c;
    }();
    static const fs::path install = cartella->percorso() / "install";
    return install;
}

fs::path InstallazioneDellaBuild() { return ZENTAVO_CARTELLA_INSTALLAZIONE; }

bool InstallazioneConDatiReali()
{
    std::ifstream f(InstallazioneDellaBuild() / kFileEdizione);
    std::string riga;
    while (std::getline(f, riga))
        if (riga == "origine=ISTAT") return true;
    return false;
}

Esito EseguiZentavo(const fs::path &base, const std::string &argomenti, const std::string &ingresso)
{
    fs::path in = base, out = base, err = base;
    in += ".in";
    out += ".out";
    err += ".err";
    std::ofstream(in, std::ios::binary) << ingresso;
    const std::string comando = std::string("'") + ZENTAVO_ESEGUIBILE + "' " + argomenti + " <'" + in.string() +
                                "' >'" + out.string() + "' 2>'" + err.string() + "'";
    const int grezzo = std::system(comando.c_str());
    return {WIFEXITED(grezzo) ? WEXITSTATUS(grezzo) : -1, LeggeFile(out), LeggeFile(err)};
}

std::string LeggeFile(const fs::path &percorso)
{
    std::ifstream f(percorso, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string OpzioneCartellaDimostrativa() { return "--cartella '" + InstallazioneDimostrativa().string() + "'"; }

}  // namespace zentavo::cli::prova
