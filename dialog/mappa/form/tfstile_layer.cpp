/*
 * Builds a borderless column of eight tool buttons, "Chiudi" then the seven point shapes. Each
 * click writes a shape number into an int owned by the caller and closes the dialog, and
 * getTipoStilePunto later turns that number into a 0-based type and glyph index.
 */
#include "form/tfstile_layer.hpp"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "form/icone_mappa.hpp"

namespace zentavo::mappa {

// Example: 3 ("Rombo") gives type 2 and sets indImm to 2, the glyph GlifoStilePunto(2) that the
// button showed.
int getTipoStilePunto(int indTipoPunto, int &indImm) {
    if (indTipoPunto < 1 || indTipoPunto > 7) return 0;
    indImm = indTipoPunto - 1;
    return indTipoPunto - 1;
}

// The reference binds to the caller's int, which must outlive the dialog because every shape click
// writes through it.
TFStileLayer::TFStileLayer(QWidget *genitore, int &indTipoPunto)
    : QDialog(genitore, Qt::FramelessWindowHint | Qt::Dialog), indTipoPunto_(indTipoPunto) {
    setObjectName(QStringLiteral("FStileLayer"));
    setFixedSize(122, 196);
    const std::array<QString, 8> didascalie = {
        QStringLiteral("Chiudi"),        QStringLiteral("Quadrato"),      QStringLiteral("Cerchio"),
        QStringLiteral("Rombo"),         QStringLiteral("Triangolo su"),  QStringLiteral("Triangolo giù"),
        QStringLiteral("Triangolo a sinistra"), QStringLiteral("Triangolo a destra")};
    auto *colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(1, 1, 1, 1);
    colonna->setSpacing(0);
    for (int i = 0; i < 8; ++i) {
        auto *pulsante = new QToolButton(this);
        pulsante->setText(didascalie[i]);
        pulsante->setToolTip(didascalie[i]);
        pulsante->setIcon(i == 0 ? GlifoChiudi() : GlifoStilePunto(i - 1));
        pulsante->setIconSize(QSize(16, 16));
        pulsante->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        pulsante->setAutoRaise(true);
        pulsante->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QFont piccolo = pulsante->font();
        piccolo.setPointSize(7);
        pulsante->setFont(piccolo);
        connect(pulsante, &QToolButton::clicked, this, [this, i] { ButtonGroup1Click(i); });
        colonna->addWidget(pulsante);
    }
}

void TFStileLayer::ButtonGroup1Click(int pulsante) {
    // Button 0, or any index outside 1..7, keeps the old value, but the dialog still closes as
    // accepted.
    if (pulsante >= 1 && pulsante <= 7) indTipoPunto_ = pulsante;
    accept();
}

void TFStileLayer::keyPressEvent(QKeyEvent *evento) {
    // Escape accepts rather than rejects, so every way out returns Accepted and only the written
    // value shows whether a shape was chosen.
    if (evento->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

}  // namespace zentavo::mappa
