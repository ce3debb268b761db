// `zentavo spettri` and `zentavo relazione` as a user runs them on the
// demonstration install: the outputs and files they write, and the inputs
// they refuse with one line on standard error.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "cartelle_prova.hpp"

namespace zentavo::cli {
namespace {

namespace fs = std::filesystem;
using prova::Esito;

// The folder is created on the first call and shared by every test in this file, so files written
// by one test stay beside those of the others.
const prova::CartellaTemporanea &Lavoro()
{
    static const prova::CartellaTemporanea lavoro("spettri");
    return lavoro;
}

// Each run gets the same "esecuzione" path under the shared folder, together with the argument
// string.
Esito Esegui(const std::string &argomenti)
{
    return prova::EseguiZentavo(Lavoro().percorso() / "esecuzione", argomenti);
}

// The path is wrapped in single quotes so it stays one argument in the argument string.
std::string File(const char *nome) { return "'" + (Lavoro().percorso() / nome).string() + "'"; }

// Counts newline characters only, so one error line ending in a newline gives 1 and a last line
// without one is not counted.
std::size_t Righe(const std::string &t) { return static_cast<std::size_t>(std::count(t.begin(), t.end(), '\n')); }

TEST(ComandoSpettri, UsciteEFile)
{
    const std::string c = prova::OpzioneCartellaDimostrativa();

    // Soil C and topography T2 with a PNG chart: the text table must name both categories, and the
    // file must begin with the 8-byte PNG signature.
    const Esito testo = Esegui("spettri " + c + " --comune Roma --suolo C --topografia T2 --grafico " + File("s.png"));
    ASSERT_EQ(testo.stato, 0) << testo.err;
    EXPECT_EQ(testo.err, "");
    EXPECT_NE(testo.out.find("Categoria di suolo C, categoria topografica T2"), std::string::npos) << testo.out;
    EXPECT_NE(testo.out.find("Se_SLO   Se_SLD   Se_SLV   Se_SLC   Sd_SLV   Sd_SLC"), std::string::npos);
    // Text rows start after a newline with the period to three decimals, so finding "4.000" there
    // shows the axis reaches 4 s.
    EXPECT_NE(testo.out.find("\n  4.000 "), std::string::npos) << "the default axis ends at 4 s";
    EXPECT_EQ(prova::LeggeFile(Lavoro().percorso() / "s.png").substr(0, 8), "\x89PNG\r\n\x1a\n");

    // CSV: one row per state and period (0..2 s in 0.5 s: 5 periods); the
    // design spectra only for the ultimate limit states.
    const Esito csv = Esegui("spettri " + c + " --lon 12.5 --lat 41.9 --passo 0.5 --tmax 2 --formato csv");
    ASSERT_EQ(csv.stato, 0) << csv.err;
    // One header line plus 4 limit states times 5 periods (0, 0.5, 1, 1.5, 2) gives 21
    // newline-terminated lines.
    EXPECT_EQ(Righe(csv.out), 1u + 4 * 5);
    // rfind at position 0 is a prefix test: the header must be followed at once by the SLO row at
    // T = 0.
    EXPECT_EQ(csv.out.rfind("stato,T,Se,Sve,Sd,Sdv,SDe\nSLO,0,", 0), 0u) << csv.out;
    EXPECT_NE(csv.out.find("\nSLD,2,"), std::string::npos);
    // The empty design columns of SLO and SLD show up as consecutive commas.
    EXPECT_NE(csv.out.find(",,"), std::string::npos) << "SLO and SLD have no design spectrum";

    const Esito json = Esegui("spettri " + c + " --comune Roma --q 4 --formato json --grafico " + File("s.svg"));
    ASSERT_EQ(json.stato, 0) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    // The default axis from 0 to 4 s in 0.01 s steps holds 4 / 0.01 + 1 = 401 periods.
    EXPECT_EQ(j["periodi"].size(), 401u);
    ASSERT_EQ(j["stati"].size(), 4u);
    EXPECT_EQ(j["stati"][2]["stato"], "SLV");
    // With q = 4 the design plateau is a quarter of the elastic one (soil A).
    const double TB = j["stati"][2]["TB"];
    // Picks a grid index just past TB so the point lies on the plateau: for TB = 0.153, ceil(15.3)
    // = 16, plus 1 gives 17, the period 0.17 s; the extra step keeps rounding in the division from
    // landing on TB itself.
    const std::size_t i = static_cast<std::size_t>(std::ceil(TB / 0.01)) + 1;
    EXPECT_NEAR(j["stati"][2]["Sd"][i].get<double>() * 4, j["stati"][2]["Se"][i].get<double>(), 1e-12);
    // In JSON the serviceability states lack the "Sd" key altogether, while CSV leaves the fields
    // empty.
    EXPECT_FALSE(j["stati"][0].contains("Sd"));
    EXPECT_NE(prova::LeggeFile(Lavoro().percorso() / "s.svg").find("<svg"), std::string::npos);
}

TEST(ComandoSpettri, GraficoDelleCurveScelte)
{
    const Esito e = Esegui("spettri " + prova::OpzioneCartellaDimostrativa() +
                           " --comune Roma --q 4 --q-verticale 1.5 --curve elastico,progetto,verticale --grafico " +
                           File("curve.svg"));
    ASSERT_EQ(e.stato, 0) << e.err;
    const std::string svg = prova::LeggeFile(Lavoro().percorso() / "curve.svg");
    // Design curves appear only for SLV and SLC with their q, the vertical design curve with the
    // vertical q, and the title names the municipality.
    for (const char *voce : {"Se SLO", "Sd SLV (q = 4)", "Sd SLC (q = 4)", "Sve SLC", "Sd,v SLV (q = 1.5)",
                             "Spettri di risposta - Roma"})
        EXPECT_NE(svg.find(voce), std::string::npos) << voce;
    EXPECT_EQ(svg.find("Sd SLO"), std::string::npos) << "no design spectrum for the serviceability states";

    const Esito spostamento = Esegui("spettri " + prova::OpzioneCartellaDimostrativa() +
                                     " --comune Roma --curve spostamento --grafico " + File("sde.svg"));
    ASSERT_EQ(spostamento.stato, 0) << spostamento.err;
    // Drawn alone, the displacement spectrum uses an axis in metres.
    EXPECT_NE(prova::LeggeFile(Lavoro().percorso() / "sde.svg").find("SDe [m]"), std::string::npos);
}

TEST(ComandoRelazione, PdfA4)
{
    const Esito e = Esegui("relazione " + prova::OpzioneCartellaDimostrativa() + " --comune Roma --suolo B --pdf " +
                           File("r.pdf"));
    ASSERT_EQ(e.stato, 0) << e.err;
    EXPECT_EQ(e.err, "");
    const std::string pdf = prova::LeggeFile(Lavoro().percorso() / "r.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    // 595 points is the A4 width in PDF units, 210 mm at 72 points per inch.
    EXPECT_NE(pdf.find("/MediaBox [0 0 595"), std::string::npos) << "A4";
}

TEST(ComandoSpettri, IngressiRifiutatiConUnaRiga)
{
    const std::string c = prova::OpzioneCartellaDimostrativa();
    // Exit status 1 marks values refused after parsing, 2 options refused by the parser, whose
    // message starts with "zentavo: ".
    const struct {
        const char *nome;
        std::string argomenti;
        int stato;
        std::string inErrore;
    } casi[] = {
        {"unknown soil", "spettri " + c + " --comune Roma --suolo F", 1, "Categoria di suolo \"F\" non valida"},
        {"unknown topography", "spettri " + c + " --comune Roma --topografia T5", 1, "Categoria topografica"},
        {"h/H above 1", "spettri " + c + " --comune Roma --topografia T2 --h-su-H 1.5", 1, "Rapporto h/H"},
        {"zero damping", "spettri " + c + " --comune Roma --smorzamento 0", 1, "Smorzamento non valido"},
        {"q below 1", "spettri " + c + " --comune Roma --q 0.5", 1, "Fattore di struttura"},
        {"vertical q below 1", "spettri " + c + " --comune Roma --q-verticale 0", 1, "Fattore di struttura"},
        {"zero step", "spettri " + c + " --comune Roma --passo 0", 1, "Periodi non validi"},
        {"step beyond tmax", "spettri " + c + " --comune Roma --passo 5", 1, "Periodi non validi"},
        {"too many periods", "spettri " + c + " --comune Roma --passo 0.00001", 1, "Troppi periodi"},
        {"chart of an unknown kind", "spettri " + c + " --comune Roma --grafico " + File("s.jpg"), 1,
         "usare l'estensione .png o .svg"},
        {"site outside the grid", "spettri " + c + " --lon 5 --lat 41.9", 1, "fuori dalla griglia"},
        {"no site", "spettri " + c, 1, "Indicare --lon e --lat, oppure --comune"},
        {"municipality and coordinates", "spettri " + c + " --comune Roma --lon 12 --lat 41", 2, "zentavo: "},
        {"curves without a chart", "spettri " + c + " --comune Roma --curve progetto", 2, "zentavo: "},
        {"unknown curve", "spettri " + c + " --comune Roma --grafico " + File("c.svg") + " --curve sismico", 2,
         "zentavo: "},
        {"displacements with spectra in g",
         "spettri " + c + " --comune Roma --grafico " + File("c.svg") + " --curve elastico,spostamento", 1,
         "da disegnare da sola"},
        {"report without its file", "relazione " + c + " --comune Roma", 2, "l'opzione --pdf è obbligatoria"},
        {"report into a missing folder", "relazione " + c + " --comune Roma --pdf /nonesiste/r.pdf", 1,
         "/nonesiste/r.pdf"},
        {"report with an unknown soil", "relazione " + c + " --comune Roma --suolo Z --pdf " + File("z.pdf"), 1,
         "Categoria di suolo"},
    };
    // SCOPED_TRACE names the failing case in each assertion of this iteration.
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.nome);
        const Esito e = Esegui(caso.argomenti);
        EXPECT_EQ(e.stato, caso.stato);
        EXPECT_EQ(e.out, "");
        EXPECT_NE(e.err.find(caso.inErrore), std::string::npos) << e.err;
        // Status-2 refusals print two lines on standard error, the others one, so the expected
        // count follows the status.
        EXPECT_EQ(Righe(e.err), caso.stato == 2 ? 2u : 1u) << e.err;
    }
    // Refused runs must leave no chart or report behind, not even the file with the unsupported
    // extension.
    EXPECT_FALSE(fs::exists(Lavoro().percorso() / "s.jpg"));
    EXPECT_FALSE(fs::exists(Lavoro().percorso() / "z.pdf"));
    EXPECT_FALSE(fs::exists(Lavoro().percorso() / "c.svg"));
}

}  // namespace
}  // namespace zentavo::cli
