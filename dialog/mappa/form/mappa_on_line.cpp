#include "form/mappa_on_line.hpp"

#include <QAction>
#include <QJsonArray>
#include <QLayout>
#include <QLineEdit>
#include <QNetworkInformation>
#include <QPushButton>
#include <QStackedLayout>
#include <QComboBox>
#include <QLabel>
#include <cmath>
#include <limits>

#include "controllo/controllo_mappa.hpp"
#include "form/campi_numerici.hpp"
#include "form/colonna_sito.hpp"
#include "form/esegui_protetto.hpp"
#include "form/navigatore_web.hpp"
#include "form/scelte_utente.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::mappa {

namespace {

constexpr int kPerCoordinate = 0;
const QString kPaginaMappa = QStringLiteral("Norvel.htm");

// "latlng-control": the latitude in characters 13 to 19, the longitude in
// characters 36 to 42 (counting from 1).
constexpr int kInizioLatitudine = 12, kInizioLongitudine = 35, kCifreCoordinata = 7;

// A coordinate the page wrote: its text when it is a number within
// ±`limite` degrees, else nothing (the point was not read).
QString CoordinataWeb(const QString &testo, double limite) {
    const std::optional<double> valore = LeggeNumeroTesto(testo);
    return valore && std::abs(*valore) <= limite ? testo : QString();
}

// The page's altitude in metres as a number, "n.d." when it is none: a
// text that is no number never becomes 0 m in the report.
QString AltitudineWeb(const QString &testo) {
    const std::optional<double> metri = LeggeNumeroTesto(testo.trimmed());
    return metri ? QString::number(*metri) : TestoAltitudine(std::numeric_limits<float>::quiet_NaN());
}

}  // namespace

MappaOnLine::MappaOnLine(QWidget &finestra, ControlloMappa &mappa, ColonnaSito &colonna, QAction &vistaLocale,
                         QAction &vistaOnLine, std::shared_ptr<ScelteUtente> scelte)
    : QObject(&finestra),
      finestra_(finestra),
      Map(mappa),
      colonna_(colonna),
      TB_Map(vistaLocale),
      TB_Google(vistaOnLine),
      scelte_(std::move(scelte)) {
    TB_Google.setEnabled(true);
    connect(colonna_.SB_CalcAlt, &QPushButton::clicked, this, [this] { Protetto([this] { SB_AltitudineClick(); }); });
    // Only the person's typing: the dialog's own writing of the box is no address.
    connect(colonna_.Edit3, &QLineEdit::textEdited, this, [this] { Edit3Change(); });
    colonna_.Edit3->setToolTip(QStringLiteral("es. (Via Nomentana 16, Roma)"));
}

template <class Azione>
void MappaOnLine::Protetto(Azione &&azione) {
    EseguiProtetto(std::forward<Azione>(azione), [this](const QString &testo) { emit Errore(testo); });
}

bool MappaOnLine::ConnessioneInternet() {
    if (statoConnessione) return statoConnessione();
    // Only a network the system knows to be down says no: where it cannot
    // tell, the page shows what it could not reach.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *rete = QNetworkInformation::instance();
    return !rete || rete->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void MappaOnLine::CreaNavigatore() {
    if (WebBrowser1) return;
    // The browser lies under the local map in the same place; the one in
    // front is raised. Made on first use: the browser engine is heavy, and
    // a dialog that never shows the online map never starts it.
    QWidget *vista = Map.parentWidget();
    auto *pila = new QWidget(vista);
    pila->setObjectName(QStringLiteral("PilaMappe"));
    delete vista->layout()->replaceWidget(&Map, pila);
    auto *impilate = new QStackedLayout(pila);
    impilate->setStackingMode(QStackedLayout::StackAll);
    WebBrowser1 = new NavigatoreWeb(pila);
    impilate->addWidget(WebBrowser1);
    impilate->addWidget(&Map);
    WebBrowser1->show();
    Map.show();
    Map.raise();
    connect(WebBrowser1, &NavigatoreWeb::NavigazioneIniziata, this, [this] { WebBrowser1BeforeNavigate2(); });
    connect(WebBrowser1, &NavigatoreWeb::DocumentoCaricato, this,
            [this](bool riuscito) { Protetto([&] { WebBrowser1DocumentComplete(riuscito); }); });
    connect(WebBrowser1, &NavigatoreWeb::AvvisoPagina, this, &MappaOnLine::AvvisoPagina);
}

void MappaOnLine::CambiaMappa() {
    // The local map needs no connection: only the online one asks for it.
    if (TB_Google.isChecked() && !ConnessioneInternet()) {
        scelte_->Informazione(&finestra_, QStringLiteral("INFO"),
                              QStringLiteral("Per usufruire di questa funzione\n"
                                             "connettersi ad internet e riavviare l'applicazione!"));
        TB_Map.setChecked(true);  // the group releases TB_Google
        return;
    }
    if (!TB_Google.isChecked()) {
        MostraMappaLocale();
        return;
    }
    CreaNavigatore();
    WebBrowserDocumentComplete = false;
    WebBrowser1->ApriPagina(QString::fromStdString(engine::MotoreGIS.CartellaDll) + kPaginaMappa);
}

void MappaOnLine::MostraMappaLocale() {
    ColonnaSito &c = colonna_;
    if (WebBrowser1) Map.raise();
    c.ImpostaAvvisoWeb({});
    c.NxTextItem3->hide();
    c.Edit3->hide();
    c.SB_CalcAlt->hide();
}

void MappaOnLine::TB_GoogleClick() {
    ColonnaSito &c = colonna_;
    bClick = true;
    CambiaMappa();
    const bool inLinea = TB_Google.isChecked();
    c.NxTextItem3->setVisible(inLinea);
    c.Edit3->setVisible(inLinea);
    c.SB_CalcAlt->setVisible(inLinea);
}

void MappaOnLine::WebBrowser1BeforeNavigate2() {
    colonna_.ImpostaAvvisoWeb({});
    htmlDoc = nullptr;
    WebBrowserDocumentComplete = false;
}

void MappaOnLine::WebBrowser1DocumentComplete(bool riuscito) {
    if (!riuscito) return;  // no document
    // Only our page gets the click handler, and only our page is the document.
    if (!WebBrowser1->ImpostaGestoreClick(new TEventObject([this] { ClickMappaWeb(); }))) return;
    htmlDoc = WebBrowser1->page();
    // A person who went back to the local map meanwhile keeps it in front.
    if (TB_Google.isChecked()) WebBrowser1->raise();
    WebBrowserDocumentComplete = true;
}

void MappaOnLine::ClickMappaWeb() {
    if (!WebBrowserDocumentComplete || !htmlDoc) return;
    WebBrowser1->LeggeElementi(
        {QStringLiteral("click-valido"), QStringLiteral("latlng-control"), QStringLiteral("alt-control")},
        [this](const NavigatoreWeb::Elementi &letti) {
            Protetto([&] { ClickMappaWeb(LetturaClick{letti[0], letti[1], letti[2]}); });
        });
}

void MappaOnLine::ClickMappaWeb(const LetturaClick &letti) {
    if (!WebBrowserDocumentComplete || !htmlDoc) return;
    if (letti.clickValido != QStringLiteral("1")) return;
    ColonnaSito &c = colonna_;
    c.SB_CalcDist->setChecked(false);
    bClick1 = true;
    LeggeCoordinateWeb(c.Edit1->text(), c.Edit2->text(), letti.latLng);
    // "Calcola Altitudine", enabled or not.
    emit AltitudineLetta(LeggeAltitudine(letti.altitudine));
    emit ClickLetto();
}

void MappaOnLine::LeggeCoordinateWeb(const QString &lonTesto, const QString &latTesto,
                                     const std::optional<QString> &latLng) {
    if (!WebBrowserDocumentComplete || !htmlDoc) return;
    ColonnaSito &c = colonna_;
    QString lon, lat;  // both stay empty when the point could not be read
    if (latLng) {
        const std::optional<double> lonSito = LeggeNumeroTesto(lonTesto), latSito = LeggeNumeroTesto(latTesto);
        // The first valid click after choosing the online map shows the
        // dialog's site on the page instead of moving it.
        if (bClick) bClick = lonSito && latSito && *lonSito != 0 && *latSito != 0;
        if (bClick) {
            WebBrowser1->Esegue(QStringLiteral("setLatLng"), {*latSito, *lonSito});
            bClick = false;
            lon = lonTesto;
            lat = latTesto;
        } else {
            lon = CoordinataWeb(latLng->mid(kInizioLongitudine, kCifreCoordinata), 180);
            lat = CoordinataWeb(latLng->mid(kInizioLatitudine, kCifreCoordinata), 90);
        }
    }
    const bool letto = !lon.isEmpty() && !lat.isEmpty();
    c.Edit1->setText(letto ? lon : QStringLiteral("0.0000"));
    c.Edit2->setText(letto ? lat : QStringLiteral("0.0000"));
    emit PuntoCliccato();
}

void MappaOnLine::CentraMappaWeb(double lon, double lat) {
    if (bClick1 && WebBrowserDocumentComplete && htmlDoc) WebBrowser1->Esegue(QStringLiteral("GotoLatLng"), {lat, lon});
}

void MappaOnLine::VaiAIndirizzo() {
    if (!WebBrowserDocumentComplete || !htmlDoc) return;
    ColonnaSito &c = colonna_;
    const std::optional<double> lon = LeggeNumeroTesto(c.Edit1->text()), lat = LeggeNumeroTesto(c.Edit2->text());
    const auto vaiAlSito = [&] {
        if (lon && lat) WebBrowser1->Esegue(QStringLiteral("GotoLatLng_ex"), {*lat, *lon});
    };
    if (!indirizzo) {
        vaiAlSito();
        return;
    }
    const QString testo = c.Edit3->text();
    // Selected quietly: a typed address that names a municipality shows it
    // in the list, without the list's own handlers moving the site.
    c.cmb_Com->setCurrentIndex(c.cmb_Com->findText(testo, Qt::MatchFixedString));
    vaiAlSito();
    WebBrowser1->Esegue(QStringLiteral("codeAddress"), {testo + QStringLiteral(", italy")});
}

bool MappaOnLine::LeggeAltitudine(const std::optional<QString> &altControl) {
    if (!WebBrowserDocumentComplete || !htmlDoc || !altControl) return false;
    sAlt = AltitudineWeb(*altControl);
    colonna_.NxTextItem7->setText(sAlt);
    return true;
}

void MappaOnLine::SB_AltitudineClick() {
    if (!WebBrowserDocumentComplete || !htmlDoc) {
        emit AltitudineLetta(LeggeAltitudine(std::nullopt));
        return;
    }
    WebBrowser1->LeggeElementi({QStringLiteral("alt-control")}, [this](const NavigatoreWeb::Elementi &letti) {
        Protetto([&] { emit AltitudineLetta(LeggeAltitudine(letti[0])); });
    });
}

void MappaOnLine::Edit3Change() {
    if (colonna_.Radiogroup1->currentIndex() == kPerCoordinate) indirizzo = true;
}

void MappaOnLine::SB_CalcDistClickWeb() {
    if (!WebBrowserDocumentComplete || !htmlDoc) return;
    WebBrowser1->Esegue(QStringLiteral("clearDistance"));
    WebBrowser1->Esegue(colonna_.SB_CalcDist->isChecked() ? QStringLiteral("addruler")
                                                           : QStringLiteral("clearDistance"));
}

}  // namespace zentavo::mappa
