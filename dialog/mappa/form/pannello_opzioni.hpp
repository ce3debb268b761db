// An option panel at the left edge of the map area: a title bar with a small
// closing button over a two-column list of items (caption, value), standing
// for the property inspectors of the dialog.
#pragma once

#include <QFrame>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QSpinBox;
class QToolButton;

namespace zentavo::mappa {

class PannelloOpzioni : public QFrame {
    Q_OBJECT

public:
    PannelloOpzioni(const QString &titolo, QWidget *genitore);

    QToolButton *PulsanteChiudi() const { return chiudi_; }

signals:
    // The small closing button was pressed.
    void ChiusuraRichiesta();

protected:
    // A check item; a section item shows its caption in bold.
    QCheckBox *AggiungiCasella(const QString &didascalia, bool sezione, bool spuntata);
    // A spin item of range 1 to 10, step 1.
    QSpinBox *AggiungiSpin(const QString &didascalia, int valore);
    QToolButton *AggiungiPulsante(const QString &didascalia, const QString &testo);
    QComboBox *AggiungiLista(const QString &didascalia, const QStringList &voci, int scelta);

private:
    QFormLayout *modulo_;
    QToolButton *chiudi_;
};

}  // namespace zentavo::mappa
