#include "ufabout.hpp"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <exception>

#include "zentavo/engine/cartelle_installazione.hpp"
#include "zentavo/versione.hpp"
#include "zentavo/bridge/apri_dialogo.hpp"
#include "zentavo/bridge/messaggi.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::launcher {

namespace {

constexpr int kLarghezza = 430;
constexpr int kAltezza = 250;
constexpr int kAttesaMs = 1000;

}  // namespace

QString CartellaLauncher()
{
    // Beside the program in the one-folder layout, share/zentavo/ in an FHS
    // install: the same search as the library's data.
    return QString::fromStdString(engine::CartellaDatiCorrente());
}

TFAbout::TFAbout(ApplicazioneLauncher &applicazione, QWidget *genitore)
    : QWidget(genitore, Qt::FramelessWindowHint),
      Image1(new QLabel(this)),
      Label1(new QLabel(QStringLiteral("Vers"), this)),
      Timer1(new QTimer(this)),
      applicazione_(applicazione)
{
    setFixedSize(kLarghezza, kAltezza);
    if (const QScreen *schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());

    Image1->setGeometry(rect());
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(CartellaLauncher() + kNomeImmagineSplash));

    QFont carattere;
    carattere.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    carattere.setBold(true);
    carattere.setPixelSize(24);
    Label1->setFont(carattere);
    Label1->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->move(198, 32);
    Label1->adjustSize();

    Timer1->setInterval(kAttesaMs);
    connect(Timer1, &QTimer::timeout, this, &TFAbout::Timer1Timer);
    Timer1->start();
}

void TFAbout::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    FormShow();
}

void TFAbout::FormShow()
{
    applicazione_.HelpFile = (CartellaLauncher() + kNomeCartellaGuida).toStdU16String();
    Label1->setText(QString::fromLatin1(libreria::kVersioneZentavo));
    Label1->adjustSize();
}

void TFAbout::Timer1Timer()
{
    Timer1->stop();
    hide();
    ApreDialogo();
    close();
    // The program ends here in every case; quitting explicitly also covers a
    // splash that was already hidden when it closed.
    QCoreApplication::quit();
}

void TFAbout::ApreDialogo()
{
    // The launcher wants the dialog in free mode for a site not yet known;
    // the record it gets back is of no further use to it.
    try {
        bridge::ApriDialogoGIS(applicazione_.OggettoApplicazione(), false, Norm_DM2008, 0, 0, 0, false,
                              engine::CartellaFileUtente(CartellaLauncher().toStdString()) + kNomeImmagineSito, DatiO, true);
    } catch (const std::exception &errore) {
        bridge::MostraMessaggio(errore.what());
    } catch (...) {
        bridge::MostraMessaggio("Errore sconosciuto durante l'apertura del dialogo");
    }
}

}  // namespace zentavo::launcher
