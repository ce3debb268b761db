// Zentavo_App: a splash, one request for the map dialog (or the
// next-generation program), the end.
#include <QApplication>
#include <QMessageBox>

#include <optional>

#include "attributi_qt.hpp"
#include "finestra_guida.hpp"
#include "processo_launcher.hpp"
#include "ufabout.hpp"
#include "zentavo/bridge/messaggi.hpp"

int main(int argc, char *argv[])
{
    using namespace zentavo;
    // Held so that it can go before the library is freed: the map dialog
    // runs inside the library, and what it leaves with the application
    // (event filters, style and font caches, metatypes) may point into the
    // library's code, which must still be mapped when the application
    // object cleans up.
    launcher::PreparaAttributiQt();
    std::optional<QApplication> applicazioneQt(std::in_place, argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zentavo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zentavo"));
    // A message box closing must not end the program while the dialog is
    // still to come: the splash ends it explicitly.
    QApplication::setQuitOnLastWindowClosed(false);
    bridge::ImpostaDestinazioneMessaggi([](const std::string &testo) {
        QMessageBox::information(nullptr, QStringLiteral("Zentavo"), QString::fromStdString(testo));
    });

    // Shuts down viewer, help and library, in that order, when it goes.
    launcher::ProcessoLauncher processo(&launcher::MostraGuida);
    int esito = 0;
    {
        launcher::TFAbout FAbout(processo.applicazione);
        FAbout.show();
        esito = applicazioneQt->exec();
        delete launcher::FinestraGuidaAperta();
    }
    // No message box once the application is gone.
    bridge::ImpostaDestinazioneMessaggi({});
    applicazioneQt.reset();
    return esito;
}
