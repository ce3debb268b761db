// Folding of place names for comparison, and the edit distance behind the
// suggestions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "zentavo/testo/codifiche.hpp"
#include "zentavo/testo/nomi_piegati.hpp"

namespace zentavo::testo {
namespace {

// Piega converts the UTF-8 literal to Windows-1252 before folding, so the tests can write accented
// names as ordinary source text.
std::string Piega(const std::string &utf8) { return NomePiegato(Windows1252DaUtf8(utf8)); }

TEST(NomiPiegati, LeFormeDigitateDiUnNomeSonoUnNome)
{
    // Each pair is a typed form and its expected fold. Accents drop and letters go upper case.
    // Apostrophes, hyphens, dashes, dots and runs of blanks become one space, with none left at
    // the ends, while the slash survives. ß and Æ expand to two letters, and a text of only
    // punctuation folds to empty.
    const std::vector<std::pair<std::string, std::string>> casi = {
        {"Cefalù", "CEFALU"},
        {"CEFALÙ", "CEFALU"},
        {"cefalu'", "CEFALU"},
        {"Cefalu´", "CEFALU"},
        {"L’Aquila", "L AQUILA"},
        {"L'Aquila", "L AQUILA"},
        {"l aquila ", "L AQUILA"},
        {"Montecatini-Terme", "MONTECATINI TERME"},
        {"  Montecatini   Terme\t", "MONTECATINI TERME"},
        {"Forlì–Cesena", "FORLI CESENA"},
        {"Sankt Ulrich/Ortisei", "SANKT ULRICH/ORTISEI"},
        {"Straße", "STRASSE"},
        {"Ærø", "AERO"},
        {"S. Agata", "S AGATA"},
        {"", ""},
        {"'-", ""},
    };
    for (const auto &[nome, atteso] : casi) EXPECT_EQ(Piega(nome), atteso) << nome;
}

TEST(NomiPiegati, UnNomeBilingueSiTrovaConOgnunaDelleMeta)
{
    // The whole fold comes first, then each side of the slash in order.
    EXPECT_EQ(FormePiegate(Windows1252DaUtf8("Bolzano/Bozen")),
              (std::vector<std::string>{"BOLZANO/BOZEN", "BOLZANO", "BOZEN"}));
    EXPECT_EQ(FormePiegate("Roma"), std::vector<std::string>{"ROMA"});
    // A stray separator adds no empty form.
    EXPECT_EQ(FormePiegate("Aldino/"), (std::vector<std::string>{"ALDINO/", "ALDINO"}));
}

TEST(NomiPiegati, SenzaPreposizioniTogliendoSoloLeParoleDiCollegamento)
{
    // Only whole connecting words go: DI, NELL and DEL are removed, but DIANO keeps its leading
    // DI.
    EXPECT_EQ(SenzaPreposizioni("REGGIO DI CALABRIA"), "REGGIO CALABRIA");
    EXPECT_EQ(SenzaPreposizioni("REGGIO NELL EMILIA"), "REGGIO EMILIA");
    EXPECT_EQ(SenzaPreposizioni("CASTEL DEL MONTE"), "CASTEL MONTE");
    EXPECT_EQ(SenzaPreposizioni("DIANO MARINA"), "DIANO MARINA");
    EXPECT_EQ(SenzaPreposizioni("ROMA"), "ROMA");
}

TEST(NomiPiegati, DistanzaDiModifica)
{
    EXPECT_EQ(DistanzaModifica("", ""), 0);
    EXPECT_EQ(DistanzaModifica("ROMA", ""), 4);
    EXPECT_EQ(DistanzaModifica("ROMA", "ROMA"), 0);
    EXPECT_EQ(DistanzaModifica("ROMA", "RIMA"), 1);
    EXPECT_EQ(DistanzaModifica("MILANO", "MILNO"), 1);
    EXPECT_EQ(DistanzaModifica("KITTEN", "SITTING"), 3);
    EXPECT_EQ(DistanzaModifica("SITTING", "KITTEN"), 3);
}

}  // namespace
}  // namespace zentavo::testo
