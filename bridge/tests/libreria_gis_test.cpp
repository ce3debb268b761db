/*
 * Tests how CaricaLibreriaGIS binds the GIS library into the global table LibreriaGIS and how
 * ScaricaLibreriaGIS clears it. Each case installs a registry through RegistroProva, whose
 * pathZentavo value names the folder to load from. It then loads the library and inspects which of
 * the twelve slots got an address and which messages were shown. Builds that lack some exports
 * check that each missing name empties only its own slot. Bad registry values and unusable folders
 * must leave the whole table empty.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "supporto_prove.hpp"
#include "zentavo/bridge/libreria_gis.hpp"
#include "zentavo/bridge/registro.hpp"

using namespace zentavo::bridge;
using namespace zentavo::prova;

namespace {

// The twelve slots, in the order they are looked up, as plain addresses.
std::array<void *, 12> Slot()
{
    const TLibreriaGIS &l = LibreriaGIS;
    return {reinterpret_cast<void *>(l.ZentavoVersione),
            reinterpret_cast<void *>(l.VisualizzaDialog),
            reinterpret_cast<void *>(l.VisualizzaDialogPrecedente),
            reinterpret_cast<void *>(l.CalcolaParametriSismici),
            reinterpret_cast<void *>(l.CalcolaParametriSismici2),
            reinterpret_cast<void *>(l.CalcolaTempoRitornoDaPGA),
            reinterpret_cast<void *>(l.CalcolaTempiRitorno),
            reinterpret_cast<void *>(l.CalcolaTempiRitorno2),
            reinterpret_cast<void *>(l.GIS_LeggeDatabaseCoorComSize),
            reinterpret_cast<void *>(l.GIS_LeggeDatabaseCoorCom),
            reinterpret_cast<void *>(l.GIS_SalvaDatabaseCoorCom),
            reinterpret_cast<void *>(l.ConvCoord_WGS84toED50)};
}

// Which of the twelve slots are bound, in the lookup order.
using SlotLegati = std::array<bool, 12>;
SlotLegati Legati()
{
    SlotLegati legati{};
    const auto slot = Slot();
    for (size_t i = 0; i < slot.size(); ++i) legati[i] = slot[i] != nullptr;
    return legati;
}

class Legame : public ::testing::Test {
protected:
    // Unloading after every test means a failed ASSERT cannot leave the library bound for the next
    // test. messaggi records everything shown during the whole test.
    void TearDown() override { ScaricaLibreriaGIS(); }
    RegistraMessaggi messaggi;
};

TEST_F(Legame, LibreriaCompletaRiempieTuttiIDodiciSlot)
{
    RegistroProva registro(RegistroNorvel({{"pathZentavo", CARTELLA_PROVA_COMPLETA}}));
    CaricaLibreriaGIS();
    ASSERT_NE(LibreriaGIS.handle, nullptr);
    for (size_t i = 0; i < 12; ++i) EXPECT_NE(Slot()[i], nullptr) << "slot " << i + 1;
    // The dialog export is bound twice, once for each of its forms.
    EXPECT_EQ(reinterpret_cast<void *>(LibreriaGIS.VisualizzaDialog),
              reinterpret_cast<void *>(LibreriaGIS.VisualizzaDialogPrecedente));
    // ZentavoUltimoErrore is not one of the twelve slots, so it is checked on its own.
    EXPECT_NE(LibreriaGIS.ZentavoUltimoErrore, nullptr);
    EXPECT_TRUE(messaggi.testi.empty());
}

TEST_F(Legame, UnNomeMancanteLasciaVuotoSoloIlSuoSlot)
{
    const struct {
        const char *cartella;
        SlotLegati attesi;
    } casi[] = {
        // No version export (earlier dialog form), no newer calculation, no datum shift.
        {CARTELLA_PROVA_RIDOTTA, {false, true, true, true, false, true, true, true, true, true, true, false}},
        {CARTELLA_PROVA_MINIMA, {false, false, false, false, false, false, true, false, false, false, false, false}},
    };
    for (const auto &caso : casi) {
        RegistroProva registro(RegistroNorvel({{"pathZentavo", caso.cartella}}));
        CaricaLibreriaGIS();
        EXPECT_NE(LibreriaGIS.handle, nullptr) << caso.cartella;
        EXPECT_EQ(Legati(), caso.attesi) << caso.cartella;
        // Unloading inside the loop empties the table before the next build is loaded, so TearDown
        // later finds it already empty.
        ScaricaLibreriaGIS();
    }
    EXPECT_TRUE(messaggi.testi.empty());
}

TEST_F(Legame, SenzaLibreriaUtilizzabileNessunoSlotEAlPiuIlMessaggioDelRegistro)
{
    CartellaTemporanea cartella;
    // A file with the library's name whose content is plain text, so the file exists but cannot be
    // loaded.
    ScriveFile(cartella.conSeparatore() + "Zentavo_dll.so", "non è una libreria");
    std::string senzaSeparatore = CARTELLA_PROVA_COMPLETA;
    // This is the folder that loads in the first test, minus its final separator, so that one
    // difference is what makes the load fail.
    senzaSeparatore.pop_back();
    // A missing key, a non-text value or an overlong value shows one message. A missing or empty
    // value, or a folder that does not load, shows none. 9437186 is 9 × 1024 × 1024 characters
    // plus the two slashes.
    const struct {
        const char *nome;
        std::string registro;
        std::vector<std::string> messaggi;
    } casi[] = {
        {"chiave_mancante", "REGEDIT4\r\n", {"Chiave \"\\Software\\Norvel\" non trovata"}},
        {"valore_mancante", RegistroNorvel({}), {}},
        {"valore_vuoto", RegistroNorvel({{"pathZentavo", ""}}), {}},
        {"valore_non_testuale",
         "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\Norvel]\r\n\"pathZentavo\"=dword:00000000\r\n",
         {"Errore durante la gestione del registro"}},
        {"cartella_senza_separatore_finale", RegistroNorvel({{"pathZentavo", senzaSeparatore}}), {}},
        {"file_non_caricabile", RegistroNorvel({{"pathZentavo", cartella.conSeparatore()}}), {}},
        {"cartella_senza_libreria", RegistroNorvel({{"pathZentavo", "/nessuna/cartella/"}}), {}},
        // A value of megabytes used to overflow the stack inside dlopen.
        {"valore_di_9_mb", RegistroNorvel({{"pathZentavo", "/" + std::string(9 * 1024 * 1024, 'a') + "/"}}),
         {"Valore \"pathZentavo\" del registro troppo lungo: 9437186 byte (al massimo 4096)"}},
        // As long as the limit: read as any other folder, refused only by the system.
        {"valore_lungo_quanto_il_limite",
         RegistroNorvel({{"pathZentavo", "/" + std::string(kLunghezzaMassimaValoreRegistro - 2, 'a') + "/"}}),
         {}},
    };
    for (const auto &caso : casi) {
        RegistroProva registro(caso.registro);
        // Cleared for each case because the fixture keeps one recorder for the whole test.
        messaggi.testi.clear();
        CaricaLibreriaGIS();
        EXPECT_EQ(LibreriaGIS.handle, nullptr) << caso.nome;
        EXPECT_EQ(Legati(), SlotLegati{}) << caso.nome;
        EXPECT_EQ(messaggi.testi, caso.messaggi) << caso.nome;
    }
}

TEST_F(Legame, ScaricaSvuotaLaTabella)
{
    RegistroProva registro(RegistroNorvel({{"pathZentavo", CARTELLA_PROVA_COMPLETA}}));
    CaricaLibreriaGIS();
    ScaricaLibreriaGIS();
    EXPECT_EQ(LibreriaGIS.handle, nullptr);
    EXPECT_EQ(Legati(), SlotLegati{});
    ScaricaLibreriaGIS();  // a second call is harmless
}

// The real library must have the version export, the newer calculation and the datum shift. It
// must also have one dialog address bound in both forms.
TEST_F(Legame, LaLibreriaRealeHaICalcoliEIlDialogo)
{
    RegistroProva registro(RegistroNorvel({{"pathZentavo", CARTELLA_LIBRERIA_REALE}}));
    CaricaLibreriaGIS();
    ASSERT_NE(LibreriaGIS.handle, nullptr);
    EXPECT_NE(LibreriaGIS.ZentavoVersione, nullptr);
    EXPECT_NE(LibreriaGIS.CalcolaParametriSismici2, nullptr);
    EXPECT_NE(LibreriaGIS.ConvCoord_WGS84toED50, nullptr);
    ASSERT_NE(LibreriaGIS.VisualizzaDialog, nullptr);
    EXPECT_EQ(reinterpret_cast<void *>(LibreriaGIS.VisualizzaDialog),
              reinterpret_cast<void *>(LibreriaGIS.VisualizzaDialogPrecedente));
}

}  // namespace
