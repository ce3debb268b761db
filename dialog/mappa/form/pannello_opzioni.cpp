/*
 * Implements the base option panel. The constructor builds a fixed-width frame: a title bar whose
 * close button re-emits ChiusuraRichiesta, and a scrollable form layout below it. The protected
 * Aggiungi* helpers each create one widget, append it to that form as a new row, and return it for
 * the subclass to keep. Rows therefore appear in the order the helpers are called.
 */
#include "form/pannello_opzioni.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "opzioni/opz_vis.hpp"

namespace zentavo::mappa {

namespace {

// Pixel width of every panel. Captions and values must fit it, because the width is fixed.
constexpr int kLarghezzaPannello = 250;

}  // namespace

PannelloOpzioni::PannelloOpzioni(const QString &titolo, QWidget *genitore) : QFrame(genitore) {
    setFrameShape(QFrame::StyledPanel);
    // A fixed width keeps the map area's layout steady as panels are shown or hidden.
    setFixedWidth(kLarghezzaPannello);
    auto *colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(2, 2, 2, 2);

    auto *barra = new QHBoxLayout;
    auto *etichetta = new QLabel(titolo, this);
    etichetta->setStyleSheet(QStringLiteral("font-weight: bold; color: navy"));
    barra->addWidget(etichetta, 1);
    chiudi_ = new QToolButton(this);
    chiudi_->setText(QStringLiteral("×"));
    chiudi_->setAutoRaise(true);
    // The panel does not hide itself: whoever listens to ChiusuraRichiesta decides what closing
    // does.
    connect(chiudi_, &QToolButton::clicked, this, &PannelloOpzioni::ChiusuraRichiesta);
    barra->addWidget(chiudi_);
    colonna->addLayout(barra);

    auto *scorrimento = new QScrollArea(this);
    // The scroll area resizes the form to its width, so a panel with many rows scrolls vertically
    // instead of widening.
    scorrimento->setWidgetResizable(true);
    auto *contenuto = new QWidget(scorrimento);
    // Every Aggiungi* helper writes into this layout, so it must exist before a subclass adds its
    // rows.
    modulo_ = new QFormLayout(contenuto);
    modulo_->setLabelAlignment(Qt::AlignLeft);
    scorrimento->setWidget(contenuto);
    colonna->addWidget(scorrimento, 1);
}

// `sezione` only changes the caption's style; the returned box is a normal check item either way.
QCheckBox *PannelloOpzioni::AggiungiCasella(const QString &didascalia, bool sezione, bool spuntata) {
    auto *casella = new QCheckBox(this);
    casella->setChecked(spuntata);
    auto *etichetta = new QLabel(didascalia, this);
    if (sezione) etichetta->setStyleSheet(QStringLiteral("font-weight: bold; color: navy"));
    // The buddy ties the caption to the box, so focus or a mnemonic on the label reaches the check
    // box.
    etichetta->setBuddy(casella);
    modulo_->addRow(etichetta, casella);
    return casella;
}

QSpinBox *PannelloOpzioni::AggiungiSpin(const QString &didascalia, int valore) {
    auto *spin = new QSpinBox(this);
    // QSpinBox clamps setValue to this range, so an initial value outside it shows as the nearest
    // bound.
    spin->setRange(kSpessoreMinimo, kSpessoreMassimo);
    spin->setSingleStep(1);
    spin->setValue(valore);
    // The caption string becomes a plain label, unlike AggiungiCasella's, which can be styled.
    modulo_->addRow(didascalia, spin);
    return spin;
}

QToolButton *PannelloOpzioni::AggiungiPulsante(const QString &didascalia, const QString &testo) {
    auto *pulsante = new QToolButton(this);
    pulsante->setText(testo);
    modulo_->addRow(didascalia, pulsante);
    return pulsante;
}

QComboBox *PannelloOpzioni::AggiungiLista(const QString &didascalia, const QStringList &voci, int scelta) {
    auto *lista = new QComboBox(this);
    // The items go in before the index is chosen, so `scelta` refers to a position in `voci`.
    lista->addItems(voci);
    lista->setCurrentIndex(scelta);
    modulo_->addRow(didascalia, lista);
    return lista;
}

}  // namespace zentavo::mappa
