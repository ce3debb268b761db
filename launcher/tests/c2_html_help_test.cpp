/*
 * Tests TC2HelpViewer, the viewer registered with the application's help manager, by swapping the
 * HtmlHelp entry point for a lambda that records each call as a RichiestaGuida. SetUp installs the
 * recorder with CaricaHtmlHelp, sets the application's HelpFile and registers the viewer; TearDown
 * removes the recorder. The viewer reads its file through the getter it is built with, so a test
 * that changes applicazione.HelpFile changes the file of every later request. The tests cover the
 * viewer's answers to the manager's queries, how each kind of request becomes an HtmlHelp command,
 * the refusal of over-long texts, the case with nothing loaded, and unregistering.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applicazione_launcher.hpp"
#include "c2_html_help.hpp"
#include "html_help_api.hpp"

using namespace zentavo::launcher;

namespace {

// One recorded call. Only one of contesto and parolaChiave is filled, depending on comando, and
// the defaulted == compares all four fields, so an expected entry must leave the unused one at
// zero or empty.
struct RichiestaGuida {
    std::u16string file;
    uint32_t comando;
    uintptr_t contesto;        // HH_HELP_CONTEXT
    std::u16string parolaChiave;  // HH_DISPLAY_INDEX
    bool operator==(const RichiestaGuida &) const = default;
};

// Records the help requests in place of the help window.
class VisualizzatoreProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        // For HH_DISPLAY_INDEX the dati argument is the address of a null-terminated UTF-16
        // keyword, copied here into a string; every other command keeps dati as the context
        // number.
        CaricaHtmlHelp([this](uintptr_t finestra, const char16_t *file, uint32_t comando, uintptr_t dati) {
            // The viewer passes no owner window, so any request with a non-zero handle fails here.
            EXPECT_EQ(finestra, 0u);
            RichiestaGuida r{file, comando, 0, {}};
            if (comando == HH_DISPLAY_INDEX) r.parolaChiave = reinterpret_cast<const char16_t *>(dati);
            else r.contesto = dati;
            richieste.push_back(r);
        });
        // Set before registering, and read later through the getter given at construction.
        applicazione.HelpFile = u"/opt/zentavo/zentavo_guida";
        applicazione.gestoreHelp.RegistraVisualizzatore(visualizzatore);
    }
    void TearDown() override { ScaricaHtmlHelp(); }

    ApplicazioneLauncher applicazione;
    // The getter captures the fixture, so GetDefaultHelpFile and each request use HelpFile as it
    // is at the time of the call, not as it was at construction.
    TC2HelpViewer visualizzatore{[this] { return applicazione.HelpFile; }};
    std::vector<RichiestaGuida> richieste;
};

TEST_F(VisualizzatoreProva, RisposteAlGestoreDellaGuida)
{
    EXPECT_EQ(visualizzatore.GetViewerName(), u"HtmlHelp");
    // Any keyword gets the answer 1, yet GetHelpStrings offers no entries for it.
    EXPECT_EQ(visualizzatore.UnderstandsKeyword(u"qualunque"), 1);
    EXPECT_TRUE(visualizzatore.GetHelpStrings(u"ag").empty());
    EXPECT_FALSE(visualizzatore.CanShowTableOfContents());
    EXPECT_TRUE(visualizzatore.UnderstandsTopic(u"x"));
    EXPECT_TRUE(visualizzatore.UnderstandsContext(7, u"altro"));
    EXPECT_FALSE(visualizzatore.CanShowALink(u"a", u"f"));
    EXPECT_FALSE(visualizzatore.CanShowTopic(u"t", u"f"));
    EXPECT_FALSE(visualizzatore.CanShowContext(0, u"f"));
    EXPECT_TRUE(visualizzatore.GetHelpStringsALink(u"a", u"f").empty());
    EXPECT_EQ(visualizzatore.GetHelpPath(), u"");
    EXPECT_EQ(visualizzatore.GetDefaultHelpFile(), u"/opt/zentavo/zentavo_guida");
    EXPECT_EQ(visualizzatore.FHelpFile, u"/opt/zentavo/zentavo_guida");
    // The viewer says it has no table of contents, and asking for one records no call.
    visualizzatore.ShowTableOfContents();
    EXPECT_TRUE(richieste.empty());
}

// Four routes to the same file: the C object's MostraHelp and DisplayHelpByContext both give
// HH_HELP_CONTEXT, and the file argument of the latter is ignored. A topic becomes file + "::/" +
// topic + ".htm" with HH_DISPLAY_TOPIC, and a keyword becomes HH_DISPLAY_INDEX carrying the
// keyword.
TEST_F(VisualizzatoreProva, OgniRichiestaDiventaUnComandoSulFileDellApplicazione)
{
    // The help the dialog asks for: context 0, through the C object.
    ZentavoApplicazione *oggetto = applicazione.OggettoApplicazione();
    // Called the way the library calls it, with the object's own contesto and context 0.
    oggetto->MostraHelp(oggetto->contesto, 0);
    visualizzatore.DisplayHelpByContext(12, u"file ignorato");
    applicazione.gestoreHelp.MostraArgomento(u"risultati");
    applicazione.gestoreHelp.MostraParolaChiave(u"vita nominale");

    const std::u16string file = u"/opt/zentavo/zentavo_guida";
    EXPECT_EQ(richieste, (std::vector<RichiestaGuida>{{file, HH_HELP_CONTEXT, 0, {}},
                                                      {file, HH_HELP_CONTEXT, 12, {}},
                                                      {file + u"::/risultati.htm", HH_DISPLAY_TOPIC, 0, {}},
                                                      {file, HH_DISPLAY_INDEX, 0, u"vita nominale"}}));
}

TEST_F(VisualizzatoreProva, TestiOltreIBufferRifiutatiSenzaEffetto)
{
    // 259 units is the longest file name that is still shown and 260 the shortest refused;
    // keywords change over between 33 and 34 units.
    const std::u16string file259(259, u'f');
    const std::u16string file260(260, u'f');
    const struct {
        const char *nome;
        std::u16string file;
        void (*richiesta)(TC2HelpViewer &);
        bool mostrata;
    } casi[] = {
        {"contesto_259", file259, [](TC2HelpViewer &v) { v.DisplayHelpByContext(0, u""); }, true},
        {"contesto_260", file260, [](TC2HelpViewer &v) { v.DisplayHelpByContext(0, u""); }, false},
        // 250 + "::/" + "abcd" + ".htm" = 261 units: over.
        {"argomento_composto_oltre", std::u16string(250, u'f'), [](TC2HelpViewer &v) { v.DisplayTopic(u"abcd"); },
         false},
        // 248 + 3 + 4 + 4 = 259: fits.
        {"argomento_composto_entro", std::u16string(248, u'f'), [](TC2HelpViewer &v) { v.DisplayTopic(u"abcd"); },
         true},
        {"parola_33", u"f", [](TC2HelpViewer &v) { v.ShowHelp(std::u16string(33, u'k')); }, true},
        {"parola_34", u"f", [](TC2HelpViewer &v) { v.ShowHelp(std::u16string(34, u'k')); }, false},
        {"parola_con_file_lungo", file260, [](TC2HelpViewer &v) { v.ShowHelp(u"ag"); }, false},
    };
    // The list is cleared for each case so that the size counts only that case's request. A
    // refused request must record nothing at all rather than a truncated text.
    for (const auto &caso : casi) {
        richieste.clear();
        applicazione.HelpFile = caso.file;
        caso.richiesta(visualizzatore);
        EXPECT_EQ(richieste.size(), caso.mostrata ? 1u : 0u) << caso.nome;
    }
}

// HelpContext(0) still returns true because a viewer is registered, but with the entry point
// removed no call reaches the recorder.
TEST_F(VisualizzatoreProva, SenzaVisualizzazioneCaricataNonSuccedeNulla)
{
    ScaricaHtmlHelp();
    EXPECT_FALSE(HtmlHelpCaricato());
    EXPECT_TRUE(applicazione.HelpContext(0));
    EXPECT_TRUE(richieste.empty());
}

// Registering gives a non-zero id and the manager's address. InternalShutDown clears that address
// and removes the viewer, after which no help request is answered.
TEST_F(VisualizzatoreProva, RegistrazioneEChiusuraPressoIlGestore)
{
    EXPECT_NE(visualizzatore.FViewerID, 0);
    EXPECT_EQ(visualizzatore.FHelpManager, &applicazione.gestoreHelp);
    visualizzatore.InternalShutDown();
    EXPECT_EQ(visualizzatore.FHelpManager, nullptr);
    EXPECT_EQ(applicazione.gestoreHelp.NumeroVisualizzatori(), 0u);
    EXPECT_FALSE(applicazione.HelpContext(0));  // nobody left to show it
    visualizzatore.InternalShutDown();          // a second call is harmless
}

}  // namespace
