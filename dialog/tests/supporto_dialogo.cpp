/*
 * Helpers the dialog tests share, built around polling and plain file or process access.
 * LibreriaDialogo opens the library of an install folder and binds four exported functions by
 * name. StringaProva lays a text out as a header of six 16-bit words followed by the UTF-16 text.
 * The dialog and its message boxes are found by timers that scan the top-level widgets every 20
 * ms, so they must be started before the call that opens the modal loop. RigheComando runs the
 * installed command and keeps only the report below its heading, so it can be compared line by
 * line with RigheRisultati.
 */
#include "supporto_dialogo.hpp"

#include <gtest/gtest.h>
#include <dlfcn.h>

#include <QApplication>
#include <QProcess>
#include <QTextEdit>
#include <QTimer>
#include <fstream>
#include <unistd.h>

namespace zentavo::prova {

// `cartella` must end with a separator, as the file name is appended directly; RTLD_NOW resolves
// every symbol at load, so a broken library fails here, recorded as a non-fatal failure that
// Caricata then reports.
LibreriaDialogo::LibreriaDialogo(const std::string &cartella) {
    handle_ = dlopen((cartella + "Zentavo_dll.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        ADD_FAILURE() << dlerror();
        return;
    }
    // Casts each symbol to the exact pointer type of its member; a missing export leaves the
    // member null and adds a failure.
    const auto lega = [this](auto &slot, const char *nome) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle_, nome));
        if (!slot) ADD_FAILURE() << nome << " not exported";
    };
    lega(VisualizzaDialog, "VisualizzaDialog");
    lega(ZentavoUltimoErrore, "ZentavoUltimoErrore");
    lega(ConvCoord_WGS84toED50, "ConvCoord_WGS84toED50");
    lega(CalcolaParametriSismici2, "CalcolaParametriSismici2");
}

// The library stays mapped: Qt keeps pointers into it (metatypes, style
// caches) until the application object goes at the end of the process.
LibreriaDialogo::~LibreriaDialogo() = default;

// Example: "ab" gives six header words (code page 1200, element size 2, reference count -1, length
// 2 as two 32-bit halves), then the two characters, then a zero: nine words, with Puntatore at
// index 6. An empty text keeps the vector empty, so Puntatore gives null.
StringaProva::StringaProva(const QString &testo) {
    if (testo.isEmpty()) return;
    testo_.assign(6, 0);
    const std::u16string utf16 = testo.toStdU16String();
    testo_[0] = 1200;  // code page
    testo_[1] = 2;     // element size
    const int32_t riferimenti = -1, lunghezza = static_cast<int32_t>(utf16.size());
    std::memcpy(&testo_[2], &riferimenti, 4);
    std::memcpy(&testo_[4], &lunghezza, 4);
    testo_.insert(testo_.end(), utf16.begin(), utf16.end());
    testo_.push_back(0);
}

void QuandoApertoEsegui(std::function<void(QWidget *dialogo)> azioni) {
    // The timer stops and is deleted before `azioni` runs, so it fires once even when `azioni`
    // starts a nested event loop.
    auto *attesa = new QTimer;
    attesa->setInterval(20);
    QObject::connect(attesa, &QTimer::timeout, [attesa, azioni] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QStringLiteral("FMapMain") || !w->isVisible()) continue;
            attesa->stop();
            attesa->deleteLater();
            azioni(w);
            return;
        }
    });
    attesa->start();
    // The one-minute watchdog is never cancelled: it closes whatever top-level windows are still
    // open by then.
    QTimer::singleShot(60000, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    });
}

// The timer has no parent and is deleted in the destructor, so answering stops exactly when the
// object goes.
RispondeAiMessaggi::RispondeAiMessaggi() : timer_(new QTimer) {
    timer_->setInterval(20);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                testi << box->text();
                box->accept();
            }
    });
    timer_->start();
}

RispondeAiMessaggi::~RispondeAiMessaggi() { delete timer_; }

void Sceglie(QComboBox *elenco, const QString &voce) {
    // Exact, case-sensitive match; ASSERT_GE only returns from this helper, so the caller keeps
    // running after a failed search.
    const int indice = elenco->findText(voce, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    ASSERT_GE(indice, 0) << voce.toStdString() << " not in " << elenco->objectName().toStdString();
    elenco->setCurrentIndex(indice);
    // setCurrentIndex does not emit activated, which only user action sends, so it is emitted here
    // by hand.
    emit elenco->activated(indice);
}

QStringList RigheRisultati(QWidget *dialogo) {
    return dialogo->findChild<QTextEdit *>(QStringLiteral("LR_Dati"))->toPlainText().split(QLatin1Char('\n'));
}

// Example: output "heading\n\nA\nB\n" splits into five items; the trailing empty one is dropped,
// the empty line is at 1, and A and B are returned.
QStringList RigheComando(const std::string &cartella, const QStringList &argomenti) {
    QProcess comando;
    comando.start(QStringLiteral(CARTELLA_INSTALLAZIONE "zentavo"),
                  QStringList{QStringLiteral("parametri")} + argomenti +
                      QStringList{QStringLiteral("--cartella"), QString::fromStdString(cartella)});
    EXPECT_TRUE(comando.waitForFinished(30000));
    EXPECT_EQ(comando.exitCode(), 0) << comando.readAllStandardError().toStdString();
    QStringList righe = QString::fromUtf8(comando.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    // The command's own heading ends at the first empty line; the report
    // follows.
    const qsizetype fineIntestazione = righe.indexOf(QString());
    EXPECT_GT(fineIntestazione, 0) << "the command's heading";
    return righe.mid(fineIntestazione + 1);
}

CartellaPropria::CartellaPropria(const std::string &nome)
    : cartella_("dialogo-" + nome), percorso_(cartella_.percorso() / "installazione") {
    std::filesystem::copy(CARTELLA_DIALOGO, percorso_, std::filesystem::copy_options::recursive);
}

CartellaPropria::~CartellaPropria() = default;

// Looks for a line equal to "origine=ISTAT"; a missing file reads no lines and gives false.
bool DatiReali(const std::string &cartella) {
    std::ifstream edizione(cartella + "EdizioneElenchi.txt");
    std::string riga;
    while (std::getline(edizione, riga))
        if (riga == "origine=ISTAT") return true;
    return false;
}

}  // namespace zentavo::prova
