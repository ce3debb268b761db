/*
 * Default answers to the dialog's modal questions, each through a standard Qt dialog or the form's
 * font dialog. A cancel comes back as an empty optional or as false. The save question is built
 * from a RichiestaFile: filters, a proposed name, a default suffix per filter and overwrite
 * confirmation. ScegliStampante reuses it to ask for a PDF file when no printer is installed.
 * FileSalvato reports a save in the status bar of the window owning the caller's widget.
 */
#include "form/scelte_utente.hpp"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>

#include "form/barra_stato_mappa.hpp"
#include "form/dialogo_carattere.hpp"

namespace zentavo::mappa {

namespace {

// Suffix for filter index filtro; an index past the list, or -1, gets the last suffix. Example:
// suffixes {"txt"} give "txt" for index 0, 3 or -1; an empty suffix list gives an empty string, so
// no suffix is added.
QString SuffissoPer(const RichiestaFile &richiesta, int filtro) {
    if (richiesta.suffissi.isEmpty()) return {};
    return richiesta.suffissi.value(filtro, richiesta.suffissi.constLast());
}

// Falls back to the home folder when the system names no documents folder or the named one does
// not exist.
QString CartellaDocumenti() {
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documenti.isEmpty() && QDir(documenti).exists()) return documenti;
    return QDir::homePath();
}

RichiestaFile RichiestaPdf() {
    return {QStringLiteral("Nuovo.pdf"), {QStringLiteral("PDF (*.pdf)")}, {QStringLiteral("pdf")}, true};
}

}  // namespace

std::optional<ColoreWin> ScelteUtente::ScegliColore(QWidget *genitore, ColoreWin iniziale) {
    const QColor scelto = QColorDialog::getColor(QColoreDaWin(iniziale), genitore);
    // An invalid colour is what the colour dialog returns on cancel.
    if (!scelto.isValid()) return std::nullopt;
    return ColoreWinDa(scelto);
}

std::optional<SceltaCarattere> ScelteUtente::ScegliCarattere(QWidget *genitore, const SceltaCarattere &iniziale,
                                                             bool conColore) {
    DialogoCarattere dialogo(genitore, iniziale, conColore);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.Scelta();
}

std::optional<SceltaFile> ScelteUtente::ScegliFileDaSalvare(QWidget *genitore, const RichiestaFile &richiesta) {
    QFileDialog dialogo(genitore);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // The option negates the request's flag: confermaSovrascrittura true leaves the dialog asking
    // before it overwrites.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, !richiesta.confermaSovrascrittura);
    dialogo.setNameFilters(richiesta.filtri);
    dialogo.setDefaultSuffix(SuffissoPer(richiesta, 0));
    // The person's documents, not wherever the program happens to run from
    // (an installed program's folder is not theirs to write in).
    dialogo.setDirectory(CartellaDocumenti());
    dialogo.selectFile(richiesta.nomeProposto);
    // Each filter starts again from the proposed name, and a bare name takes
    // that filter's suffix: a name typed for one format never keeps another
    // format's extension.
    QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&](const QString &filtro) {
        dialogo.setDefaultSuffix(SuffissoPer(richiesta, richiesta.filtri.indexOf(filtro)));
        dialogo.selectFile(richiesta.nomeProposto);
    });
    // A dialog accepted with no file selected counts as a cancel.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
    // The first selected file; the filter index falls back to 0 when the selected filter's text is
    // not in the list.
    return SceltaFile{dialogo.selectedFiles().constFirst(),
                      std::max(0, static_cast<int>(richiesta.filtri.indexOf(dialogo.selectedNameFilter())))};
}

bool ScelteUtente::ScegliStampante(QWidget *genitore, QPrinter &stampante) {
    // With no printer installed, the job becomes a PDF file; cancelling that file choice cancels
    // printing.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        const auto file = ScegliFileDaSalvare(genitore, RichiestaPdf());
        if (!file) return false;
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(file->percorso);
        return true;
    }
    // The print dialog edits the caller's printer in place, so the settings chosen stay on
    // stampante.
    QPrintDialog dialogo(&stampante, genitore);
    return dialogo.exec() == QDialog::Accepted;
}

void ScelteUtente::Messaggio(QWidget *genitore, const QString &testo) {
    // Fixed title; Informazione lets the caller choose it.
    QMessageBox::information(genitore, QStringLiteral("Zentavo"), testo);
}

void ScelteUtente::Informazione(QWidget *genitore, const QString &titolo, const QString &testo) {
    QMessageBox::information(genitore, titolo, testo);
}

void ScelteUtente::FileSalvato(QWidget *genitore, const QString &percorso) {
    // A null parent reports nothing; so does a window with no BarraStatoMappa among its children.
    if (!genitore) return;
    if (auto *barra = genitore->window()->findChild<BarraStatoMappa *>()) barra->MostraFileSalvato(percorso);
}

}  // namespace zentavo::mappa
