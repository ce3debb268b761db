// The status bar of the map area: panel 0 (270 pixels) for the pointer's
// coordinates, panel 1 for names and notices.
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

private:
    QLabel *coordinate_;
    QLabel *nomi_;
};

}  // namespace zentavo::mappa
