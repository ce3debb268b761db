// The data and module folders found from a module's own folder, in the two
// layouts: everything in one folder, and the FHS one (bin/, lib/zentavo/,
// share/zentavo/) under any prefix.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "zentavo/engine/cartelle_installazione.hpp"
#include "zentavo/prova/cartella_temporanea.hpp"
#include "zentavo/prova/file_prova.hpp"

namespace zentavo::engine {
namespace {

namespace fs = std::filesystem;

// Folders compared as paths: the Windows build writes its own separators.
std::vector<fs::path> Percorsi(const std::vector<std::string> &cartelle)
{
    std::vector<fs::path> percorsi;
    for (const std::string &c : cartelle) percorsi.push_back(fs::path(c).lexically_normal());
    return percorsi;
}
fs::path Percorso(const std::string &cartella) { return fs::path(cartella).lexically_normal(); }

TEST(CartelleInstallazione, ICandidatiSonoLaCartellaStessaPoiShareZentavo)
{
    EXPECT_EQ(Percorsi(CartelleDatiCandidate("/opt/zentavo/bin/")),
              Percorsi({"/opt/zentavo/bin/", "/opt/zentavo/share/zentavo/", "/opt/share/zentavo/"}));
    EXPECT_EQ(Percorsi(CartelleDatiCandidate("/usr/lib/zentavo/")),
              Percorsi({"/usr/lib/zentavo/", "/usr/lib/share/zentavo/", "/usr/share/zentavo/"}));
    EXPECT_EQ(Percorsi(CartelleModuliCandidate("/usr/bin/")), Percorsi({"/usr/bin/", "/usr/lib/zentavo/"}));
    // A module whose folder the system cannot tell looks nowhere.
    EXPECT_TRUE(CartelleDatiCandidate("").empty());
    EXPECT_EQ(CercaCartellaDati(""), "");
}

TEST(CartelleInstallazione, LaCartellaDeiDatiEIlPrimoCandidatoCheHaLaGriglia)
{
    struct Caso {
        const char *nome;
        std::vector<std::string> file;  // relative to the temporary folder
        std::string modulo;             // the module's folder
        std::string atteso;             // the data folder found
    };
    const Caso casi[] = {
        {"one folder", {"install/GeoDati.dat"}, "install/", "install/"},
        {"program in bin/", {"usr/share/zentavo/GeoDati.dat"}, "usr/bin/", "usr/share/zentavo/"},
        {"library in lib/zentavo/", {"usr/share/zentavo/GeoDati.dat"}, "usr/lib/zentavo/", "usr/share/zentavo/"},
        {"both: the module's own folder first", {"usr/bin/GeoDati.dat", "usr/share/zentavo/GeoDati.dat"}, "usr/bin/",
         "usr/bin/"},
        {"other data files without the grid do not count", {"usr/share/zentavo/CoorCom.dat"}, "usr/bin/", "usr/bin/"},
        {"none: the module's own folder", {}, "usr/bin/", "usr/bin/"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const prova::CartellaTemporanea cartella("cartelle");
        for (const std::string &f : c.file) {
            fs::create_directories((cartella.percorso() / f).parent_path());
            prova::ScriveFile(cartella.percorso() / f, "x");
        }
        EXPECT_EQ(Percorso(CercaCartellaDati(cartella.conSeparatore() + c.modulo)),
                  Percorso(cartella.conSeparatore() + c.atteso));
    }
}

TEST(CartelleInstallazione, UnModuloSiCercaAccantoAlProgrammaPoiInLibZentavo)
{
    const prova::CartellaTemporanea cartella("moduli");
    const std::string radice = cartella.conSeparatore();
    fs::create_directories(radice + "usr/bin");
    fs::create_directories(radice + "usr/lib/zentavo");
    fs::create_directories(radice + "install");
    prova::ScriveFile(radice + "usr/lib/zentavo/zentavo_documenti.so", "x");
    prova::ScriveFile(radice + "install/zentavo_documenti.so", "x");
    EXPECT_EQ(Percorso(CercaModulo(radice + "usr/bin/", "zentavo_documenti.so")),
              Percorso(radice + "usr/lib/zentavo/zentavo_documenti.so"));
    EXPECT_EQ(Percorso(CercaModulo(radice + "install/", "zentavo_documenti.so")),
              Percorso(radice + "install/zentavo_documenti.so"));
    // Missing everywhere: named beside the program, where the loader's error
    // then points.
    EXPECT_EQ(Percorso(CercaModulo(radice + "usr/bin/", "zentavo_importazione.so")),
              Percorso(radice + "usr/bin/zentavo_importazione.so"));
}

#ifndef _WIN32
// Sets an environment variable (or unsets it, for nullopt) for one scope and
// puts back what was there.
class AmbienteTemporaneo {
public:
    AmbienteTemporaneo(const char *nome, std::optional<std::string> valore) : nome_(nome)
    {
        if (const char *prima = std::getenv(nome)) prima_ = prima;
        if (valore) setenv(nome, valore->c_str(), 1);
        else unsetenv(nome);
    }
    ~AmbienteTemporaneo()
    {
        if (prima_) setenv(nome_, prima_->c_str(), 1);
        else unsetenv(nome_);
    }
    AmbienteTemporaneo(const AmbienteTemporaneo &) = delete;
    AmbienteTemporaneo &operator=(const AmbienteTemporaneo &) = delete;

private:
    const char *nome_;
    std::optional<std::string> prima_;
};

// The files the dialog writes for itself stay beside the library in the
// one-folder layout (hosts look for them there) and go to the user's own
// folder when the data folder is an installed, read-only share/zentavo/.
TEST(CartelleInstallazione, IFileDellUtenteVannoNellaSuaCartellaSoloInUnaInstallazioneFHS)
{
    const prova::CartellaTemporanea casa("casa");
    const std::string home = casa.conSeparatore();
    struct Caso {
        const char *nome;
        std::string cartellaDati;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string attesa;
    };
    const Caso casi[] = {
        {"one folder", "/opt/install/", home + "xdg", home, "/opt/install/"},
        {"a folder merely called zentavo", "/opt/zentavo/", home + "xdg", home, "/opt/zentavo/"},
        {"FHS with XDG_DATA_HOME", "/usr/share/zentavo/", home + "xdg", home, home + "xdg/zentavo/"},
        {"FHS under another prefix", "/opt/z/bin/../share/zentavo/", home + "xdg", home, home + "xdg/zentavo/"},
        {"FHS without XDG_DATA_HOME", "/usr/share/zentavo/", std::nullopt, home, home + ".local/share/zentavo/"},
        {"a relative XDG_DATA_HOME is ignored", "/usr/share/zentavo/", "relativa", home,
         home + ".local/share/zentavo/"},
        {"no home known: the data folder", "/usr/share/zentavo/", std::nullopt, std::nullopt, "/usr/share/zentavo/"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const AmbienteTemporaneo xdg("XDG_DATA_HOME", c.xdg);
        const AmbienteTemporaneo casaUtente("HOME", c.home);
        const std::string trovata = CartellaFileUtente(c.cartellaDati);
        EXPECT_EQ(Percorso(trovata), Percorso(c.attesa));
        if (c.attesa.rfind(home, 0) == 0) {
            EXPECT_TRUE(fs::is_directory(trovata)) << "created when missing";
        }
    }
}
#endif

}  // namespace
}  // namespace zentavo::engine
