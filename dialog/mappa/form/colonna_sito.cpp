/*
 * Builds the fixed-width site column. From the top it holds a heading, the distance and altitude
 * tools, the user-location panel, a two-column grid of captions and inputs (NextInspector1) filled
 * row by row, and the closing buttons. Rows are added through AggiungeRiga and
 * AggiungeIntestazione, which advance righe_, so the order of calls in the constructor is the
 * order on screen. Lookups by row, for the coast-distance caption and in AbilitaVoce, depend on
 * that order. SegnalaCambiamenti sends every change of a list, line edit or radio button through
 * the one signal VoceCambiata, with the widget as its argument. An event filter on the
 * municipality's editor emits ComuneLasciato when the focus really leaves it.
 */
#include "form/colonna_sito.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "form/classe_uso.hpp"
#include "form/edizione_elenchi.hpp"
#include "sito/elenchi_amministrativi.hpp"
#include "zentavo/archivio/elenco_regioni.hpp"

namespace zentavo::mappa {

namespace {

// Minimum width of grid column 0 and of every caption label.
constexpr int kLarghezzaDidascalie = 140;
const QString kStileIntestazione = QStringLiteral("font-weight: bold; color: navy");

// Sets the object name and returns the same pointer, so a widget can be created and named in one
// expression.
template <class W>
W *Nominato(W *widget, const char *nome) {
    widget->setObjectName(QString::fromLatin1(nome));
    return widget;
}

QComboBox *Elenco(QWidget *genitore, const char *nome, const QStringList &voci) {
    auto *elenco = Nominato(new QComboBox(genitore), nome);
    // Long names ("Valle d'Aosta/Vallée d'Aoste") must not widen the column
    // past the captions' room; the drop-down shows them whole.
    elenco->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With AdjustToMinimumContentsLengthWithIcon, the width of 12 characters is what the closed
    // list asks for, whatever its items' lengths.
    elenco->setMinimumContentsLength(12);
    elenco->addItems(voci);
    return elenco;
}

QLineEdit *Testo(QWidget *genitore, const char *nome, const QString &iniziale = {}) {
    return Nominato(new QLineEdit(iniziale, genitore), nome);
}

QPushButton *Pulsante(QWidget *genitore, const char *nome, const QString &testo) {
    auto *pulsante = Nominato(new QPushButton(testo, genitore), nome);
    // Screen readers announce the button by its caption.
    pulsante->setAccessibleName(testo);
    return pulsante;
}

}  // namespace

ColonnaSito::ColonnaSito(QWidget *genitore) : QFrame(genitore) {
    setObjectName(QStringLiteral("ColonnaSito"));
    setFrameShape(QFrame::StyledPanel);
    // 380 pixels whatever the contents; the captions and lists are sized to fit inside it.
    setFixedWidth(380);
    auto *colonna = new QVBoxLayout(this);

    StaticText1 = Nominato(new QLabel(AvvisoElenchi(std::nullopt), this), "StaticText1");
    StaticText1->setTextFormat(Qt::PlainText);  // the date comes from a file
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setStyleSheet(kStileIntestazione);
    colonna->addWidget(StaticText1);

    auto *strumenti = new QHBoxLayout;
    SB_CalcDist = Pulsante(this, "SB_CalcDist", QStringLiteral("Calcola Distanza"));
    SB_CalcDist->setCheckable(true);
    SB_CalcDist->setEnabled(false);  // enabled when the form connects its pointer tools
    SB_CalcAlt = Pulsante(this, "SB_CalcAlt", QStringLiteral("Calcola Altitudine"));
    SB_CalcAlt->hide();
    strumenti->addWidget(SB_CalcDist);
    strumenti->addWidget(SB_CalcAlt);
    colonna->addLayout(strumenti);
    ToolButton7 = Nominato(new QToolButton(this), "ToolButton7");
    ToolButton7->setText(QStringLiteral("Gestione Località Utente"));
    ToolButton7->setAccessibleName(ToolButton7->text());
    ToolButton7->setCheckable(true);
    ToolButton7->setEnabled(false);
    colonna->addWidget(ToolButton7);
    // The user panel sits between the tool buttons and the grid.
    CostruiscePannelloUtente(colonna);

    NextInspector1 = Nominato(new QWidget(this), "NextInspector1");
    // griglia_ must exist before the first AggiungeRiga or AggiungeIntestazione call, since both
    // add to it.
    griglia_ = new QGridLayout(NextInspector1);
    griglia_->setContentsMargins(2, 2, 2, 2);
    griglia_->setColumnMinimumWidth(0, kLarghezzaDidascalie);
    griglia_->setColumnStretch(1, 1);

    NxTextItem1 = Nominato(new QLabel(QStringLiteral("INDIVIDUAZIONE SITO"), NextInspector1), "NxTextItem1");
    AggiungeIntestazione(NxTextItem1);
    Radiogroup1 = Elenco(NextInspector1, "Radiogroup1",
                         {QStringLiteral("per Coordinate"), QStringLiteral("per Località"), QStringLiteral("Utente")});
    AggiungeRiga(QStringLiteral("Modalità"), Radiogroup1);
    NxRadioItem1 = Nominato(new QRadioButton(NextInspector1), "NxRadioItem1");
    NxRadioItem2 = Nominato(new QRadioButton(NextInspector1), "NxRadioItem2");
    // The group makes the two datum buttons exclusive; it is parented to the column, not added to
    // any layout.
    auto *datum = new QButtonGroup(this);
    datum->addButton(NxRadioItem1);
    datum->addButton(NxRadioItem2);
    NxRadioItem1->setChecked(true);
    // The datum rows are children of "Modalità": their captions are indented.
    AggiungeRiga(QStringLiteral("WGS84"), NxRadioItem1,
                 QStringLiteral("Inserimento coordinate nel sistema di riferimento WGS84 "), true);
    AggiungeRiga(QStringLiteral("ED50"), NxRadioItem2,
                 QStringLiteral("Inserimento coordinate nel sistema di riferimento ED50"), true);

    QStringList regioni{kSegnapostoRegione};
    // Each region name is built from the view's data and size, so no terminating zero is needed;
    // the placeholder stays item 0.
    for (const auto &r : archivio::kRegioniElenco) regioni << QString::fromUtf8(r.data(), static_cast<int>(r.size()));
    cmb_Reg = Elenco(NextInspector1, "cmb_Reg", regioni);
    AggiungeRiga(QStringLiteral("Regione"), cmb_Reg, QStringLiteral("Inserire la regione del sito"));
    // Filled from the installed municipality table when the form opens.
    cmb_Prov = Elenco(NextInspector1, "cmb_Prov", {kSegnapostoProvincia});
    AggiungeRiga(QStringLiteral("Provincia"), cmb_Prov, QStringLiteral("Inserire la provincia del sito"));
    cmb_Com = Elenco(NextInspector1, "cmb_Com", {kSegnapostoComune});
    cmb_Com->setEditable(true);
    cmb_Com->setInsertPolicy(QComboBox::NoInsert);  // a typed name selects, never adds
    cmb_Com->setMaxVisibleItems(10);
    // The filter goes on the combo's line edit, not on the combo, because the line edit is what
    // holds the focus while a name is typed.
    cmb_Com->lineEdit()->installEventFilter(this);
    AggiungeRiga(QStringLiteral("Comune"), cmb_Com, QStringLiteral("Inserire il comune del sito"));
    cmb_ComUt = Elenco(NextInspector1, "cmb_ComUt", {QStringLiteral("- Scegliere la località -")});
    AggiungeRiga(QStringLiteral("Località Utente"), cmb_ComUt, QStringLiteral("Località utente salvate"));

    Edit1 = Testo(NextInspector1, "Edit1", QStringLiteral("16.2124"));
    AggiungeRiga(QStringLiteral("Longitudine (WGS84) [°]"), Edit1, QStringLiteral("Longitudine in sistema WGS84"));
    Edit2 = Testo(NextInspector1, "Edit2", QStringLiteral("38.1517"));
    AggiungeRiga(QStringLiteral("Latitudine (WGS84) [°]"), Edit2, QStringLiteral("Latitudine in sistema WGS84"));
    NxTextItem5 = Testo(NextInspector1, "NxTextItem5");
    NxTextItem5->setReadOnly(true);
    AggiungeRiga(QStringLiteral("Longitudine (ED50) [°]"), NxTextItem5, QStringLiteral("Longitudine in sistema ED50"));
    NxTextItem6 = Testo(NextInspector1, "NxTextItem6");
    NxTextItem6->setReadOnly(true);
    AggiungeRiga(QStringLiteral("Latitudine (ED50) [°]"), NxTextItem6, QStringLiteral("Latitudine in sistema ED50"));
    NxTextItem7 = Testo(NextInspector1, "NxTextItem7");
    AggiungeRiga(QStringLiteral("Altezza s.l.m. [m]"), NxTextItem7);
    NxTextItem8 = Testo(NextInspector1, "NxTextItem8");
    AggiungeRiga(QStringLiteral("Distanza dalla costa [km]"), NxTextItem8);
    // The row just added is righe_ - 1, and AggiungeRiga put its caption label in column 0, so
    // this picks the coast-distance caption for later use.
    didascaliaDistanzaCosta = qobject_cast<QLabel *>(griglia_->itemAtPosition(righe_ - 1, 0)->widget());

    NxTextItem4 = Nominato(new QLabel(QStringLiteral("DATI DELL'OPERA"), NextInspector1), "NxTextItem4");
    AggiungeIntestazione(NxTextItem4);
    // Given the same size policy as the other lists; index 1 is class II.
    ComboBox1 = Nominato(new ElencoClasseUso(NextInspector1), "ComboBox1");
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox1->setMinimumContentsLength(12);
    ComboBox1->setCurrentIndex(1);
    AggiungeRiga(QStringLiteral("Classe d'uso"), ComboBox1,
                 QStringLiteral("Cliccare per determinare la classe d'uso dell'opera"));
    ComboBox2 = Elenco(NextInspector1, "ComboBox2",
                       {QStringLiteral("Opere provvisorie"), QStringLiteral("Opere ordinarie"),
                        QStringLiteral("Grandi opere")});
    // Starts on "Opere ordinarie".
    ComboBox2->setCurrentIndex(1);
    AggiungeRiga(QStringLiteral("Vita nominale"), ComboBox2,
                 QStringLiteral("Cliccare per determinare la vita nominale dell'opera"));
    EditEx3 = Testo(NextInspector1, "EditEx3", QStringLiteral("50"));
    AggiungeRiga(QStringLiteral("Valore [anni]"), EditEx3, QStringLiteral("Vita nominale in anni"));
    CostruiscePeriodoRiferimento();

    NxTextItem3 = Nominato(new QLabel(QStringLiteral("Indirizzo"), NextInspector1), "NxTextItem3");
    NxTextItem3->setToolTip(QStringLiteral("Cercare un'indirizzo su Google Maps"));
    AggiungeIntestazione(NxTextItem3);
    Edit3 = Testo(NextInspector1, "Edit3");
    Edit3->setAccessibleName(QStringLiteral("Indirizzo"));
    // The address field takes both columns of its own row and has no caption; it starts hidden
    // together with its heading.
    griglia_->addWidget(Edit3, righe_++, 0, 1, 2);
    NxTextItem3->hide();
    Edit3->hide();
    AvvisoWeb = Nominato(new QLabel(NextInspector1), "AvvisoWeb");
    AvvisoWeb->setTextFormat(Qt::PlainText);  // the text comes from the page
    AvvisoWeb->setWordWrap(true);
    AvvisoWeb->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    AvvisoWeb->setAccessibleName(QStringLiteral("Avviso della mappa on-line"));
    AvvisoWeb->hide();
    // Spans both columns and stays hidden until ImpostaAvvisoWeb receives a non-empty text.
    griglia_->addWidget(AvvisoWeb, righe_++, 0, 1, 2);

    colonna->addWidget(NextInspector1);
    // The stretch keeps the grid at the top and pushes the closing buttons to the bottom of the
    // column.
    colonna->addStretch(1);

    auto *chiusura = new QHBoxLayout;
    SB_Applica = Pulsante(this, "SB_Applica", QStringLiteral("APPLICA"));
    SB_Chiudi = Pulsante(this, "SB_Chiudi", QStringLiteral("CHIUDI"));
    // "CHIUDI" starts disabled.
    SB_Chiudi->setEnabled(false);
    SB_Annulla = Pulsante(this, "SB_Annulla", QStringLiteral("ANNULLA"));
    SB_Annulla->hide();  // free mode: "CHIUDI" alone
    chiusura->addWidget(SB_Applica);
    chiusura->addStretch(1);
    chiusura->addWidget(SB_Chiudi);
    chiusura->addWidget(SB_Annulla);
    colonna->addLayout(chiusura);

    // Connected only after every widget exists, because the loops read every member pointer. The
    // initial selections set above emit nothing, since nothing was connected yet.
    SegnalaCambiamenti();
}

void ColonnaSito::CostruiscePannelloUtente(QVBoxLayout *colonna) {
    Panel8 = Nominato(new QGroupBox(QStringLiteral("SITO UTENTE"), this), "Panel8");
    Panel8->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; color: navy }"));
    auto *modulo = new QFormLayout(Panel8);
    // Each user field is a line edit in Panel8, with its caption as both the form row label and
    // the accessible name.
    const auto campo = [this, modulo](const char *nome, const QString &didascalia) {
        auto *testo = Testo(Panel8, nome);
        testo->setAccessibleName(didascalia);
        modulo->addRow(didascalia, testo);
        return testo;
    };
    edComUt = campo("edComUt", QStringLiteral("Inserire Nome"));
    EdLongUt = campo("EdLongUt", QStringLiteral("Inserire Longitudine [°]"));
    EdLatUt = campo("EdLatUt", QStringLiteral("Inserire Latitudine [°]"));
    const auto pulsante = [this](const char *nome, const QString &testo) {
        auto *p = Nominato(new QToolButton(Panel8), nome);
        p->setText(testo);
        p->setToolTip(testo);
        p->setAccessibleName(testo);
        return p;
    };
    ToolButton13 = pulsante("ToolButton13", QStringLiteral("Aggiungi"));
    ToolButton16 = pulsante("ToolButton16", QStringLiteral("Modifica"));
    // Checkable, so "Modifica" stays down while it is active.
    ToolButton16->setCheckable(true);
    ToolButton17 = pulsante("ToolButton17", QStringLiteral("Elimina"));
    auto *pulsanti = new QHBoxLayout;
    for (QToolButton *p : {ToolButton13, ToolButton16, ToolButton17}) pulsanti->addWidget(p);
    modulo->addRow(pulsanti);
    // The panel starts hidden.
    Panel8->hide();
    colonna->addWidget(Panel8);
}

void ColonnaSito::CostruiscePeriodoRiferimento() {
    EditVR = Testo(NextInspector1, "EditVR");
    EditVR->setReadOnly(true);
    // Read-only; MostraPeriodoRiferimento fills it from the site data.
    AggiungeRiga(QStringLiteral("VR = VN × CU [anni]"), EditVR,
                 QStringLiteral("Periodo di riferimento: vita nominale per coefficiente d'uso"));
}

void ColonnaSito::MostraPeriodoRiferimento(const DatiSito &sito) { EditVR->setText(TestoPeriodoRiferimento(sito)); }

QLabel *ColonnaSito::Didascalia(const QString &testo) {
    auto *didascalia = new QLabel(testo, NextInspector1);
    // At least the inspector's caption column; wider where a caption needs it.
    didascalia->setMinimumWidth(kLarghezzaDidascalie);
    return didascalia;
}

void ColonnaSito::AggiungeRiga(const QString &didascalia, QWidget *voce, const QString &suggerimento, bool figlia) {
    // For a child row, four spaces in front of the caption indent it under its parent row.
    QLabel *etichetta = Didascalia(figlia ? QStringLiteral("    ") + didascalia : didascalia);
    // The buddy ties the caption to its field, so the caption's mnemonic moves the focus to the
    // field.
    etichetta->setBuddy(voce);
    voce->setAccessibleName(didascalia);
    if (!suggerimento.isEmpty()) {
        voce->setToolTip(suggerimento);
        // The tooltip stays for 5000 ms; the caption gets the same tooltip.
        voce->setToolTipDuration(5000);
        etichetta->setToolTip(suggerimento);
    }
    // Caption in column 0, field in column 1, both on the current row, and then the next row.
    griglia_->addWidget(etichetta, righe_, 0);
    griglia_->addWidget(voce, righe_, 1);
    ++righe_;
}

void ColonnaSito::AggiungeIntestazione(QLabel *intestazione) {
    intestazione->setStyleSheet(kStileIntestazione);
    // A heading spans both columns of its own row.
    griglia_->addWidget(intestazione, righe_++, 0, 1, 2);
}

void ColonnaSito::SegnalaCambiamenti() {
    // Each lambda captures its widget, so one signal tells the receivers which item changed.
    for (QComboBox *elenco : {Radiogroup1, cmb_Reg, cmb_Prov, cmb_Com, cmb_ComUt, ComboBox1, ComboBox2})
        connect(elenco, &QComboBox::currentIndexChanged, this, [this, elenco] { emit VoceCambiata(elenco); });
    // textChanged also fires when code calls setText, so the read-only ED50 fields report their
    // changes too.
    for (QLineEdit *testo : {Edit1, Edit2, NxTextItem5, NxTextItem6, NxTextItem7, NxTextItem8, EditEx3})
        connect(testo, &QLineEdit::textChanged, this, [this, testo] { emit VoceCambiata(testo); });
    for (QRadioButton *radio : {NxRadioItem1, NxRadioItem2})
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool acceso) {
            if (acceso) emit VoceCambiata(radio);
        });
}

void ColonnaSito::AbilitaVoce(QWidget *voce, bool abilitata) {
    voce->setEnabled(abilitata);
    const int indice = griglia_->indexOf(voce);
    // A widget outside the grid, such as a closing button, only has its own enabled state changed.
    if (indice < 0) return;
    int riga = 0, colonna = 0, estensione = 0, estensioneColonne = 0;
    griglia_->getItemPosition(indice, &riga, &colonna, &estensione, &estensioneColonne);
    // Column 0 of the field's row holds its caption. For a row spanning both columns, that item is
    // the widget itself, which is already handled.
    if (QLayoutItem *didascalia = griglia_->itemAtPosition(riga, 0); didascalia && didascalia->widget() != voce)
        didascalia->widget()->setEnabled(abilitata);
}

void ColonnaSito::ImpostaAvvisoWeb(const QString &testo) {
    AvvisoWeb->setText(testo);
    AvvisoWeb->setVisible(!testo.isEmpty());
}

// Moves the keyboard focus to the mode list.
void ColonnaSito::SelezionaModalita() { Radiogroup1->setFocus(Qt::OtherFocusReason); }

bool ColonnaSito::eventFilter(QObject *oggetto, QEvent *evento) {
    // The text field holds the focus of "Comune"; its own drop-down taking
    // the focus is no leaving.
    // The focus leaving with the whole window (another window, a dialog of
    // the form's own) is no leaving of the item either.
    if (evento->type() == QEvent::FocusOut && oggetto == cmb_Com->lineEdit()) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Focus going to the combo itself, to its drop-down, or away with the whole window does
        // not count as leaving.
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason &&
            QApplication::focusWidget() != cmb_Com)
            emit ComuneLasciato();
    }
    // The filter never consumes the event; the line edit always receives the focus change as well.
    return QFrame::eventFilter(oggetto, evento);
}

}  // namespace zentavo::mappa
