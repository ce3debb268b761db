/*
 * Shows a site's response spectra beside the soil, topography, damping and q choices and the
 * work-data fields, and writes the site's PDF report. MostraSito stores a site and the user-choice
 * service, and Svuota drops the site. Each change of a choice reruns Aggiorna, which computes the
 * spectra from the stored record and hands the curves to GraficoSpettriVista to paint. The report
 * button is enabled only while a site is held and its spectra computed.
 */
#include "form/vista_spettri.hpp"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

#include "form/campi_lavoro.hpp"
#include "form/scelte_utente.hpp"
#include "relazione/mappa_sito.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/rapporto/analisi_sito.hpp"
#include "zentavo/rapporto/riproducibilita.hpp"

namespace zentavo::mappa {

GraficoSpettriVista::GraficoSpettriVista(QWidget *genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("GraficoSpettri"));
    setAccessibleName(QStringLiteral("Grafico degli spettri di risposta"));
    setMinimumSize(160, 120);
}

void GraficoSpettriVista::ImpostaDati(grafico_spettri::DatiGrafico dati)
{
    dati_ = std::move(dati);
    QStringList descrizione;
    for (const grafico_spettri::Curva &c : dati_.curve) descrizione << c.etichetta;
    setAccessibleDescription(QStringLiteral("Spettri: ") + descrizione.join(QStringLiteral(", ")));
    update();
}

void GraficoSpettriVista::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // An empty curve list, as Aggiorna sets with no site or a failed computation, paints the
    // window colour and a placeholder.
    if (dati_.curve.empty()) {
        p.fillRect(rect(), palette().window());
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Nessun sito calcolato"));
        return;
    }
    grafico_spettri::DisegnaGrafico(p, QRectF(rect()), dati_);
}

namespace {

// The range is set before the value, so QDoubleSpinBox clamps any starting value outside it.
QDoubleSpinBox *Numero(const char *nome, const QString &accessibile, double minimo, double massimo, double valore,
                       double passo, QWidget *genitore)
{
    auto *campo = new QDoubleSpinBox(genitore);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setAccessibleName(accessibile);
    campo->setToolTip(accessibile);
    campo->setRange(minimo, massimo);
    campo->setDecimals(1);
    campo->setSingleStep(passo);
    campo->setValue(valore);
    return campo;
}

QComboBox *Scelta(const char *nome, const QString &accessibile, const QStringList &voci, QWidget *genitore)
{
    auto *campo = new QComboBox(genitore);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setAccessibleName(accessibile);
    campo->setToolTip(accessibile);
    campo->addItems(voci);
    return campo;
}

}  // namespace

VistaSpettri::VistaSpettri(QWidget *genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("VistaSpettri"));
    // Item order matters: Scelte casts the index straight to the engine's category, so A is 0 and
    // E is 4, and T1 to T4 are 0 to 3.
    CB_Suolo = Scelta("CB_Suolo", QStringLiteral("Categoria di sottosuolo"),
                      {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                       QStringLiteral("E")},
                      this);
    CB_Topografia = Scelta("CB_Topografia", QStringLiteral("Categoria topografica"),
                           {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4")},
                           this);
    // ξ above 0 (η is not defined at 0); q from 1, as the decree's design spectra.
    SE_Smorzamento = Numero("SE_Smorzamento", QStringLiteral("Smorzamento in percento"), 0.5, 50, 5, 0.5, this);
    SE_q = Numero("SE_q", QStringLiteral("Fattore di struttura q"), 1, 10, 1, 0.5, this);
    PB_Relazione = new QPushButton(QStringLiteral("Relazione PDF..."), this);
    PB_Relazione->setObjectName(QStringLiteral("PB_Relazione"));
    PB_Relazione->setAccessibleName(QStringLiteral("Relazione PDF del sito"));
    PB_Relazione->setToolTip(QStringLiteral("Scrive la relazione A4 con sito, parametri, spettri e riproducibilità"));
    Lavoro = new CampiLavoro(this);
    LB_Messaggio = new QLabel(this);
    LB_Messaggio->setObjectName(QStringLiteral("LB_Messaggio"));
    LB_Messaggio->setWordWrap(true);
    Grafico = new GraficoSpettriVista(this);

    auto *scelte = new QFormLayout;
    scelte->setContentsMargins(4, 2, 4, 2);
    scelte->setVerticalSpacing(2);
    scelte->addRow(QStringLiteral("Suolo"), CB_Suolo);
    scelte->addRow(QStringLiteral("Topografia"), CB_Topografia);
    scelte->addRow(QStringLiteral("ξ [%]"), SE_Smorzamento);
    scelte->addRow(QStringLiteral("q"), SE_q);
    auto *colonna = new QVBoxLayout;
    colonna->addLayout(scelte);
    colonna->addWidget(PB_Relazione);
    colonna->addWidget(LB_Messaggio);
    colonna->addStretch(1);
    auto *riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addLayout(colonna);
    riga->addWidget(Lavoro);
    riga->addWidget(Grafico, 1);

    connect(CB_Suolo, &QComboBox::currentIndexChanged, this, &VistaSpettri::Aggiorna);
    connect(CB_Topografia, &QComboBox::currentIndexChanged, this, &VistaSpettri::Aggiorna);
    connect(SE_Smorzamento, &QDoubleSpinBox::valueChanged, this, &VistaSpettri::Aggiorna);
    connect(SE_q, &QDoubleSpinBox::valueChanged, this, &VistaSpettri::Aggiorna);
    connect(PB_Relazione, &QPushButton::clicked, this, &VistaSpettri::ScriveRelazione);
    // Svuota at the end starts the view empty: report button disabled, message cleared,
    // placeholder chart.
    Svuota();
}

engine::DatiSpettro VistaSpettri::Scelte() const
{
    engine::DatiSpettro d;
    // std::max turns the -1 a combo reports with no current item into the first category.
    d.suolo = static_cast<engine::CategoriaSuolo>(std::max(0, CB_Suolo->currentIndex()));
    d.topografia = static_cast<engine::CategoriaTopografica>(std::max(0, CB_Topografia->currentIndex()));
    d.smorzamento = SE_Smorzamento->value();
    d.q = SE_q->value();
    return d;
}

void VistaSpettri::MostraSito(const grafico_spettri::DatiRelazione &sito, std::shared_ptr<ScelteUtente> scelte)
{
    sito_ = sito;
    scelte_ = std::move(scelte);
    Aggiorna();
}

void VistaSpettri::Svuota()
{
    sito_.reset();
    Aggiorna();
}

void VistaSpettri::Aggiorna()
{
    PB_Relazione->setEnabled(sito_.has_value());
    LB_Messaggio->clear();
    if (!sito_) {
        Grafico->ImpostaDati({});
        return;
    }
    const engine::DatiSpettro d = Scelte();
    // The engine yields either the spectra or an error text. On error, the text goes to the label,
    // the chart empties and the report stays disabled.
    auto esito = engine::CalcolaSpettriSito(sito_->rec, d);
    if (auto *errore = std::get_if<std::string>(&esito)) {
        LB_Messaggio->setText(QString::fromStdString(*errore));
        Grafico->ImpostaDati({});
        PB_Relazione->setEnabled(false);
        return;
    }
    const engine::SpettriSito &spettri = std::get<engine::SpettriSito>(esito);
    // std::get reads the vector alternative directly and throws std::bad_variant_access if the
    // result holds another.
    const auto periodi = std::get<std::vector<double>>(engine::PeriodiSpettro(0.01, 4.0));
    grafico_spettri::DatiGrafico dati = grafico_spettri::GraficoSpettriSito(spettri, engine::TipoSpettro::ElasticoOrizzontale, periodi);
    // The panel's chart is small: the legend names the states only, and
    // their return periods go to the tooltip.
    QStringList periodiRitorno;
    // dati.curve is indexed by state, so this relies on one elastic curve per entry of spettri, in
    // the same order. Each curve's original label is saved before the state's name replaces it.
    for (std::size_t i = 0; i < spettri.size(); ++i) {
        periodiRitorno << dati.curve[i].etichetta;
        dati.curve[i].etichetta = QLatin1String(spettri[i].nome);
    }
    Grafico->setToolTip(periodiRitorno.join(QLatin1Char('\n')));
    if (d.q > 1) {
        // The design spectra of the ultimate limit states, dashed in their state's colour.
        const grafico_spettri::DatiGrafico progetto = grafico_spettri::GraficoSpettriSito(spettri, engine::TipoSpettro::ProgettoOrizzontale, periodi);
        // Starting at 2 skips the first two states. With four states, the last two each get a
        // curve labelled "Sd " plus the state's name.
        for (std::size_t i = 2; i < progetto.curve.size(); ++i) {
            grafico_spettri::Curva c = progetto.curve[i];
            c.etichetta = QStringLiteral("Sd %1").arg(QLatin1String(spettri[i].nome));
            c.tratto = Qt::DashLine;
            dati.curve.push_back(std::move(c));
        }
        dati.etichettaY = QStringLiteral("Se, Sd [g]");
    }
    Grafico->ImpostaDati(std::move(dati));
}

void VistaSpettri::ScriveRelazione()
{
    // Without a site or a choice service there is nothing to write, and the click does nothing.
    if (!sito_ || !scelte_) return;
    RichiestaFile richiesta;
    richiesta.nomeProposto = QStringLiteral("Relazione.pdf");
    richiesta.filtri = {QStringLiteral("Documenti PDF (*.pdf)")};
    richiesta.suffissi = {QStringLiteral("pdf")};
    const auto scelta = scelte_->ScegliFileDaSalvare(this, richiesta);
    if (!scelta) return;
    // The report works on a copy of the stored site, completed with the current spectrum choices
    // and work data.
    grafico_spettri::DatiRelazione dati = *sito_;
    dati.spettro = Scelte();
    dati.lavoro = Lavoro->Lavoro();
    try {
        const engine::TMotoreGIS &motore = engine::MotoreGIS;
        // The site is analysed on the engine's grid from both coordinate pairs narrowed to float,
        // with the VN, CU and normativa stored for the site.
        dati.analisi = rapporto::AnalizzaSito(motore.GrigliaGeoDati, {static_cast<float>(dati.lonEd50), static_cast<float>(dati.latEd50)},
                                              {static_cast<float>(dati.lonWgs84), static_cast<float>(dati.latWgs84)},
                                              dati.VN, dati.CU, dati.normativa);
        // Reproducibility data for today's date and the map image both come from the engine's
        // library folder.
        dati.riproducibilita = rapporto::LeggeRiproducibilita(motore.CartellaDll, rapporto::DataOdierna());
        dati.mappa = MappaSitoRelazione(motore.CartellaDll, dati);
        grafico_spettri::ScriveRelazionePdf(scelta->percorso.toStdString(), dati);
        scelte_->FileSalvato(this, scelta->percorso);
    } catch (const std::exception &e) {
        scelte_->Messaggio(this, QString::fromUtf8(e.what()));
    }
}

}  // namespace zentavo::mappa
