// The status bar of the map area: panel 0 (270 pixels) for the pointer's
// coordinates, panel 1 for names and notices, and at the right, for as long
// as the form is open, the notice of damaged layers.
#pragma once

#include <QStatusBar>

class QLabel;

namespace zentavo::mappa {

class BarraStatoMappa : public QStatusBar {
    Q_OBJECT

public:
    explicit BarraStatoMappa(QWidget *genitore);

    void ImpostaPannello(int pannello, const QString &testo);
    QString TestoPannello(int pannello) const;
    // Shown while not empty; the names and notices never cover it.
    void ImpostaAvvisoLayer(const QString &testo);
    QString AvvisoLayer() const;
    // "File salvato: <percorso>" for ten seconds, over the coordinates and
    // names (they come back after it; the damaged layers' notice stays).
    void MostraFileSalvato(const QString &percorso);

private:
    QLabel *coordinate_;
    QLabel *nomi_;
    QLabel *avvisoLayer_;
};

}  // namespace zentavo::mappa
