/*
 * Reads the key=value file that records the edition of the lists, and turns it into the notice
 * text. Only the "testo" and "origine" keys are used. AvvisoElenchi wraps the date between a fixed
 * start and a fixed end.
 */
#include "form/edizione_elenchi.hpp"

#include <QFile>

namespace zentavo::mappa {

namespace {

// The file is a few dozen bytes; anything much larger is not ours.
constexpr qint64 kDimensioneMassima = 4096;
constexpr qsizetype kLunghezzaMassimaTesto = 40;

const QString kInizio = QStringLiteral("    L'ELENCO DELLE PROVINCE E DEI COMUNI E' ");
const QString kFineIstat = QStringLiteral(" COSI' COME INDICATO NEGLI ELENCHI ISTAT");

bool TestoDataValido(const QString &testo) {
    if (testo.isEmpty() || testo.size() > kLunghezzaMassimaTesto) return false;
    // The text must start with a digit or a letter, and every character must be a letter, a digit
    // or a blank. "GIUGNO 2023" passes, while "2023-06" fails on the '-'.
    if (!(testo.front().isDigit() || testo.front().isLetter())) return false;
    for (const QChar c : testo)
        if (!(c.isLetterOrNumber() || c == QLatin1Char(' '))) return false;
    return true;
}

}  // namespace

std::optional<EdizioneElenchi> LeggeEdizioneElenchi(const std::string &cartella) {
    QFile file(QString::fromStdString(cartella + kNomeFileEdizioneElenchi));
    // Files over 4096 bytes are rejected before anything is read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kDimensioneMassima) return std::nullopt;
    const QString contenuto = QString::fromUtf8(file.readAll());

    QString testo, origine;
    for (QString riga : contenuto.split(QLatin1Char('\n'))) {
        // Drops the carriage return of CRLF lines.
        if (riga.endsWith(QLatin1Char('\r'))) riga.chop(1);
        // The line is split at the first '=', so a value may contain '='. Lines without one are
        // skipped. A repeated key keeps its last value.
        const qsizetype uguale = riga.indexOf(QLatin1Char('='));
        if (uguale < 0) continue;
        const QString chiave = riga.left(uguale).trimmed();
        const QString valore = riga.mid(uguale + 1).trimmed();
        if (chiave == QLatin1String("testo"))
            testo = valore;
        else if (chiave == QLatin1String("origine"))
            origine = valore;
    }

    // Demonstration lists are accepted without any date text.
    if (origine == QLatin1String("DIMOSTRATIVI")) return EdizioneElenchi{{}, true};
    if (origine != QLatin1String("ISTAT") || !TestoDataValido(testo)) return std::nullopt;
    // The text is upper-cased, so "giugno 2023" becomes "GIUGNO 2023".
    return EdizioneElenchi{testo.toUpper().toStdString(), false};
}

QString AvvisoElenchi(const std::optional<EdizioneElenchi> &edizione) {
    if (!edizione) return kInizio + QStringLiteral("AGGIORNATO AL 01 GENNAIO 2010") + kFineIstat;
    if (edizione->dimostrativi)
        return kInizio + QStringLiteral("DIMOSTRATIVO: PROVINCE E COMUNI INVENTATI, NON TRATTI DAGLI ELENCHI ISTAT");
    const QString data = QString::fromStdString(edizione->testo);
    // "al 1° gennaio", but "a giugno".
    const QString preposizione = data.front().isDigit() ? QStringLiteral("AL ") : QStringLiteral("A ");
    return kInizio + QStringLiteral("AGGIORNATO ") + preposizione + data + kFineIstat;
}

}  // namespace zentavo::mappa
