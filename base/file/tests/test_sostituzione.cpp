// What a replaced file keeps (permissions, owner), which files are not
// replaced unasked, and temporaries for names of any legal length.
#include "zentavo/file/file_atomico.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "zentavo/prova/cartella_temporanea.hpp"
#include "zentavo/prova/file_prova.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using zentavo::file::ErroreFile;
using zentavo::file::Guasto;
using zentavo::prova::CartellaTemporanea;
using zentavo::prova::LeggeFile;

// What these tests check is POSIX behaviour: names of up to 255 bytes (Windows
// counts UTF-16 units and whole paths, and reads these bytes in its own code
// page), modes and owners, read-only files.
#ifndef _WIN32
void Scrive(const fs::path &p, const std::string &testo) { std::ofstream(p, std::ios::binary) << testo; }

bool RestanoTemporanei(const fs::path &cartella)
{
    for (const auto &voce : fs::directory_iterator(cartella))
        if (voce.path().filename().string().find(".zentavo-tmp-") != std::string::npos) return true;
    return false;
}

// Names up to the 255-byte limit, in ASCII and in two-byte letters (a cut
// must not split one): the temporary fits too, and the file is written.
TEST(Sostituzione, NomiFinoAlLimiteDelSistema)
{
    CartellaTemporanea c;
    for (const std::string &nome : {std::string(255, 'a'), std::string(250, 'b') + ".csv",
                                     [] {
                                         std::string s;
                                         for (int i = 0; i < 127; ++i) s += "\xC3\xA0";  // à
                                         return s + "z";
                                     }()}) {
        SCOPED_TRACE(nome.size());
        const fs::path destinazione = c.percorso() / nome;
        zentavo::file::ScriveFileAtomico(destinazione, std::string_view("nuovo"));
        EXPECT_EQ(LeggeFile(destinazione), "nuovo");
        zentavo::file::FileAtomico f(destinazione);
        const std::string temporaneo = f.Temporaneo().filename().string();
        EXPECT_LE(temporaneo.size(), 255u);
        EXPECT_EQ(temporaneo.rfind(".", 0), 0u);
        EXPECT_NE(temporaneo.find(".zentavo-tmp-"), std::string::npos);
    }
    EXPECT_FALSE(RestanoTemporanei(c.percorso()));
}

mode_t Modo(const fs::path &p)
{
    struct stat info{};
    EXPECT_EQ(::stat(p.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST(Sostituzione, IlFileSostituitoTieneIPermessiELaProprieta)
{
    CartellaTemporanea c;
    for (const mode_t modo : {mode_t{0600}, mode_t{0640}, mode_t{0755}, mode_t{0604}}) {
        SCOPED_TRACE(modo);
        const fs::path file = c.percorso() / ("modo" + std::to_string(modo));
        Scrive(file, "vecchio");
        ASSERT_EQ(::chmod(file.c_str(), modo), 0);
        zentavo::file::ScriveFileAtomico(file, std::string_view("nuovo"));
        EXPECT_EQ(LeggeFile(file), "nuovo");
        EXPECT_EQ(Modo(file), modo);
    }
    // Another user's file, where this process may hand the new one over.
    if (::geteuid() == 0) {
        const fs::path altrui = c.percorso() / "altrui";
        Scrive(altrui, "vecchio");
        ASSERT_EQ(::chown(altrui.c_str(), 12345, 23456), 0);
        zentavo::file::ScriveFileAtomico(altrui, std::string_view("nuovo"));
        struct stat info{};
        ASSERT_EQ(::stat(altrui.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 12345u);
        EXPECT_EQ(info.st_gid, 23456u);
    }
}

TEST(Sostituzione, UnFileDiSolaLetturaSiSostituisceSoloSeRichiesto)
{
    CartellaTemporanea c;
    const fs::path file = c.percorso() / "protetto.csv";
    Scrive(file, "vecchio");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    try {
        zentavo::file::FlussoUscita u(file);
        ADD_FAILURE() << "a read-only file taken for replacing";
    } catch (const ErroreFile &e) {
        EXPECT_EQ(e.guasto(), Guasto::SolaLettura);
        EXPECT_NE(std::string(e.what()).find("è di sola lettura"), std::string::npos) << e.what();
    }
    EXPECT_EQ(LeggeFile(file), "vecchio");
    {
        zentavo::file::FlussoUscita u(file, true);
        u << "nuovo";
        u.Conferma();
    }
    EXPECT_EQ(LeggeFile(file), "nuovo");
    EXPECT_EQ(Modo(file), mode_t{0444}) << "still read-only";
    EXPECT_FALSE(RestanoTemporanei(c.percorso()));
}
#endif

}  // namespace
