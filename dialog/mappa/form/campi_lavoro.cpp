/*
 * Builds four line edits from the kCampi table and loads each one at construction from the INI key
 * "relazione/<chiave>". Whenever any field finishes editing, all four are written back to the
 * file. The table order is the same as the order of the member pointers in the constructor and in
 * Ricorda, so index i always names the same field in both places. Lavoro() reads the texts as they
 * stand on screen, whether or not they have been saved yet.
 */
#include "form/campi_lavoro.hpp"

#include <QFormLayout>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>

namespace zentavo::mappa {
namespace {

// One field: its object name, the INI key under "relazione/", the form caption, and the accessible
// name, which also becomes the tooltip.
struct Campo {
    const char *nome, *chiave, *etichetta, *accessibile;
};
constexpr Campo kCampi[] = {{"LE_Opera", "opera", "Opera", "Opera descritta nella relazione"},
                            {"LE_Committente", "committente", "Committente", "Committente dell'opera"},
                            {"LE_Progettista", "progettista", "Progettista", "Progettista"},
                            {"LE_Note", "note", "Note", "Note della relazione"}};

}  // namespace

QString CampiLavoro::FileImpostazioniPredefinito()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Zentavo/relazione.ini");
}

CampiLavoro::CampiLavoro(QWidget *genitore, QString fileImpostazioni)
    : QWidget(genitore), file_(fileImpostazioni.isEmpty() ? FileImpostazioniPredefinito() : std::move(fileImpostazioni))
{
    setObjectName(QStringLiteral("CampiLavoro"));
    // Read once. A missing file or key gives an invalid QVariant, whose text is empty, so the
    // field starts blank.
    const QSettings impostazioni(file_, QSettings::IniFormat);
    auto *modulo = new QFormLayout(this);
    modulo->setContentsMargins(4, 2, 4, 2);
    modulo->setVerticalSpacing(2);
    // Pointers to the members in kCampi order, so the loop can store each new field into the
    // matching member.
    QLineEdit **campi[] = {&LE_Opera, &LE_Committente, &LE_Progettista, &LE_Note};
    for (std::size_t i = 0; i < std::size(kCampi); ++i) {
        auto *campo = new QLineEdit(this);
        campo->setObjectName(QString::fromLatin1(kCampi[i].nome));
        campo->setAccessibleName(QString::fromUtf8(kCampi[i].accessibile));
        campo->setToolTip(campo->accessibleName());
        campo->setText(impostazioni.value(QStringLiteral("relazione/") + QLatin1String(kCampi[i].chiave)).toString());
        // editingFinished fires on Return or when the focus leaves, so every finished edit
        // rewrites all four keys.
        connect(campo, &QLineEdit::editingFinished, this, &CampiLavoro::Ricorda);
        modulo->addRow(QString::fromUtf8(kCampi[i].etichetta), campo);
        *campi[i] = campo;
    }
}

grafico_spettri::LavoroRelazione CampiLavoro::Lavoro() const
{
    return {LE_Opera->text(), LE_Committente->text(), LE_Progettista->text(), LE_Note->text()};
}

void CampiLavoro::Ricorda() const
{
    // Opens the file again on each call. QSettings writes the changes out at the latest when this
    // object is destroyed at the end of the method.
    QSettings impostazioni(file_, QSettings::IniFormat);
    const QLineEdit *campi[] = {LE_Opera, LE_Committente, LE_Progettista, LE_Note};
    for (std::size_t i = 0; i < std::size(kCampi); ++i)
        impostazioni.setValue(QStringLiteral("relazione/") + QLatin1String(kCampi[i].chiave), campi[i]->text());
}

}  // namespace zentavo::mappa
