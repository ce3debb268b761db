// The splash form and main form of Zentavo_App: shows the picture and the
// version for about a second, hides, makes the one bridge call and ends the
// program, whatever the call did.
#pragma once

#include <QWidget>

#include "applicazione_launcher.hpp"
#include "zentavo/gis_tipi.h"

class QLabel;
class QTimer;

namespace zentavo::launcher {

inline constexpr const char *kNomeCartellaGuida = "zentavo_guida";
inline constexpr const char *kNomeImmagineSplash = "zentavo_splash.jpg";
inline constexpr const char *kNomeImmagineSito = "immZentavo.bmp";

class TFAbout : public QWidget {
    Q_OBJECT
public:
    explicit TFAbout(ApplicazioneLauncher &applicazione, QWidget *genitore = nullptr);

    QLabel *Image1;
    QLabel *Label1;
    QTimer *Timer1;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void FormShow();
    void Timer1Timer();
    void ApreDialogo();

    ApplicazioneLauncher &applicazione_;
    TGIS_DatiOut DatiO{};
};

// The launcher's data folder (splash, help pages), ending in "/": its own
// folder, or share/zentavo/ of an FHS install.
QString CartellaLauncher();

}  // namespace zentavo::launcher
