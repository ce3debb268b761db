// VisualizzaDialog as a host meets it when the dialog module beside the
// library is missing, broken or of another version, and how the module's
// outcome reaches the host.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "libreria_prova.hpp"
#include "zentavo/modulo_dialogo.h"
#include "zentavo/visualizza_dialog.h"

namespace {

using zentavo::prova::LibreriaProva;
namespace fs = std::filesystem;

// The module file is looked for beside the loaded copy of the library, so each test controls it by
// writing into that copy's folder.
class ModuloDialogo : public ::testing::Test {
protected:
    fs::path Modulo() const { return lib_.Cartella() / ZENTAVO_DIALOGO_NOME_FILE; }

    // Calls the export on a record filled with a marker byte; returns the code.
    int32_t Apri(int32_t tipoCostruzione = 0, int32_t vitaNominale = 0)
    {
        // The marker byte lets RecordIntatto detect any byte the export writes, padding included.
        std::memset(&rec_, 0x5A, sizeof rec_);
        visualizza(nullptr, tipoCostruzione, 0, vitaNominale, 0, nullptr, &rec_);
        const char *testo = nullptr;
        const int32_t codice = ultimoErrore(&testo);
        // A null message becomes an empty string, so the find and equality checks below work on
        // every outcome.
        messaggio_ = testo ? testo : "";
        return codice;
    }

    // A copy: the test macros would bind a reference to the packed field.
    float Altitudine() const { return rec_.alt; }

    // The record is compared byte by byte with a freshly marker-filled one.
    bool RecordIntatto() const
    {
        TGIS_DatiOut atteso;
        std::memset(&atteso, 0x5A, sizeof atteso);
        return std::memcmp(&atteso, &rec_, sizeof rec_) == 0;
    }

    LibreriaProva lib_;
    decltype(&VisualizzaDialog) visualizza = lib_.Esportazione<void ZENTAVO_CALL(
        ZentavoApplicazione *, int32_t, uint8_t, int32_t, uint8_t, ZentavoStringa, TGIS_DatiOut *)>("VisualizzaDialog");
    decltype(&ZentavoUltimoErrore) ultimoErrore =
        lib_.Esportazione<int32_t ZENTAVO_CALL(const char **)>("ZentavoUltimoErrore");
    TGIS_DatiOut rec_{};
    std::string messaggio_;
};

TEST_F(ModuloDialogo, UnModuloNonUtilizzabileEUnErroreConMessaggioENonTaccaIlRecord)
{
    struct Caso {
        const char *nome;
        void (*prepara)(const fs::path &modulo);
        const char *motivo;
    };
    // Each case puts a different file in the module's place: none, a text file, the library itself
    // (loadable but without the module's entry points), or a module of another contract. The
    // message must name the file and the reason.
    const Caso casi[] = {
        {"assente", [](const fs::path &) {}, "non può essere caricato"},
        {"non una libreria", [](const fs::path &m) { std::ofstream(m) << "non è una libreria"; },
         "non può essere caricato"},
        {"una libreria senza i punti d'ingresso",
         [](const fs::path &m) { fs::copy_file(ZENTAVO_DLL_PATH, m); }, "non è un modulo della mappa"},
        {"di un altro contratto", [](const fs::path &m) { fs::copy_file(MODULO_ALTRO_CONTRATTO, m); },
         "è di un'altra versione"},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The previous case's file is removed first, because copy_file with default options fails
        // when the target exists.
        fs::remove(Modulo());
        caso.prepara(Modulo());
        EXPECT_EQ(Apri(), ZENTAVO_ERR_MODULO_DIALOGO);
        EXPECT_NE(messaggio_.find(ZENTAVO_DIALOGO_NOME_FILE), std::string::npos) << messaggio_;
        EXPECT_NE(messaggio_.find(caso.motivo), std::string::npos) << messaggio_;
        EXPECT_TRUE(RecordIntatto());
    }
}

TEST_F(ModuloDialogo, UnModuloCheArrivaDopoUnFallimentoVieneCaricatoAllaChiamataSuccessiva)
{
    // The first call finds no module. The failure must not be remembered, so the next call retries
    // the load.
    EXPECT_EQ(Apri(), ZENTAVO_ERR_MODULO_DIALOGO);
    fs::copy_file(MODULO_PROVA, Modulo());
    EXPECT_EQ(Apri(0, 75), ZENTAVO_OK) << messaggio_;
    // The test module writes the vitaNominale it receives into alt, as the 50 and 75 cases both
    // show.
    EXPECT_EQ(Altitudine(), 75.0f);
}

TEST_F(ModuloDialogo, LEsitoDelModuloArrivaAllOspite)
{
    fs::copy_file(MODULO_PROVA, Modulo());
    // With tipoCostruzione 1 the test module reports that there is no screen. That code and text
    // reach the host unchanged, and the record stays unwritten.
    EXPECT_EQ(Apri(1), ZENTAVO_ERR_SCHERMO);
    EXPECT_EQ(messaggio_, "Nessuno schermo (modulo di prova)");
    EXPECT_TRUE(RecordIntatto());

    // Success clears the thread's error.
    EXPECT_EQ(Apri(0, 50), ZENTAVO_OK);
    EXPECT_EQ(messaggio_, "");
    EXPECT_EQ(Altitudine(), 50.0f);
}

TEST_F(ModuloDialogo, SenzaRecordNonSiCaricaNulla)
{
    // No module exists in this folder, yet the code is the pointer error, so the null record is
    // refused before any module load.
    visualizza(nullptr, 0, 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(ultimoErrore(nullptr), ZENTAVO_ERR_PUNTATORE_NULLO);
}

}  // namespace
