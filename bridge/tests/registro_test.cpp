/*
 * Tests how the bridge reads one string value from the registry file named by the override
 * variable. A table of cases feeds file text, root, key and value name to LeggeStringaRegistro,
 * and checks both the result and every message caught by RegistraMessaggi. Separate tests cover a
 * UTF-16LE export with a BOM, a file name that is too long, a FIFO or folder in place of the file,
 * the default path, and the trailing separator LeggePathNorvel adds. The variable is process-wide
 * state, so each test clears it before it ends, either through RegistroProva's destructor or
 * through unsetenv.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "zentavo/prova/entro_tempo.hpp"
#include "file_registro.hpp"
#include "supporto_prove.hpp"
#include "zentavo/bridge/registro.hpp"

using namespace zentavo::bridge;
using namespace zentavo::prova;
using zentavo::prova::EntroTempo;

namespace {

// The single generic message expected whenever the file cannot be opened or parsed, or holds a
// value that is not a string.
constexpr const char *kErroreRegistro = "Errore durante la gestione del registro";
// The C++ escapes leave one backslash before each key part, so the text shown is \Software\Norvel
// in quotes.
const std::string kChiaveMancante = "Chiave \"\\Software\\Norvel\" non trovata";

// One table row: file text, root, key and value name go in; the returned string and the messages,
// in order, are expected to come out.
struct CasoLettura {
    const char *nome;
    std::optional<std::string> file;  // nullopt: no registry file at all
    RadiceRegistro radice;
    std::string chiave;
    std::string valore;
    std::string atteso;
    std::vector<std::string> messaggi;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const CasoLettura &caso, std::ostream *uscita) { *uscita << caso.nome; }

class LetturaRegistro : public ::testing::TestWithParam<CasoLettura> {};

TEST_P(LetturaRegistro, DaIlValoreEIMessaggiAttesi)
{
    const CasoLettura &caso = GetParam();
    // Used only when the case has no file: the variable then names a file that does not exist
    // inside a fresh folder.
    CartellaTemporanea cartella;
    // Built only when the case supplies text; its destructor unsets the variable when the test
    // ends.
    std::optional<RegistroProva> registro;
    if (caso.file) registro.emplace(*caso.file);
    else setenv(kVariabileRegistro, (cartella.conSeparatore() + "assente.reg").c_str(), 1);

    // Must be installed before the read so that every message LeggeStringaRegistro shows is
    // collected.
    RegistraMessaggi messaggi;
    EXPECT_EQ(LeggeStringaRegistro(caso.radice, caso.chiave, caso.valore), caso.atteso);
    EXPECT_EQ(messaggi.testi, caso.messaggi);
    // Clears the variable that the no-file case set directly, since no RegistroProva exists to do
    // it.
    unsetenv(kVariabileRegistro);
}

// A version 5 header followed by a blank line; cases that need a body RegistroNorvel cannot
// produce build on it.
const std::string kIntestazione5 = "Windows Registry Editor Version 5.00\r\n\r\n";
const auto HKLM = RadiceRegistro::HKEY_LOCAL_MACHINE;

// Points pinned by the rows below. Key and value names match regardless of case, and a trailing
// backslash in the key is ignored. A hex value continued with a trailing backslash is skipped as a
// whole, so the next value is still read. A [-key] section leaves the key missing. A subkey alone
// makes the key exist, giving "" with no message. HKEY_USERS is looked up under .DEFAULT. A value
// of exactly kLunghezzaMassimaValoreRegistro bytes ("/" + limit−2 letters + "/") passes; one byte
// more is refused.
INSTANTIATE_TEST_SUITE_P(
    Casi, LetturaRegistro,
    ::testing::Values(
        CasoLettura{"valore_presente", RegistroNorvel({{"pathZentavo", "/opt/zentavo/"}}), HKLM, "\\Software\\Norvel",
                    "pathZentavo", "/opt/zentavo/", {}},
        CasoLettura{"nessun_file", std::nullopt, HKLM, "\\Software\\Norvel", "pathZentavo", "", {kChiaveMancante}},
        CasoLettura{"chiave_mancante", kIntestazione5 + "[HKEY_LOCAL_MACHINE\\Software\\Altro]\r\n\"a\"=\"b\"\r\n",
                    HKLM, "\\Software\\Norvel", "pathZentavo", "", {kChiaveMancante}},
        CasoLettura{"valore_mancante", RegistroNorvel({{"altro", "x"}}), HKLM, "\\Software\\Norvel", "pathZentavo",
                    "", {}},
        CasoLettura{"valore_dword", kIntestazione5 + "[HKEY_LOCAL_MACHINE\\Software\\Norvel]\r\n"
                                                     "\"pathZentavo\"=dword:00000001\r\n",
                    HKLM, "\\Software\\Norvel", "pathZentavo", "", {kErroreRegistro}},
        CasoLettura{"valore_binario_su_piu_righe",
                    kIntestazione5 + "[HKEY_LOCAL_MACHINE\\Software\\Norvel]\r\n\"pathZentavo\"=hex:2f,6f,\\\r\n"
                                     "  70,74\r\n\"dopo\"=\"letto\"\r\n",
                    HKLM, "\\Software\\Norvel", "dopo", "letto", {}},
        CasoLettura{"intestazione_errata", "[HKEY_LOCAL_MACHINE\\Software\\Norvel]\r\n\"pathZentavo\"=\"/x/\"\r\n",
                    HKLM, "\\Software\\Norvel", "pathZentavo", "", {kErroreRegistro}},
        CasoLettura{"riga_non_valida", kIntestazione5 + "[HKEY_LOCAL_MACHINE\\Software\\Norvel]\r\nrumore\r\n", HKLM,
                    "\\Software\\Norvel", "pathZentavo", "", {kErroreRegistro}},
        CasoLettura{"maiuscole_ignorate", RegistroNorvel({{"PATHZENTAVO", "/opt/z/"}}), HKLM, "\\SOFTWARE\\norvel",
                    "pathZentavo", "/opt/z/", {}},
        CasoLettura{"barra_finale_nella_chiave", RegistroNorvel({{"PathNorvel", "/srv/norvel/"}}), HKLM,
                    "\\Software\\Norvel\\", "PathNorvel", "/srv/norvel/", {}},
        CasoLettura{"sequenze_di_escape", RegistroNorvel({{"nome", "a\\b\"c"}}), HKLM, "\\Software\\Norvel", "nome",
                    "a\\b\"c", {}},
        CasoLettura{"regedit4", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Norvel]\n\"pathZentavo\"=\"/r4/\"\n",
                    HKLM, "\\Software\\Norvel", "pathZentavo", "/r4/", {}},
        CasoLettura{"stringa_espandibile",
                    kIntestazione5 + "[HKEY_LOCAL_MACHINE\\Software\\Norvel]\r\n"
                                     "\"pathZentavo\"=hex(2):2f,00,78,00,2f,00,00,00\r\n",
                    HKLM, "\\Software\\Norvel", "pathZentavo", "/x/", {}},
        CasoLettura{"stringa_espandibile_con_byte_non_esadecimale",
                    kIntestazione5 + "[HKEY_LOCAL_MACHINE\\Software\\Norvel]\r\n"
                                     "\"pathZentavo\"=hex(2):2f,00,\xFF,00\r\n",
                    HKLM, "\\Software\\Norvel", "pathZentavo", "", {kErroreRegistro}},
        CasoLettura{"chiave_cancellata",
                    kIntestazione5 + "[-HKEY_LOCAL_MACHINE\\Software\\Norvel]\r\n\"pathZentavo\"=\"/x/\"\r\n", HKLM,
                    "\\Software\\Norvel", "pathZentavo", "", {kChiaveMancante}},
        CasoLettura{"sottochiave_rende_presente_la_chiave",
                    kIntestazione5 + "[HKEY_LOCAL_MACHINE\\Software\\Norvel\\Sotto]\r\n", HKLM, "\\Software\\Norvel",
                    "pathZentavo", "", {}},
        CasoLettura{"altra_radice_non_vale", RegistroNorvel({{"pathZentavo", "/x/"}}),
                    RadiceRegistro::HKEY_CURRENT_USER, "\\Software\\Norvel", "pathZentavo", "", {kChiaveMancante}},
        CasoLettura{"hkey_users_usa_default",
                    kIntestazione5 + "[HKEY_USERS\\.DEFAULT\\Software\\Norvel]\r\n\"pathZentavo\"=\"/u/\"\r\n",
                    RadiceRegistro::HKEY_USERS, "\\Software\\Norvel", "pathZentavo", "/u/", {}},
        // A folder as long as the limit is handed on; one byte more is not.
        CasoLettura{"valore_lungo_quanto_il_limite",
                    RegistroNorvel({{"pathZentavo", "/" + std::string(kLunghezzaMassimaValoreRegistro - 2, 'z') + "/"}}),
                    HKLM, "\\Software\\Norvel", "pathZentavo",
                    "/" + std::string(kLunghezzaMassimaValoreRegistro - 2, 'z') + "/", {}},
        CasoLettura{"valore_oltre_il_limite",
                    RegistroNorvel({{"pathZentavo", "/" + std::string(kLunghezzaMassimaValoreRegistro - 1, 'z') + "/"}}),
                    HKLM, "\\Software\\Norvel", "pathZentavo", "",
                    {"Valore \"pathZentavo\" del registro troppo lungo: 4097 byte (al massimo 4096)"}},
        CasoLettura{"hkey_users_nomina_default_nel_messaggio", RegistroNorvel({{"pathZentavo", "/x/"}}),
                    RadiceRegistro::HKEY_USERS, "\\Software\\Norvel", "pathZentavo", "",
                    {"Chiave \".DEFAULT\\\\Software\\Norvel\" non trovata"}}),
    [](const auto &info) { return std::string(info.param.nome); });

// A UTF-16LE text read in place of UTF-8 must yield the same path, including its non-ASCII letter.
TEST(LetturaRegistro, FileUtf16ConBomDiUnaEsportazione)
{
    const std::string testo = RegistroNorvel({{"pathZentavo", "/opt/città/"}});
    // The same text as the registry editor saves it: UTF-16LE with a BOM.
    std::u16string unita = u"\uFEFF";
    // Converts only the two-byte UTF-8 sequences led by 0xC3, which is enough for this text; every
    // other byte is ASCII and is widened unchanged. For à (C3 A0), ((0xC3 & 0x1F) << 6) | (0xA0 &
    // 0x3F) gives 0xE0.
    for (size_t i = 0; i < testo.size(); ++i) {
        const auto c = static_cast<unsigned char>(testo[i]);
        if (c == 0xC3) unita += static_cast<char16_t>(((c & 0x1F) << 6) | (testo[++i] & 0x3F));
        else unita += static_cast<char16_t>(c);
    }
    std::string byte;
    // Low byte first for each unit, so the BOM is written as FF FE.
    for (const char16_t u : unita) byte += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    RegistroProva registro(byte);
    RegistraMessaggi messaggi;
    EXPECT_EQ(LeggeStringaRegistro(HKLM, "\\Software\\Norvel", "pathZentavo"), "/opt/città/");
    EXPECT_TRUE(messaggi.testi.empty());
}

// One slash plus the limit's worth of letters is one byte over the limit, so the path is refused
// before any open and only the generic message appears.
TEST(LetturaRegistro, UnNomeDiFileTroppoLungoNonVieneAperto)
{
    setenv(kVariabileRegistro, ("/" + std::string(kLunghezzaMassimaValoreRegistro, 'r')).c_str(), 1);
    RegistraMessaggi messaggi;
    EXPECT_EQ(LeggeStringaRegistro(HKLM, "\\Software\\Norvel", "pathZentavo"), "");
    EXPECT_EQ(messaggi.testi, std::vector<std::string>{kErroreRegistro});
    unsetenv(kVariabileRegistro);
}

// A pipe named as the registry file used to block the host program for ever
// (the open waits for a writer); a folder read as an unreadable file.
TEST(LetturaRegistro, UnaFifoOUnaCartellaAlPostoDelFileSonoUnErroreImmediato)
{
    // Both paths live in a temporary folder, so they go away with it.
    CartellaTemporanea cartella;
    const std::string fifo = cartella.conSeparatore() + "fifo.reg", dentro = cartella.conSeparatore() + "cartella.reg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dentro.c_str(), 0700), 0);
    const struct {
        std::string percorso;
        const char *descrizione;
    } casi[] = {{fifo, "è una FIFO"}, {dentro, "è una cartella"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.percorso);
        std::string messaggio;
        // Carica must throw ErroreFileRegistro, and its text must say the path is not a regular
        // file and which kind it is.
        EntroTempo("FileRegistro::Carica", [&] {
            try {
                FileRegistro::Carica(c.percorso);
            } catch (const ErroreFileRegistro &e) {
                messaggio = e.what();
            }
        });
        EXPECT_NE(messaggio.find("non è un file regolare"), std::string::npos) << messaggio;
        EXPECT_NE(messaggio.find(c.descrizione), std::string::npos) << messaggio;

        setenv(kVariabileRegistro, c.percorso.c_str(), 1);
        RegistraMessaggi messaggi;
        // Starts non-empty, so the "" expected below shows the call returned and assigned its
        // result.
        std::string valore = "non letto";
        EntroTempo("LeggeStringaRegistro", [&] { valore = LeggeStringaRegistro(HKLM, "\\Software\\Norvel", "pathZentavo"); });
        EXPECT_EQ(valore, "");
        EXPECT_EQ(messaggi.testi, std::vector<std::string>{kErroreRegistro});
        unsetenv(kVariabileRegistro);
    }
}

// With the variable unset, the system-wide file path is used.
TEST(LetturaRegistro, LaVariabileSceglieIlFileAltrimentiQuelloDiSistema)
{
    unsetenv(kVariabileRegistro);
    EXPECT_EQ(PercorsoFileRegistro(), "/etc/norvel/registro.reg");
    setenv(kVariabileRegistro, "/tmp/altro.reg", 1);
    EXPECT_EQ(PercorsoFileRegistro(), "/tmp/altro.reg");
    unsetenv(kVariabileRegistro);
}

// A PathNorvel value gets a slash only when it lacks one; an empty value stays empty instead of
// becoming "/".
TEST(LeggePathNorvel, AggiungeIlSeparatoreFinaleSoloQuandoManca)
{
    const struct {
        const char *valore;
        const char *atteso;
    } casi[] = {{"/srv/norvel", "/srv/norvel/"}, {"/srv/norvel/", "/srv/norvel/"}, {"", ""}};
    for (const auto &caso : casi) {
        RegistroProva registro(RegistroNorvel({{"PathNorvel", caso.valore}}));
        RegistraMessaggi messaggi;
        EXPECT_EQ(LeggePathNorvel(), caso.atteso) << caso.valore;
        EXPECT_TRUE(messaggi.testi.empty());
    }
}

}  // namespace
