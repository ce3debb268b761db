// The help window: the launcher's HTML help pages in a text browser.
//
// The help "file" is the folder of pages beside the launcher; a request names
// a page inside it as "folder::/page.htm". Requests never leave the folder.
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

class QTextBrowser;

namespace zentavo::launcher {

inline constexpr const char *kPaginaIndice = "index.htm";
inline constexpr const char *kPaginaParoleChiave = "parole_chiave.htm";

class FinestraGuida : public QWidget {
    Q_OBJECT
public:
    explicit FinestraGuida(QWidget *genitore = nullptr);

    // Shows `pagina` of the help folder, scrolled to `ancora` when given; a
    // page outside the folder or missing shows a short notice instead.
    void MostraPagina(const QString &cartella, const QString &pagina, const QString &ancora = QString());

    QTextBrowser *Browser() const { return browser_; }

private:
    QTextBrowser *browser_;
    QString cartella_;
};

// The help display bound into HtmlHelpW by the launcher: opens (or brings
// forward) the one help window. Context 0 and unknown contexts show the
// index; the keyword index shows the keyword page at the keyword's entry.
void MostraGuida(uintptr_t finestra, const char16_t *file, uint32_t comando, uintptr_t dati);

// The help window now open, or null.
FinestraGuida *FinestraGuidaAperta();

// The anchor of a keyword on the keyword page: lower case, blanks as "_".
QString AncoraParolaChiave(const QString &parolaChiave);

}  // namespace zentavo::launcher
