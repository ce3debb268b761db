// The built `zentavo` program as a user runs it: arguments, standard input,
// standard output, standard error and exit status, on the demonstration
// install folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "cartelle_prova.hpp"
#include "zentavo/cli/csv.hpp"

namespace zentavo::cli {
namespace {

namespace fs = std::filesystem;

using prova::Esito;
using prova::LeggeFile;

// All runs in this test program share one temporary folder, made on the first call and kept
// static. Each command runs from its esecuzione subfolder.
Esito Esegui(const std::string &argomenti, const std::string &ingresso = "")
{
    static const prova::CartellaTemporanea lavoro("comando");
    return prova::EseguiZentavo(lavoro.percorso() / "esecuzione", argomenti, ingresso);
}

// The --cartella option naming the demonstration install, which is built on first use.
std::string Cartella() { return prova::OpzioneCartellaDimostrativa(); }

// One run of the program and what it must show; stato is the expected exit status.
struct Caso {
    const char *nome;
    std::string argomenti;
    std::string ingresso;
    int stato;
    std::string inUscita;  // expected in standard output ("" = not checked)
    std::string inErrore;  // expected in standard error ("" = must be empty)
};

// Runs a case and checks its status, output and error text. The trace tags every failure with the
// case's name.
void Verifica(const Caso &c)
{
    SCOPED_TRACE(c.nome);
    const Esito e = Esegui(c.argomenti, c.ingresso);
    EXPECT_EQ(e.stato, c.stato) << e.err;
    // find of an empty string returns 0, so a case that expects no particular output passes this
    // check whatever is printed.
    EXPECT_NE(e.out.find(c.inUscita), std::string::npos) << e.out;
    if (c.inErrore.empty()) {
        EXPECT_EQ(e.err, "");
    } else {
        EXPECT_NE(e.err.find(c.inErrore), std::string::npos) << e.err;
        // An error must be a single line, or two lines when the exit status is 2, as for the
        // option errors in the cases below.
        EXPECT_EQ(std::count(e.err.begin(), e.err.end(), '\n'), c.stato == 2 ? 2 : 1) << "one clear line: " << e.err;
    }
}

TEST(Comando, UsiPrincipali)
{
    const std::string c = Cartella();
    // Every case here must succeed with an empty standard error. The m/s² case expects the same
    // 388 years as the g case because 0.980665 m/s² divided by 9.80665 is 0.1 g. The small-island
    // sites sit outside the grid yet still succeed.
    const Caso casi[] = {
        {"report for a municipality", "parametri " + c + " --comune Roma", "", 0,
         "Comune di Roma - Coordinate sito (Datum - ED50) : Longitudine = 12.4846° ; Latitudine = 41.8938°; "
         "Altitudine = 20.00 metri s.l.m.\n\nPunti della maglia:\t",
         ""},
        {"municipality name ignoring case, unknown altitude", "parametri " + c + " --comune 'CITTà DEMO'", "", 0,
         "Altitudine =  n.d. metri", ""},
        {"homonyms told apart by province", "parametri " + c + " --comune castello --provincia gorizia", "", 0,
         "Comune di Castello -", ""},
        {"WGS84 coordinates, CSV", "parametri " + c + " --lon 12.4964 --lat 41.9028 --vn 100 --cu 4 --formato csv", "",
         0, "\nSLC,2475,", ""},
        {"ED50 coordinates, JSON", "parametri " + c + " --lon 12.5 --lat 41.9 --ed50 --formato json", "", 0,
         "\"lon_ed50\": 12.5\n", ""},
        {"return period of a peak acceleration", "tempo-ritorno " + c + " --lon 12.5 --lat 41.9 --pga 0.1", "", 0,
         "Tempo di ritorno = 388 anni\n", ""},
        {"typed coordinates without altitude: the empty field's 0.00", "parametri " + c + " --lon 12.5 --lat 41.9",
         "", 0, "Altitudine =  0.00 metri s.l.m.\n", ""},
        // Small-island zones lie outside the grid but have the decree's own
        // values: they stay valid results in every format.
        {"small island, CSV", "parametri " + c + " --lon 9 --lat 40 --ed50 --formato csv", "", 0, "\nSLV,475,", ""},
        {"small island, JSON", "parametri " + c + " --lon 9 --lat 40 --ed50 --formato json", "", 0, "\"stati\"", ""},
        {"small island, report", "parametri " + c + " --lon 9 --lat 40 --ed50", "", 0, "Allegato B - Tabella 2", ""},
        {"small island, return period", "tempo-ritorno " + c + " --lon 9 --lat 40 --ed50 --pga 0.05", "", 0,
         "Tempo di ritorno = ", ""},
        {"datum WGS84 to ED50", "converti --lon 12.5 --lat 42.0", "", 0,
         "ED50: Longitudine = 12.500928 ; Latitudine = 42.000988\n", ""},
        {"datum ED50 to WGS84", "converti --lon 12.500928 --lat 42.000988 --verso wgs84", "", 0,
         "WGS84: Longitudine = 12.500000 ; Latitudine = 42.000000\n", ""},
        {"batch from standard input, the earlier long layout", "lotto --formato lungo " + c,
         "id,lon,lat\nA,12.4964,41.9028\n", 0, "\nA,12.4964,41.9028,SLO,30,", ""},
        {"batch, one row per site", "lotto " + c, "id,lon,lat\nA,12.4964,41.9028\n", 0,
         "id,lon,lat,lon_ed50,lat_ed50,SLO_TR_anni,SLO_ag_g,SLO_Fo,SLO_Tc_s,SLD_TR_anni,", ""},
        {"batch, chosen columns", "lotto --campi id,SLV_TR_anni,esito " + c, "id,lon,lat\nA,12.4964,41.9028\n", 0,
         "id,SLV_TR_anni,esito\nA,475,ok\n", ""},
        {"help in Italian", "parametri --help", "", 0, "Uso: zentavo parametri [OPZIONI]", ""},
        {"help with Italian types", "parametri --help", "", 0, "--cu INTERO 1..4 ", ""},
        {"report heading: work data with the 35-year floor", "parametri " + c + " --lon 12.5 --lat 41.9 --vn 20 --cu 1",
         "", 0,
         "Vita nominale VN = 20 anni; classe d'uso I (CU = 0.7); VR = VN x CU = 14 anni, portato al minimo di 35 anni\n",
         ""},
        {"report heading: datum shift", "parametri " + c + " --lon 12.5 --lat 41.9", "", 0,
         "Coordinate del sito (WGS84): lon 12.5, lat 41.9; in ED50: lon 12.500926, lat 41.900993 (spostamento 134 m)\n",
         ""},
        {"report heading: demonstration data said so", "parametri " + c + " --lon 12.5 --lat 41.9", "", 0,
         "Griglia di riferimento: DATI DIMOSTRATIVI SINTETICI", ""},
        {"typed coordinates: the municipality containing them", "parametri " + c + " --lon 12.5 --lat 41.9", "", 0,
         "\nComune di Roma - Coordinate sito", ""},
        {"Markdown table", "parametri " + c + " --comune Roma --formato md", "", 0, "\n| SLV | 475 | ", ""},
        {"return period above the grid's range", "tempo-ritorno " + c + " --lon 12.5 --lat 41.9 --pga 1.9", "", 0,
         "Tempo di ritorno = 2475 anni - oltre il campo della griglia (\u2265 2475 anni)\n", ""},
        {"return period below the grid's range", "tempo-ritorno " + c + " --lon 12.5 --lat 41.9 --pga 0.001", "", 0,
         "Tempo di ritorno = 30 anni - sotto il campo (\u2264 30 anni)\n", ""},
        {"return period range flag, CSV", "tempo-ritorno " + c + " --lon 12.5 --lat 41.9 --pga 1.9 --formato csv", "",
         0, "pga_g,TR,campo\n1.9,2475,oltre\n", ""},
        {"return period range flag, JSON", "tempo-ritorno " + c + " --lon 12.5 --lat 41.9 --pga 0.1 --formato json", "",
         0, "\"campo\": \"entro\"", ""},
        {"acceleration in m/s2 converted", "tempo-ritorno " + c + " --lon 12.5 --lat 41.9 --pga 0.980665 --unita ms2",
         "", 0, "Tempo di ritorno = 388 anni\n", ""},
    };
    // Each case runs the program once, so a failing case does not stop the ones after it.
    for (const Caso &caso : casi) Verifica(caso);
}

// Every failure leaves standard error with one readable line. A 100000-byte name is quoted
// shortened, with its length and the 255-byte limit, and a control byte such as ESC is shown
// escaped as \x1B instead of being sent to the terminal.
TEST(Comando, GliErroriSonoUnaRigaEUnoStatoDiversoDaZero)
{
    const std::string c = Cartella();
    // In these cases, exit status 1 marks a site, name, file or value the program could not use.
    // Status 2 marks an option or argument it could not read: bad integers, ranges, coordinate
    // text, datum direction and subcommands.
    const Caso casi[] = {
        {"unknown municipality", "parametri " + c + " --comune Atlantide", "", 1, "", "Comune \"Atlantide\" non trovato"},
        {"a name no municipality can have, quoted in short", "parametri " + c + " --comune " + std::string(100000, 'x'),
         "", 1, "", "xxx…\" (100000 byte) (al massimo 255 byte)"},
        {"control bytes in a name, escaped", "parametri " + c + " --comune \"$(printf 'Ro\\033[2Jma')\"", "", 1, "",
         "Comune \"Ro\\x1B[2Jma\" non trovato"},
        {"ambiguous municipality", "parametri " + c + " --comune Castello", "", 1, "",
         "Castello (Gorizia), Castello (Roma)"},
        {"unknown municipality: the nearest names", "parametri " + c + " --comune 'Cita Demo'", "", 1, "",
         "Forse intendevi: Città Demo ("},
        {"unknown province", "parametri " + c + " --comune Roma --provincia Atlantide", "", 1, "",
         "Provincia \"Atlantide\" non trovata"},
        {"outside the grid, report: the dialog's warning and a failure", "parametri " + c + " --lon 5 --lat 41.9", "",
         1, "ATTENZIONE COORDINATE DEL SITO NON INSERITE OPPURE NON VALIDE!!!\n", "fuori dalla griglia di riferimento"},
        {"acceleration in m/s2 given as g", "tempo-ritorno " + c + " --lon 12.5 --lat 41.9 --pga 3.5", "", 1, "",
         "quasi certamente in m/s\u00b2"},
        {"nominal life zero", "parametri " + c + " --lon 12.5 --lat 41.9 --vn 0", "", 2, "",
         "--vn: il valore 0 è fuori dall'intervallo ammesso (1 .. 100000)"},
        {"mistyped subcommand", "paramteri --lon 1", "", 2, "", "Forse intendevi: parametri"},
        {"no site at all", "parametri " + c, "", 1, "", "Indicare --lon e --lat, oppure --comune"},
        {"coordinate that is not a number", "parametri " + c + " --lon 12.5.3 --lat 41", "", 2, "",
         "--lon: \"12.5.3\" non è una coordinata valida: scrivere gradi decimali (42.3512 o 42,3512) o gradi, primi "
         "e secondi (42°21'04.5\"N, 42 21 04.5, 42:21:04.5)"},
        {"coordinate that is not finite", "parametri " + c + " --lon nan --lat 41", "", 2, "",
         "--lon: \"nan\" non è una coordinata valida"},
        {"latitude without longitude", "parametri " + c + " --lat 41", "", 2, "", "zentavo: "},
        {"use class out of range", "parametri " + c + " --lon 12 --lat 41 --cu 5", "", 2, "",
         "--cu: il valore 5 è fuori dall'intervallo ammesso (1 .. 4)"},
        {"install folder without the grid", "parametri --cartella /nonesiste --lon 12 --lat 41", "", 1, "",
         "GeoDati.dat"},
        {"unknown datum direction", "converti --lon 1 --lat 2 --verso utm", "", 2, "",
         "--verso: \"utm\" non è tra i valori ammessi (ed50,wgs84)"},
        {"no subcommand", "", "", 2, "", "manca il comando: parametri, lotto"},
        {"unknown subcommand", "calcola", "", 2, "", "zentavo: "},
        {"batch input without coordinates", "lotto " + c, "id,x,y\n1,2,3\n", 1, "", "colonna \"lon\" assente"},
        {"import without data", "importa --cartella /tmp", "", 1, "", "Indicare --dati, oppure --dimostrativi"},
        {"real data without their edition", "importa --dati /tmp --cartella /tmp", "", 1, "",
         "Con --dati indicare anche --edizione"},
        {"outside the grid, CSV", "parametri " + c + " --lon 5 --lat 41.9 --formato csv", "", 1, "",
         "fuori dalla griglia di riferimento"},
        {"outside the grid, JSON", "parametri " + c + " --lon 5 --lat 41.9 --formato json", "", 1, "",
         "fuori dalla griglia di riferimento"},
        {"outside the grid, return period", "tempo-ritorno " + c + " --lon 5 --lat 41.9 --pga 0.1", "", 1, "",
         "fuori dalla griglia di riferimento"},
        {"zero acceleration", "tempo-ritorno " + c + " --lon 12.5 --lat 41.9 --pga 0", "", 1, "",
         "Accelerazione non valida"},
        {"negative acceleration", "tempo-ritorno " + c + " --lon 12.5 --lat 41.9 --pga -0.1", "", 1, "",
         "Accelerazione non valida"},
        {"acceleration that is not finite", "tempo-ritorno " + c + " --lon 12.5 --lat 41.9 --pga nan", "", 1, "",
         "Accelerazione non valida"},
        {"altitude that is not finite", "parametri " + c + " --lon 12.5 --lat 41.9 --alt nan", "", 1, "",
         "Altitudine non valida"},
        {"latitude beyond the pole", "parametri " + c + " --lon 12.5 --lat 91", "", 1, "", "Coordinate non valide"},
        {"datum conversion of a coordinate that is not finite", "converti --lon nan --lat 42", "", 2, "",
         "--lon: \"nan\" non è una coordinata valida"},
        {"datum conversion of a coordinate off the globe", "converti --lon 1000 --lat 42", "", 1, "",
         "Coordinate non valide"},
        // The shift divides by the latitude's cosine: at 90° it printed a
        // longitude of -2.7e16 with exit 0.
        {"datum conversion at the pole", "converti --lon 12 --lat 90", "", 1, "", "Coordinate non convertibili"},
        {"datum conversion near the pole, to WGS84", "converti --lon 12 --lat -89.5 --verso wgs84", "", 1, "",
         "Coordinate non convertibili"},
        {"WGS84 site near the pole", "parametri " + c + " --lon 12 --lat 89.5", "", 1, "",
         "Coordinate non convertibili"},
        {"nominal life beyond the range", "parametri " + c + " --lon 12 --lat 41 --vn 100001", "", 2, "",
         "--vn: il valore 100001 è fuori dall'intervallo ammesso (1 .. 100000)"},
        // The spreadsheet writer would add a line of its own before ours.
        {"workbook into a folder that does not exist", "punti-sismici " + c + " -o /nonesiste/PuntiSismici.xlsx", "",
         1, "", "Impossibile creare la cartella di lavoro"},
        // The workbook is Office Open XML: a .xls name makes spreadsheets warn.
        {"workbook named .xls", "punti-sismici " + c + " -o PuntiSismici.xls", "", 1, "",
         "usare l'estensione .xlsx"},
    };
    // Each case runs the program once, so a failing case does not stop the ones after it.
    for (const Caso &caso : casi) Verifica(caso);
}

// The batch accepted a VN of 100001 that parametri refuses: both now take
// the library's ranges.
TEST(Comando, IlLottoAccettaGliStessiIntervalliDiParametri)
{
    // Data rows start at riga 2 because the header is row 1. VN 100000 with CU 4 passes, while VN
    // 100001, VN 0, CU 5 and latitude 91 fail. That makes 4 of 5 sites not computed, and the exit
    // status is 1.
    const Esito e = Esegui("lotto --formato lungo " + Cartella(),
                           "lon,lat,vn,cu\n12.4964,41.9028,100000,4\n12.4964,41.9028,100001,2\n"
                           "12.4964,41.9028,0,2\n12.4964,41.9028,50,5\n12.4964,91,50,2\n");
    EXPECT_EQ(e.stato, 1);
    EXPECT_EQ(e.err, "zentavo: 4 siti su 5 non calcolati (righe ERRORE)\n");
    for (const char *atteso : {"riga 3: vita nominale fuori intervallo (1..100000 anni): 100001",
                               "riga 4: vita nominale fuori intervallo (1..100000 anni): 0",
                               "riga 5: classe d'uso fuori intervallo (1..4): 5", "riga 6: Coordinate non valide"})
        EXPECT_NE(e.out.find(atteso), std::string::npos) << atteso << "\n" << e.out;
}

TEST(Comando, IlLottoTieneAllineateLeRigheEFallisceSeUnaRigaFallisce)
{
    // Six sites: a valid one, an unreadable lon, CU 9, an empty cu, one outside the grid and one
    // on a small island. Input rows 3, 4 and 6 fail.
    const Esito e = Esegui("lotto --formato lungo " + Cartella(),
                           "lon,lat,cu\n12.4964,41.9028,2\nabc,41.9,2\n12.5,41.9,9\n13,42,\n5,41.9,2\n8.99,39.99,2\n");
    EXPECT_EQ(e.stato, 1);
    EXPECT_EQ(e.err, "zentavo: 3 siti su 6 non calcolati (righe ERRORE)\n");
    std::vector<std::string> righe;
    std::istringstream s(e.out);
    for (std::string r; std::getline(s, r);) righe.push_back(r);
    // The long layout has a header, four rows per computed site (one per limit state) and one
    // ERRORE row per failed site: 1+4+1+1+4+1+4 = 16 lines. That layout places site 2 at righe[5],
    // site 4 at righe[7], site 5 at righe[11] and site 6 at righe[12].
    ASSERT_EQ(righe.size(), 1u + 4 + 1 + 1 + 4 + 1 + 4);
    // Site ids count from 1, and each row repeats the input's lon and lat as written, so the
    // failed row still shows abc.
    EXPECT_EQ(righe[1].rfind("1,12.4964,41.9028,SLO,", 0), 0u);
    // The message holds a comma and quotes, so the CSV field is quoted and its inner quotes are
    // doubled.
    EXPECT_EQ(righe[5], "2,abc,41.9,\"ERRORE: riga 3, colonna 1 (lon): valore non valido: \"\"abc\"\"\"");
    EXPECT_EQ(righe[6].rfind("3,12.5,41.9,ERRORE: ", 0), 0u) << righe[6];
    EXPECT_EQ(righe[7].rfind("4,13,42,SLO,", 0), 0u) << "an empty cu takes the default";
    EXPECT_EQ(righe[11].rfind("5,5,41.9,ERRORE: riga 6: Coordinate del sito non valide: fuori dalla griglia", 0), 0u)
        << "a site outside the grid is no result: " << righe[11];
    EXPECT_EQ(righe[12].rfind("6,8.99,39.99,SLO,", 0), 0u) << "a small island is: " << righe[12];
}

// A damaged grid used to be printed as "nan" with exit status 0.
TEST(Comando, UnInstallazioneConUnaGrigliaDanneggiataVieneRifiutataDaOgniCalcolo)
{
    const prova::CartellaTemporanea lavoro("griglia_danneggiata");
    const fs::path griglia = lavoro.percorso() / "GeoDati.dat";
    fs::copy_file(prova::InstallazioneDimostrativa() / "GeoDati.dat", griglia);
    {
        // Opened for both input and output, so the copy is changed in place rather than truncated.
        // The inner block closes it, flushing the write before any run reads the file.
        std::fstream f(griglia, std::ios::in | std::ios::out | std::ios::binary);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        f.seekp(6 * 344032 + 215020 + 4 * 4);  // ag of point 5 at 475 years
        f.write(reinterpret_cast<const char *>(&nan), sizeof nan);
    }
    const std::string c = "--cartella '" + lavoro.percorso().string() + "'";
    // Every subcommand that reads grid values must fail with this same line, which names the file,
    // point, block and value.
    const std::string atteso = "Il file della griglia \"" + griglia.string() +
                               "\" contiene valori non validi: punto 5 (ID 1004), blocco 7 (TR 475 anni): ag = NaN";
    const Caso casi[] = {
        {"report", "parametri " + c + " --lon 12.5 --lat 41.9", "", 1, "", atteso},
        {"JSON", "parametri " + c + " --lon 12.5 --lat 41.9 --formato json", "", 1, "", atteso},
        {"return period", "tempo-ritorno " + c + " --lon 12.5 --lat 41.9 --pga 0.1", "", 1, "", atteso},
        {"batch", "lotto " + c, "lon,lat\n12.5,41.9\n", 1, "", atteso},
        {"workbook", "punti-sismici " + c, "", 1, "", atteso},
    };
    // Each subcommand runs on the damaged copy, so each must check the grid itself rather than
    // rely on another subcommand.
    for (const Caso &caso : casi) Verifica(caso);
}

TEST(Comando, UnUscitaDiLottoConNomeAppareSoloQuandoECompleta)
{
    const prova::CartellaTemporanea lavoro("lotto_file");
    const fs::path uscita = lavoro.percorso() / "risultati.csv";
    // The input file does not exist, so the batch fails and no output file may be left behind.
    const Esito e = Esegui("lotto " + Cartella() + " --ingresso '" + (lavoro.percorso() / "manca.csv").string() +
                           "' --uscita '" + uscita.string() + "'");
    EXPECT_EQ(e.stato, 1);
    // The run fails before completing, so the named output file must not exist at all.
    EXPECT_FALSE(fs::exists(uscita));

    std::ofstream(lavoro.percorso() / "siti.csv") << "lon,lat\n12.5,41.9\n";
    // -i and -o are given here in place of the --ingresso and --uscita used above.
    const Esito ok = Esegui("lotto " + Cartella() + " -i '" + (lavoro.percorso() / "siti.csv").string() + "' -o '" +
                            uscita.string() + "'");
    EXPECT_EQ(ok.stato, 0) << ok.err;
    const std::string scritto = LeggeFile(uscita);
    // One header line and one row for the single site.
    EXPECT_EQ(std::count(scritto.begin(), scritto.end(), '\n'), 1 + 1) << "one row per site";
    // After a complete write, nothing named with .zentavo-tmp- may remain in the folder.
    for (const auto &voce : fs::directory_iterator(lavoro.percorso()))
        EXPECT_EQ(voce.path().filename().string().find(".zentavo-tmp-"), std::string::npos) << voce.path();
}

// Coordinates as people write them give the site the decimal degrees give;
// anything else is refused with the forms the command takes.
TEST(Comando, CoordinateComeLeScrivonoLePersone)
{
    const std::string c = Cartella();
    // Runs parametri in CSV and returns the whole output, so two spellings agree only if every
    // value for the site agrees. The status is checked on each call.
    const auto csv = [&](const std::string &lon, const std::string &lat) {
        const Esito e = Esegui("parametri " + c + " --formato csv --lon \"" + lon + "\" --lat \"" + lat + "\"");
        EXPECT_EQ(e.stato, 0) << lon << " " << lat << ": " << e.err;
        return e.out;
    };
    const std::string decimali = csv("12.4964", "41.9028");
    // Decimal commas, hemisphere letters before or after the number, and a degree sign all give
    // the same output as plain decimals.
    EXPECT_EQ(csv("12,4964", "41,9028"), decimali);
    EXPECT_EQ(csv("12.4964E", "N41.9028"), decimali);
    EXPECT_EQ(csv("12.4964", "41.9028°"), decimali);
    // 41°54'10" is 41.902777…: the site computed is that value.
    const std::string dms = csv("12,4964", "41°54'10\\\"");
    EXPECT_EQ(csv("12.4964", "41 54 10"), dms);
    EXPECT_EQ(csv("12.4964", "41:54:10"), dms);
    // The DMS, spaced and colon forms all equal 41.902777777777778, not 41.9028, because 54
    // minutes and 10 seconds are 54/60 + 10/3600 degrees.
    EXPECT_EQ(csv("12.4964", "41.902777777777778"), dms);

    // A wrong hemisphere or minutes of 60 or more are option errors with status 2. Swapped values
    // that parse but land outside the grid are a site error with status 1 and the swap hint. 5,
    // 41.9 at sea ends its line right after the island text, with no hint.
    const Caso casi[] = {
        {"southern hemisphere", "parametri " + c + " --lon 12.5 --lat 41.9S", "", 2, "",
         "--lat: \"41.9S\" non è una coordinata valida: emisfero S non ammesso"},
        {"minutes beyond 59", "spettri " + c + " --lon '12 75' --lat 41.9", "", 2, "", "i primi devono essere meno di 60"},
        {"an east latitude", "tempo-ritorno " + c + " --lon 12.5 --lat 41.9E --pga 0.1", "", 2, "",
         "forse latitudine e longitudine sono scambiate?"},
        {"swapped: outside the grid, with the hint", "parametri " + c + " --lon 41.9 --lat 12.5 --formato csv", "", 1,
         "", "fuori dalla griglia di riferimento (meno di tre punti della maglia) e non su un'isola minore; forse "
             "latitudine e longitudine sono scambiate?"},
        {"at sea, without the hint", "parametri " + c + " --lon 5 --lat 41.9 --formato json", "", 1, "",
         "non su un'isola minore\n"},
        {"return period of a municipality", "tempo-ritorno " + c + " --comune Roma --pga 0.1", "", 0,
         "Tempo di ritorno = ", ""},
    };
    // The last case checks that a return period can start from a municipality name as well as from
    // coordinates.
    for (const Caso &caso : casi) Verifica(caso);
}

TEST(Comando, MessaggiEFormatiDelleOpzioni)
{
    const std::string c = Cartella();
    const std::string sito = " --lon 12.5 --lat 41.9";
    // Roman numerals and decimals are refused as integers. --normativa 3 and the default each name
    // their code in the heading. In a batch, a blank row and an empty field each get their own
    // ERRORE text, and the run fails with the summary on standard error.
    const Caso casi[] = {
        {"version", "--version", "", 0, "20", ""},
        {"version, short", "-V", "", 0, "20", ""},
        {"use class in Roman numerals", "parametri " + c + sito + " --cu III", "", 2, "",
         "--cu: \"III\" non è un intero"},
        {"nominal life with decimals", "parametri " + c + sito + " --vn 50.5", "", 2, "",
         "--vn: \"50.5\" non è un intero"},
        {"another code, with its article", "parametri " + c + sito + " --normativa 3", "", 0,
         "Azione sismica di progetto secondo la normativa 3 (", ""},
        {"the decree, with its article", "parametri " + c + sito, "", 0, "secondo il D.M. 14/01/2008\n", ""},
        {"a blank batch row is named so", "lotto --campi id,esito " + c, "id,lon,lat\n,,\n", 1,
         "\"ERRORE: riga 2: riga vuota, senza coordinate\"\n", "1 siti su 1 non calcolati"},
        {"an empty field is named so", "lotto --campi id,esito " + c, "id,lon,lat\nA,,41\n", 1,
         "\"ERRORE: riga 2, colonna 2 (lon): valore mancante: il campo è vuoto\"\n", "1 siti su 1 non calcolati"},
        {"spectra CSV: the shortest decimals", "spettri " + c + sito + " --formato csv --tmax 0.05", "", 0,
         "\nSLO,0.03,", ""},
        {"no legacy per-vertex field unless named", "parametri " + c + sito + " --formato csv", "", 0,
         "stato,TR,TR_calcolato,ag,Fo,Tc,lon_ed50,lat_ed50,num_vert,id_1,lon_1,lat_1,Fo_1,Tc_1,", ""},
        {"the legacy per-vertex field when named", "parametri " + c + sito + " --formato csv --campi ag_vertice_g9806",
         "", 0, ",lat_1,ag_vertice_g9806_1,Fo_1,", ""},
    };
    // Each case runs the program once, so a failing case does not stop the ones after it.
    for (const Caso &caso : casi) Verifica(caso);
}

// Two sites of the same small-island zone give one answer in every format,
// the municipality line stays, and no made-up grid point is shown.
TEST(Comando, UnaZonaDellaTabella2DaUnaSolaRispostaInOgniFormato)
{
    const std::string c = Cartella();
    // The format loop makes each format's comparison fail on its own, under its own trace.
    for (const char *formato : {"csv", "json", "md", "testo"}) {
        SCOPED_TRACE(formato);
        const bool csv = std::string(formato) == "csv";
        // Keeps the output from the first line naming SLO (or, outside CSV, the stati key) to the
        // end. In CSV each kept row is cut to its first six fields, state through Tc, dropping the
        // later columns that carry the site's own position and vertices.
        const auto valori = [&](const std::string &sito) {
            const Esito e = Esegui("parametri " + c + " --ed50 --formato " + formato + sito);
            EXPECT_EQ(e.stato, 0) << e.err;
            // Only the position differs: keep what follows the site's lines
            // (in CSV, each row's state, return periods and values).
            std::string valori;
            std::istringstream righe(e.out);
            bool tabella = false;
            for (std::string riga; std::getline(righe, riga);) {
                // tabella stays true once set, so every line after the table starts is kept.
                tabella = tabella || riga.find(csv ? "SLO" : "\"stati\"") != std::string::npos ||
                          riga.find("SLO") != std::string::npos;
                if (!tabella) continue;
                if (csv) {
                    const auto campi = DivideRigaCsv(riga);
                    // Assumes every kept CSV row has at least six fields.
                    riga = campi[0] + "," + campi[1] + "," + campi[2] + "," + campi[3] + "," + campi[4] + "," + campi[5];
                }
                valori += riga + "\n";
            }
            return valori;
        };
        // Two positions in the same zone must give identical tables.
        const std::string uno = valori(" --lon 9 --lat 40"), altro = valori(" --lon 9.1 --lat 40.3");
        EXPECT_EQ(uno, altro);
        EXPECT_NE(uno.find("SLD"), std::string::npos) << uno;
        // No grid points are listed for a zone answered from Tabella 2.
        EXPECT_EQ(uno.find("Punti della maglia"), std::string::npos) << uno;
    }
    const Esito json = Esegui("parametri " + c + " --ed50 --formato json --lon 9.1 --lat 40.3");
    // In JSON the vertex list is present but empty, and the zone's name is given instead.
    EXPECT_NE(json.out.find("\"vertici\": []"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"isole_tabella_2\": \"Arcipelago Toscano"), std::string::npos) << json.out;
    const Esito testo = Esegui("parametri " + c + " --ed50 --lon 9.1 --lat 40.3");
    EXPECT_NE(testo.out.find("\nComune di "), std::string::npos) << testo.out;
    EXPECT_NE(testo.out.find("\nIsole della Tabella 2:\t"), std::string::npos) << testo.out;
}

TEST(Comando, OgniLimiteDelTempoDiRitornoEDettoInOgniFormato)
{
    const std::string c = Cartella();
    // VN 200 with CU 4 gives computed return periods of 3796 years for SLV and 7798 for SLC, both
    // past the grid's 2475. Each format must say so and use 2475.
    const std::string opera = " --lon 12.5 --lat 41.9 --vn 200 --cu 4";
    const Caso casi[] = {
        {"report", "parametri " + c + opera, "", 0,
         "\nSLV: TR calcolato 3796 anni, oltre il limite della griglia: usati i valori di TR = 2475 anni\nSLC: TR "
         "calcolato 7798 anni, oltre",
         ""},
        {"Markdown", "parametri " + c + opera + " --formato md", "", 0, "\n- SLC: TR calcolato 7798 anni, oltre", ""},
        {"JSON", "parametri " + c + opera + " --formato json", "", 0, "\"TR_calcolato\": 7798", ""},
        {"CSV", "parametri " + c + opera + " --formato csv", "", 0, "\nSLC,2475,7798,", ""},
        {"spectra", "spettri " + c + opera + " --tmax 0.1", "", 0, "\nSLC: TR calcolato 7798 anni, oltre", ""},
        {"spectra, JSON", "spettri " + c + opera + " --tmax 0.1 --formato json", "", 0, "\"TR_calcolato\": 7798", ""},
        {"batch: chosen columns", "lotto --campi SLC_TR_anni,SLC_TR_calcolato_anni " + c + " --vn 200 --cu 4",
         "lon,lat\n12.5,41.9\n", 0, "SLC_TR_anni,SLC_TR_calcolato_anni\n2475,7798\n",
         "zentavo: nota: SLV: TR calcolato 3796 anni"},
    };
    // Unlike Verifica, standard error is only searched. An empty inErrore always matches and the
    // line count is not checked, so the batch case can print its note there while still exiting
    // with 0.
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        const Esito e = Esegui(caso.argomenti, caso.ingresso);
        EXPECT_EQ(e.stato, caso.stato) << e.err;
        EXPECT_NE(e.out.find(caso.inUscita), std::string::npos) << e.out;
        EXPECT_NE(e.err.find(caso.inErrore), std::string::npos) << e.err;
    }
}

}  // namespace
}  // namespace zentavo::cli
