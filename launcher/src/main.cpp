// Zentavo_App: a splash, one request for the map dialog (or the
// next-generation program), the end.
#include <QApplication>
#include <QMessageBox>

#include "finestra_guida.hpp"
#include "processo_launcher.hpp"
#include "ufabout.hpp"
#include "zentavo/ponte/messaggi.hpp"

int main(int argc, char *argv[])
{
    using namespace zentavo;
    QApplication applicazioneQt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zentavo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zentavo"));
    // A message box closing must not end the program while the dialog is
    // still to come: the splash ends it explicitly.
    QApplication::setQuitOnLastWindowClosed(false);
    ponte::ImpostaDestinazioneMessaggi([](const std::string &testo) {
        QMessageBox::information(nullptr, QStringLiteral("Zentavo"), QString::fromStdString(testo));
    });

    launcher::ProcessoLauncher processo(&launcher::MostraGuida);
    launcher::TFAbout FAbout(processo.applicazione);
    FAbout.show();
    const int esito = applicazioneQt.exec();
    delete launcher::FinestraGuidaAperta();
    return esito;
}
