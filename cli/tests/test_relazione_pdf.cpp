// `zentavo relazione` read back as a checker reads the PDF: its text as
// Poppler's pdftotext extracts it (so the numbers are text, not pictures),
// its pages, fonts and metadata as pdfinfo and pdffonts report them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <vector>

#include "cartelle_prova.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/scrittura_griglia.hpp"

namespace zentavo::cli {
namespace {

namespace fs = std::filesystem;
using prova::Esito;

const prova::CartellaTemporanea &Lavoro()
{
    static const prova::CartellaTemporanea lavoro("relazione_pdf");
    return lavoro;
}

std::string Quota(const fs::path &p) { return "'" + p.string() + "'"; }

// The output of a Poppler tool on `pdf`; the test stops when it fails.
std::string Poppler(const std::string &strumento, const fs::path &pdf, const std::string &dopo = "")
{
    const Esito e = zentavo::prova::Esegue(Lavoro().percorso() / "poppler", strumento + " " + Quota(pdf) + dopo);
    EXPECT_EQ(e.stato, 0) << strumento << ": " << e.err;
    return e.out;
}

std::string Testo(const fs::path &pdf) { return Poppler("pdftotext -layout", pdf, " -"); }

// The text with every run of blanks and line ends as one blank, for phrases
// that a paragraph may wrap.
std::string Piatto(const std::string &testo) { return std::regex_replace(testo, std::regex(R"(\s+)"), " "); }

fs::path Relazione(const std::string &nome, const std::string &argomenti,
                   const std::string &cartella = prova::OpzioneCartellaDimostrativa())
{
    const fs::path pdf = Lavoro().percorso() / nome;
    const Esito e = prova::EseguiZentavo(Lavoro().percorso() / "esecuzione",
                                         "relazione " + cartella + " " + argomenti + " --pdf " + Quota(pdf));
    EXPECT_EQ(e.stato, 0) << e.err;
    EXPECT_EQ(e.err, "");
    return pdf;
}

std::vector<std::string> Pagine(const std::string &testo)
{
    std::vector<std::string> pagine;
    std::istringstream in(testo);
    for (std::string pagina; std::getline(in, pagina, '\f');)
        if (!pagina.empty()) pagine.push_back(pagina);
    return pagine;
}

struct RigaPeso {
    double distanza, peso;
};

// The grid points' rows: id, lon, lat, distance [km], weight.
std::vector<RigaPeso> Pesi(const std::string &testo)
{
    static const std::regex riga(R"(\n\s*\d+\s+\d+\.\d{4}\s+\d+\.\d{4}\s+(\d+\.\d{3})\s+(\d\.\d{7}))");
    std::vector<RigaPeso> pesi;
    for (auto it = std::sregex_iterator(testo.begin(), testo.end(), riga); it != std::sregex_iterator(); ++it)
        pesi.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    return pesi;
}

std::string Sha256(const fs::path &file)
{
    const Esito e = zentavo::prova::Esegue(Lavoro().percorso() / "sha", "sha256sum " + Quota(file));
    EXPECT_EQ(e.stato, 0) << e.err;
    return e.out.substr(0, 64);
}

TEST(RelazionePdf, SpettriDiProgettoEVerticaliConLeLoroTabelle)
{
    const std::string t = Testo(Relazione("q.pdf", "--comune Roma --suolo C --topografia T2 --q 3.9 --q-verticale 1.5 "
                                                   "--opera Scuola --committente 'Comune di Roma' --progettista "
                                                   "'Ing. Rossi' --note 'Verifica sismica'"));
    for (const char *atteso :
         {"Scuola", "Comune di Roma", "Ing. Rossi", "Verifica sismica", "fattore di struttura q = 3.9",
          "fattore di struttura verticale q = 1.5", "Ordinate degli spettri orizzontali", "Sd SLV", "Sd SLC",
          "Ordinate degli spettri verticali", "Sve SLV", "Sd,v SLC", "Categoria di sottosuolo C",
          "categoria topografica T2", "Sensibilità alla posizione", "Riproducibilità"})
        EXPECT_NE(Piatto(t).find(atteso), std::string::npos) << atteso << "\n" << t;
    // The horizontal table's row at T = 0.5 s: four Se, then Sd of SLV and
    // SLC, below their elastic ordinates with q = 3.9.
    static const std::regex riga(R"(\n\s*0\.50((\s+\d+\.\d{4}){6})\s*\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(t, m, riga)) << t;
    std::istringstream valori(m[1].str());
    double se[4], sd[2];
    for (double &v : se) valori >> v;
    for (double &v : sd) valori >> v;
    EXPECT_LT(sd[0], se[2]) << "Sd of SLV under Se of SLV";
    EXPECT_LT(sd[1], se[3]);
    EXPECT_LE(se[0], se[1]);
}

// The text between two headings of the report (to its end without `fine`).
std::string Sezione(const std::string &testo, const std::string &inizio, const std::string &fine)
{
    const std::size_t a = testo.find(inizio);
    if (a == std::string::npos) return {};
    const std::size_t b = testo.find(fine, a);
    return testo.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

// The rows "SLD 50 0.023 2.577 0.256" (state, TR, ag, Fo, Tc*) of the limit
// states' table: the PDF's (whose rows carry the PVR "63 %") or the text
// report's of `parametri`.
std::vector<std::string> RigheStati(const std::string &testo, bool pdf)
{
    static const std::regex conPvr(R"(\n\s*(SL[ODVC])\s+\d+\s*%\s+(\d+)\s+(\d\.\d{3})\s+(\d\.\d{3})\s+(\d\.\d{3}))");
    static const std::regex senza(R"(\n\s*(SL[ODVC])\s+(\d+)\s+(\d\.\d{3})\s+(\d\.\d{3})\s+(\d\.\d{3}))");
    std::vector<std::string> righe;
    for (auto it = std::sregex_iterator(testo.begin(), testo.end(), pdf ? conPvr : senza); it != std::sregex_iterator();
         ++it)
        righe.push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str() + " " + (*it)[4].str() + " " +
                        (*it)[5].str());
    return righe;
}

// The lines of `parametri` for the same site and work that contain `parola`.
std::vector<std::string> RigheParametri(const std::string &argomenti, const std::string &parola,
                                        const std::string &cartella = prova::OpzioneCartellaDimostrativa())
{
    const Esito e = prova::EseguiZentavo(Lavoro().percorso() / "esecuzione", "parametri " + cartella + " " + argomenti);
    EXPECT_EQ(e.stato, 0) << e.err;
    std::vector<std::string> righe;
    std::istringstream in(e.out);
    for (std::string riga; std::getline(in, riga);)
        if (riga.find(parola) != std::string::npos) righe.push_back(riga);
    return righe;
}

TEST(RelazionePdf, OgniTempoDiRitornoLimitatoDettoSottoLaTabellaDegliStati)
{
    struct Caso {
        const char *nome, *argomenti;
        std::size_t note;  // clamped states
    };
    const Caso casi[] = {
        {"beyond 2475 years: SLV and SLC", "--lon 12.5 --lat 41.9 --vn 200 --cu 4", 2},
        {"below 30 years: SLO", "--lon 12.5 --lat 41.9 --vn 50 --cu 1", 1},
        {"within the grid's range", "--comune Roma", 0},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        const std::string t = Testo(Relazione("limiti.pdf", caso.argomenti));
        const std::string stati = Piatto(Sezione(t, "4. Opera e parametri", "5. Pericolosit"));
        const std::vector<std::string> note = RigheParametri(caso.argomenti, "TR calcolato");
        ASSERT_EQ(note.size(), caso.note);
        // The command's own sentences, after the table.
        for (const std::string &nota : note) {
            EXPECT_NE(stati.find(nota), std::string::npos) << nota << "\n" << stati;
            EXPECT_GT(stati.find(nota), stati.find("Tc* [s]")) << nota;
        }
        if (caso.note == 0) {
            EXPECT_EQ(t.find("TR calcolato"), std::string::npos) << t;
        } else {
            const std::string grezza = Sezione(t, "4. Opera e parametri", "5. Pericolosit");
            EXPECT_EQ(grezza.substr(0, grezza.rfind("TR calcolato")).find('\f'), std::string::npos)
                << "heading, table and notes on one page\n" << grezza;
        }
    }
    const std::string oltre = Piatto(Testo(Relazione("oltre.pdf", casi[0].argomenti)));
    EXPECT_NE(oltre.find("SLV: TR calcolato 3796 anni, oltre il limite della griglia: usati i valori di TR = 2475 anni"),
              std::string::npos)
        << oltre;
}

TEST(RelazionePdf, IsolaMinoreConIlSuoGruppoEIValoriDelRapportoDiTesto)
{
    struct Caso {
        std::string nome, argomenti, cartella;
        std::string SLD;  // when known: how the PDF's SLD row begins (state, TR, ag)
    };
    std::vector<Caso> casi = {
        {"demonstration island", "--ed50 --lon 9.1 --lat 40.3", prova::OpzioneCartellaDimostrativa(), ""}};
    if (prova::InstallazioneConDatiReali())
        casi.push_back({"Nuoro", "--comune Nuoro", "--cartella '" + prova::InstallazioneDellaBuild().string() + "'",
                        "SLD 50 0.023 "});
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        const std::string t = Testo(Relazione("isola.pdf", caso.argomenti, caso.cartella));
        const std::vector<std::string> gruppo = RigheParametri(caso.argomenti, "Isole della Tabella 2:\t", caso.cartella);
        ASSERT_EQ(gruppo.size(), 1u);
        const std::string isole = gruppo[0].substr(gruppo[0].find('\t') + 1);
        const std::string punti = Piatto(Sezione(t, "3. Punti del reticolo", "4. Opera"));
        EXPECT_NE(punti.find("Isole della Tabella 2 " + Piatto(isole)), std::string::npos) << isole << "\n" << punti;
        EXPECT_EQ(punti.find("Somma dei pesi"), std::string::npos) << "no made-up grid points\n" << punti;

        // The same digits as the text report, state by state.
        const Esito testo = prova::EseguiZentavo(Lavoro().percorso() / "esecuzione",
                                                 "parametri " + caso.cartella + " " + caso.argomenti);
        const std::vector<std::string> attese = RigheStati(testo.out, false);
        ASSERT_EQ(attese.size(), 4u) << testo.out;
        const std::vector<std::string> stati = RigheStati(Sezione(t, "4. Opera e parametri", "5. Pericolosit"), true);
        EXPECT_EQ(stati, attese) << t;
        if (!caso.SLD.empty() && stati.size() > 1) {
            EXPECT_EQ(stati[1].rfind(caso.SLD, 0), 0u) << stati[1];
        }
    }
}

TEST(RelazionePdf, PesiCheSommanoAUnoInversiAllaDistanza)
{
    const std::string t = Testo(Relazione("pesi.pdf", "--comune Roma"));
    const std::vector<RigaPeso> pesi = Pesi(t);
    ASSERT_GE(pesi.size(), 3u) << t;
    double somma = 0, sommaInversi = 0;
    for (const RigaPeso &p : pesi) {
        somma += p.peso;
        sommaInversi += 1 / p.distanza;
    }
    EXPECT_NEAR(somma, 1, 1e-6);
    // Each weight is its inverse distance over the sum (distances printed to
    // the metre, hence the tolerance).
    for (const RigaPeso &p : pesi) EXPECT_NEAR(p.peso, 1 / p.distanza / sommaInversi, 2e-3);
}

TEST(RelazionePdf, CoordinateDigitateTrovanoIlComune)
{
    const std::string t = Testo(Relazione("coordinate.pdf", "--lon 12.5 --lat 41.9"));
    const std::string p = Piatto(t);
    EXPECT_NE(p.find("Roma (RM) (comune che contiene il punto indicato)"), std::string::npos) << t;
    EXPECT_NE(p.find("20 m s.l.m. (quota del comune di Roma"), std::string::npos) << "the altitude says where it comes from";
    EXPECT_NE(p.find("Spostamento di datum"), std::string::npos);
}

TEST(RelazionePdf, ImpronteDeiFileComeSha256sum)
{
    const std::string t = Testo(Relazione("impronte.pdf", "--comune Roma"));
    const fs::path install = prova::InstallazioneDimostrativa();
    for (const char *file : {"GeoDati.dat", "CoorCom.dat", "CoorCom2.dat"}) {
        SCOPED_TRACE(file);
        EXPECT_NE(t.find(Sha256(install / file)), std::string::npos) << t;
    }
    EXPECT_NE(Piatto(t).find("DATI DIMOSTRATIVI SINTETICI"), std::string::npos);
    EXPECT_NE(Piatto(t).find("dX = -87 m, dY = -98 m, dZ = -121 m"), std::string::npos);
}

TEST(RelazionePdf, OgniPaginaHaNumeroENomeDelSitoA4TestoEFontIncorporati)
{
    const fs::path pdf = Relazione("pagine.pdf", "--comune Roma --q 2");
    const std::vector<std::string> pagine = Pagine(Testo(pdf));
    ASSERT_GE(pagine.size(), 3u);
    for (std::size_t i = 0; i < pagine.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NE(pagine[i].find("Pagina " + std::to_string(i + 1) + " di " + std::to_string(pagine.size())),
                  std::string::npos);
        EXPECT_NE(pagine[i].find("Azione sismica di progetto - Roma (RM)"), std::string::npos);
    }
    const std::string info = Piatto(Poppler("pdfinfo", pdf));
    EXPECT_NE(info.find("Title: Azione sismica di progetto - Roma (RM)"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages: " + std::to_string(pagine.size())), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    // pdffonts: a header of two lines, then one line per font whose "emb"
    // column says yes.
    std::istringstream font(Poppler("pdffonts", pdf));
    std::string riga;
    int righe = 0;
    for (int i = 0; std::getline(font, riga); ++i) {
        if (i < 2) continue;
        ++righe;
        EXPECT_NE(riga.find(" yes "), std::string::npos) << riga;
    }
    EXPECT_GT(righe, 0);
}

// The sensitivity section of a report on the real grid: the ring's rows
// (direction, position, ag, change in %) and the summary's largest change.
struct Sensibilita {
    std::string testo;
    std::vector<double> scarti;
    double massimo = -1;
};

Sensibilita SensibilitaReale(const std::string &nome, const std::string &comune)
{
    const std::string t = Testo(Relazione(nome, "--comune \"" + comune + "\"",
                                          "--cartella '" + prova::InstallazioneDellaBuild().string() + "'"));
    Sensibilita s;
    const std::size_t inizio = t.find("6. Sensibilit"), fine = t.find("7. Spettri");
    if (inizio == std::string::npos || fine == std::string::npos) return s;
    s.testo = t.substr(inizio, fine - inizio);
    static const std::regex riga(R"(\n\s*(N|NE|E|SE|S|SO|O|NO)\s+\d+\.\d{5}\s+\d+\.\d{5}\s+\d\.\d{4}\s+(-?\d+\.\d))");
    for (auto it = std::sregex_iterator(s.testo.begin(), s.testo.end(), riga); it != std::sregex_iterator(); ++it)
        s.scarti.push_back(std::stod((*it)[2]));
    std::smatch m;
    const std::string piatto = Piatto(s.testo);
    if (std::regex_search(piatto, m, std::regex(R"(scarto massimo (\d+\.\d) %)"))) s.massimo = std::stod(m[1]);
    return s;
}

TEST(RelazionePdf, SensibilitaPlausibileERipetibileSuiDatiReali)
{
    if (!prova::InstallazioneConDatiReali()) GTEST_SKIP() << "the build found no real data";
    // L'Aquila lies on the high plateau of the hazard map, Milano on its
    // lowest plain, Taranto where it rises towards the Apennines.
    for (const char *comune : {"L'Aquila", "Milano", "Taranto"}) {
        SCOPED_TRACE(comune);
        const Sensibilita prima = SensibilitaReale("s1.pdf", comune), seconda = SensibilitaReale("s2.pdf", comune);
        ASSERT_EQ(prima.scarti.size(), 8u) << prima.testo;
        EXPECT_EQ(prima.testo, seconda.testo) << "the same figures on every run";
        double massimo = 0;
        for (double v : prima.scarti) massimo = std::max(massimo, std::fabs(v));
        EXPECT_NEAR(prima.massimo, massimo, 0.1) << prima.testo;
        // Within 1 km the decree's grid (about 5.5 km apart) moves ag by a
        // few percent at most at these sites: no warning.
        EXPECT_LT(prima.massimo, 10) << prima.testo;
        EXPECT_EQ(prima.testo.find("ATTENZIONE"), std::string::npos);
        EXPECT_NE(Piatto(prima.testo).find("non cambia i punti del reticolo"), std::string::npos) << prima.testo;
    }
}

TEST(RelazionePdf, AvvisoQuandoIlValoreCambiaMoltoIntornoAlSito)
{
    // The demonstration grid with the grid point nearest Roma's reference
    // point (weight about 0.7) three times as strong at every return period:
    // 1 km away the weights move enough to change ag by more than 10 %.
    const prova::CartellaTemporanea copia("griglia_ripida");
    const fs::path install = copia.percorso() / "install";
    fs::copy(prova::InstallazioneDimostrativa(), install, fs::copy_options::recursive);
    const auto griglia = std::make_unique<engine::TGrigliaGeoDati>();
    engine::LeggeGeoDati((install / engine::kNomeFileGeoDati).string(), *griglia);
    for (engine::BloccoGeoDati &blocco : *griglia)
        for (int i = 0; i < engine::kPuntiGriglia; ++i)
            if (blocco.Id[i] == 7977) blocco.ag[i] *= 3;
    engine::ScriveGeoDati((install / engine::kNomeFileGeoDati).string(), *griglia);

    const std::string t = Piatto(Testo(Relazione("ripida.pdf", "--comune Roma", "--cartella '" + install.string() + "'")));
    EXPECT_NE(t.find("ATTENZIONE: il valore varia sensibilmente nell'intorno del sito: verificare la posizione."),
              std::string::npos)
        << t;
    EXPECT_NE(t.find(Sha256(install / engine::kNomeFileGeoDati)), std::string::npos) << "the patched file's fingerprint";
    EXPECT_EQ(t.find(Sha256(prova::InstallazioneDimostrativa() / engine::kNomeFileGeoDati)), std::string::npos);
}

TEST(Riproducibilita, NelJsonSempreNelCsvSoloSeChiesta)
{
    const std::string base = "parametri " + prova::OpzioneCartellaDimostrativa() + " --comune Roma --formato ";
    const fs::path esecuzione = Lavoro().percorso() / "parametri";
    const std::string griglia = Sha256(prova::InstallazioneDimostrativa() / "GeoDati.dat");

    const Esito json = prova::EseguiZentavo(esecuzione, base + "json");
    ASSERT_EQ(json.stato, 0) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["riproducibilita"]["sha256"]["GeoDati.dat"], griglia);
    EXPECT_TRUE(j["riproducibilita"]["build"].is_string());
    EXPECT_EQ(j["riproducibilita"]["data"].get<std::string>().size(), 10u) << "AAAA-MM-GG";

    const Esito semplice = prova::EseguiZentavo(esecuzione, base + "csv");
    const Esito commentato = prova::EseguiZentavo(esecuzione, base + "csv --riproducibilita");
    ASSERT_EQ(semplice.stato, 0) << semplice.err;
    ASSERT_EQ(commentato.stato, 0) << commentato.err;
    EXPECT_NE(semplice.out.front(), '#') << "a plain CSV for the programs that read it";
    EXPECT_EQ(commentato.out.rfind("# SHA-256 GeoDati.dat: " + griglia + "\n", 0), 0u) << commentato.out;
    // The comments come first, then the plain CSV unchanged.
    const std::size_t dopo = commentato.out.rfind("\n# ");
    ASSERT_NE(dopo, std::string::npos);
    EXPECT_EQ(commentato.out.substr(commentato.out.find('\n', dopo + 1) + 1), semplice.out);
}

}  // namespace
}  // namespace zentavo::cli
