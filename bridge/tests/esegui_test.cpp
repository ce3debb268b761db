/*
 * Checks that EseguiEAttendi starts a program, waits for it to end and splits the parameter string
 * into separate arguments without a shell. It also checks that a program that cannot start makes
 * the call return false and show one message. The supporto_prove helpers supply the temporary
 * folder, the file writing and the recorder of shown messages.
 */
#include <gtest/gtest.h>

#include "supporto_prove.hpp"
#include "zentavo/bridge/esegui.hpp"

using namespace zentavo::bridge;
using namespace zentavo::prova;

namespace {

TEST(EseguiEAttendi, AttendeLaFineEPassaIParametriSenzaShell)
{
    CartellaTemporanea cartella;
    const std::string programma = cartella.conSeparatore() + "programma con spazi";
    // Writes its arguments one per line, but only after a pause: a caller that
    // did not wait would find nothing.
    ScriveFile(programma,
               "#!/bin/sh\nsleep 0.2\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/argomenti\"\n",
               true);
    RegistraMessaggi messaggi;
    // Quotes keep the path with its space as one argument. $(touch iniettato) and ;x must arrive
    // as plain words, split only at spaces, as the expected file shows.
    const std::string parametri = "\"" + cartella.conSeparatore() + "a b.txt\" $(touch iniettato) ;x";
    EXPECT_TRUE(EseguiEAttendi(programma, parametri, SW_SHOWDEFAULT));
    EXPECT_EQ(LeggeFile(cartella.conSeparatore() + "argomenti"),
              cartella.conSeparatore() + "a b.txt\n$(touch\niniettato)\n;x\n");
    EXPECT_TRUE(messaggi.testi.empty());
}

TEST(EseguiEAttendi, ProgrammaCheNonParteMostraIlMessaggio)
{
    CartellaTemporanea cartella;
    const std::string nonEseguibile = cartella.conSeparatore() + "Zentavo.exe";
    ScriveFile(nonEseguibile, "#!/bin/sh\nexit 0\n");
    // The three paths are a missing file, a file written without the final true argument used
    // above, and an empty path. Each must give false and the same single message.
    for (const std::string &programma : {cartella.conSeparatore() + "assente", nonEseguibile, std::string()}) {
        RegistraMessaggi messaggi;
        EXPECT_FALSE(EseguiEAttendi(programma, "\"x\"", SW_SHOWDEFAULT)) << programma;
        EXPECT_EQ(messaggi.testi, std::vector<std::string>{"CreateProcess non eseguita correttamente"});
    }
}

}  // namespace
