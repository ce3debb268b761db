/*
 * Keeps the decree's four use classes in a table indexed 0..3 and builds from it the list texts,
 * tooltips and accessible names. The CU shown beside each class comes from
 * engine::CoefficienteUso, called with the class number 1..4. ElencoClasseUso keeps the bare
 * numerals as its item texts, while its delegate and paintEvent draw the longer text, so code that
 * reads currentText still gets "I" to "IV". TestoPeriodoRiferimento compares the product VR with
 * the value the calculation uses and shows both only when they differ.
 */
#include "form/classe_uso.hpp"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "zentavo/engine/stati_limite.hpp"

namespace zentavo::mappa {

namespace {

struct ClasseUso {
    const char *numero;
    const char *breve;
    const char *intera;
};

// D.M. 14/01/2008, §2.4.2.
constexpr ClasseUso kClassi[kNumeroClassiUso] = {
    {"I", "Presenza solo occasionale di persone",
     "Costruzioni con presenza solo occasionale di persone, edifici agricoli."},
    {"II", "Normali affollamenti",
     "Costruzioni il cui uso preveda normali affollamenti, senza contenuti pericolosi per l'ambiente e senza "
     "funzioni pubbliche e sociali essenziali. Industrie con attività non pericolose per l'ambiente. Ponti, opere "
     "infrastrutturali, reti viarie non ricadenti in Classe d'uso III o in Classe d'uso IV, reti ferroviarie la "
     "cui interruzione non provochi situazioni di emergenza. Dighe il cui collasso non provochi conseguenze "
     "rilevanti."},
    {"III", "Affollamenti significativi",
     "Costruzioni il cui uso preveda affollamenti significativi. Industrie con attività pericolose per "
     "l'ambiente. Reti viarie extraurbane non ricadenti in Classe d'uso IV. Ponti e reti ferroviarie la cui "
     "interruzione provochi situazioni di emergenza. Dighe rilevanti per le conseguenze di un loro eventuale "
     "collasso."},
    {"IV", "Funzioni pubbliche o strategiche importanti",
     "Costruzioni con funzioni pubbliche o strategiche importanti, anche con riferimento alla gestione della "
     "protezione civile in caso di calamità. Industrie con attività particolarmente pericolose per l'ambiente. "
     "Reti viarie di tipo A o B e di tipo C quando appartenenti ad itinerari di collegamento tra capoluoghi di "
     "provincia non altresì serviti da strade di tipo A o B. Ponti e reti ferroviarie di importanza critica per "
     "il mantenimento delle vie di comunicazione, particolarmente dopo un evento sismico. Dighe connesse al "
     "funzionamento di acquedotti e a impianti di produzione di energia elettrica."},
};

// Every lookup goes through this check; an index outside 0..3, including the -1 of an empty
// selection, gives empty texts.
bool ClasseValida(int indice) { return indice >= 0 && indice < kNumeroClassiUso; }

// Years with at most one decimal, a point as separator: "50", "52.5".
QString Anni(float anni) { return QString::number(static_cast<double>(anni), 'f', 1).remove(QStringLiteral(".0")); }

// The list's rows show the whole item; the model keeps the numeral.
class DelegatoClasseUso : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Changes only the text drawn in the drop-down rows; the model's item text stays the numeral.
    void initStyleOption(QStyleOptionViewItem *opzione, const QModelIndex &indice) const override {
        QStyledItemDelegate::initStyleOption(opzione, indice);
        if (ClasseValida(indice.row())) opzione->text = TestoClasseUso(indice.row());
    }
};

}  // namespace

QString TestoClasseUso(int indice) {
    if (!ClasseValida(indice)) return {};
    const ClasseUso &classe = kClassi[indice];
    // Index 0..3 becomes the class number 1..4 the engine expects; CU is then printed with one
    // decimal.
    const float cu = engine::CoefficienteUso(static_cast<uint8_t>(indice + 1));
    return QStringLiteral("%1 · CU %2 · %3")
        .arg(QLatin1String(classe.numero), QString::number(static_cast<double>(cu), 'f', 1),
             QString::fromUtf8(classe.breve));
}

QString DescrizioneClasseUso(int indice) {
    return ClasseValida(indice) ? QString::fromUtf8(kClassi[indice].intera) : QString();
}

QString TestoPeriodoRiferimento(const DatiSito &sito) {
    const std::optional<float> prodotto = sito.VR(), calcolo = sito.VRNelCalcolo();
    // If either value is missing, neither one is printed.
    if (!prodotto || !calcolo) return QStringLiteral("n.d.");
    // The float values must be exactly equal to print a single number; otherwise both are printed,
    // the calculation's value in parentheses.
    if (*calcolo == *prodotto) return Anni(*prodotto);
    return QStringLiteral("%1 (%2 nel calcolo)").arg(Anni(*prodotto), Anni(*calcolo));
}

ElencoClasseUso::ElencoClasseUso(QWidget *genitore) : QComboBox(genitore) {
    setItemDelegate(new DelegatoClasseUso(this));
    // The widest list text, measured in the combo's own font, sets the minimum width of the
    // drop-down view below.
    int larghezza = 0;
    for (int k = 0; k < kNumeroClassiUso; ++k) {
        addItem(QLatin1String(kClassi[k].numero));
        // The tooltip carries the decree's whole description, and screen readers get the same line
        // the list shows.
        setItemData(k, DescrizioneClasseUso(k), Qt::ToolTipRole);
        setItemData(k, TestoClasseUso(k), Qt::AccessibleTextRole);
        larghezza = std::max(larghezza, fontMetrics().horizontalAdvance(TestoClasseUso(k)));
    }
    // The drop-down shows every description whole, wider than the column.
    view()->setMinimumWidth(larghezza + 40);
    // Keeps the accessible description in step with the selection; an index of -1 gives an empty
    // description.
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int indice) { setAccessibleDescription(TestoClasseUso(indice)); });
}

void ElencoClasseUso::paintEvent(QPaintEvent *) {
    // As QComboBox paints itself, with the whole item's text, shortened with
    // "…" to the box's width.
    QStylePainter pittore(this);
    // Fills the option from the combo's state, so its currentText starts as the bare numeral.
    QStyleOptionComboBox opzione;
    initStyleOption(&opzione);
    // Draws the frame and arrow first; the label is drawn over them afterwards.
    pittore.drawComplexControl(QStyle::CC_ComboBox, opzione);
    if (ClasseValida(currentIndex())) {
        // The width of the edit field area sets how far the long text may run before it is cut
        // with "…".
        const QRect testo = style()->subControlRect(QStyle::CC_ComboBox, &opzione, QStyle::SC_ComboBoxEditField, this);
        opzione.currentText = fontMetrics().elidedText(TestoClasseUso(currentIndex()), Qt::ElideRight, testo.width());
    }
    // With no valid index, the style's own currentText is drawn unchanged.
    pittore.drawControl(QStyle::CE_ComboBoxLabel, opzione);
}

}  // namespace zentavo::mappa
