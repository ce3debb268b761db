// Qt's own texts in Italian: the standard dialogs the map dialog opens (save
// as, printer, colour, font, message boxes) speak the dialog's language.
#pragma once

#include <QTranslator>

namespace zentavo::mappa {

// Installs Qt's Italian translations into the running application for as
// long as it lives, and takes them out again, so that a host program's own
// language is back once the dialog is closed. Without the translations
// installed (Debian's qt6-translations-l10n) the texts stay in English.
class TraduzioniQtItaliane {
public:
    TraduzioniQtItaliane();
    ~TraduzioniQtItaliane();
    TraduzioniQtItaliane(const TraduzioniQtItaliane &) = delete;
    TraduzioniQtItaliane &operator=(const TraduzioniQtItaliane &) = delete;

    bool Installate() const { return installate_; }

private:
    QTranslator traduttore_;
    bool installate_ = false;
};

}  // namespace zentavo::mappa
