// Reading regular files and replacing files through exclusive temporaries.
//
// The calls that differ between systems (open without waiting, exclusive
// creation, flush to disk, the descriptors behind /dev/stdout) sit in the
// seam at the top, one POSIX and one Windows body each; the rest is portable.
// Descriptors are plain ints on both: the Windows C runtime has its own
// (_wsopen_s, _read, _write, _commit, _close).
#include "zentavo/file/file_atomico.hpp"

#include "zentavo/file/rinomina.hpp"
#include "pulizia_segnali_interna.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <functional>
#include <random>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zentavo::file {
namespace fs = std::filesystem;

namespace {

// ---- Seam ----

#ifdef _WIN32

// Windows has no pipes or devices among ordinary paths that would block an
// open, so the type is checked before opening.
int ApreInLettura(const fs::path &percorso, fs::file_type &tipo, std::uintmax_t &dimensione)
{
    std::error_code e;
    const fs::file_status stato = fs::status(percorso, e);
    tipo = stato.type();
    if (tipo == fs::file_type::not_found) {
        errno = ENOENT;
        return -1;
    }
    if (tipo != fs::file_type::regular) return -2;
    int d = -1;
    if (_wsopen_s(&d, percorso.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0) != 0) return -1;
    struct _stat64 info{};
    if (_fstat64(d, &info) != 0) {
        const int codice = errno;
        _close(d);
        errno = codice;
        return -1;
    }
    dimensione = static_cast<std::uintmax_t>(info.st_size);
    return d;
}

int CreaEsclusivo(const fs::path &percorso)
{
    int d = -1;
    if (_wsopen_s(&d, percorso.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _SH_DENYNO,
                  _S_IREAD | _S_IWRITE) != 0)
        return -1;
    return d;
}

int ApreDiretto(const fs::path &percorso)
{
    int d = -1;
    if (_wsopen_s(&d, percorso.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0) != 0) return -1;
    return d;
}

long long LeggeDa(int d, void *dove, std::size_t quanti)
{
    return _read(d, dove, static_cast<unsigned>(std::min<std::size_t>(quanti, 1u << 30)));
}
long long ScriveSu(int d, const void *dati, std::size_t quanti)
{
    return _write(d, dati, static_cast<unsigned>(std::min<std::size_t>(quanti, 1u << 30)));
}
int SuDisco(int d) { return _commit(d); }
int Chiudi(int d) { return _close(d); }
bool DescrittoreDelProcesso(const fs::path &, int &) { return false; }

// Windows keeps a file's permissions in its folder's ACL, which the new file
// inherits like the old one had.
void CopiaProprieta(int, const fs::path &) {}

bool SolaLettura(const fs::path &percorso)
{
    std::error_code e;
    const fs::perms permessi = fs::status(percorso, e).permissions();
    return !e && (permessi & fs::perms::owner_write) == fs::perms::none;
}

#else

// O_NONBLOCK lets the open of a pipe with no writer return at once; the
// flag is cleared again once the descriptor is known to be a regular file.
int ApreInLettura(const fs::path &percorso, fs::file_type &tipo, std::uintmax_t &dimensione)
{
    const int d = ::open(percorso.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (d < 0) {
        tipo = errno == ENOENT ? fs::file_type::not_found : fs::file_type::unknown;
        return -1;
    }
    struct stat info{};
    if (::fstat(d, &info) != 0) {
        const int codice = errno;
        ::close(d);
        errno = codice;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        tipo = S_ISDIR(info.st_mode)    ? fs::file_type::directory
               : S_ISFIFO(info.st_mode) ? fs::file_type::fifo
               : S_ISSOCK(info.st_mode) ? fs::file_type::socket
               : S_ISBLK(info.st_mode)  ? fs::file_type::block
               : S_ISCHR(info.st_mode)  ? fs::file_type::character
                                        : fs::file_type::unknown;
        ::close(d);
        return -2;
    }
    tipo = fs::file_type::regular;
    const int flag = ::fcntl(d, F_GETFL);
    if (flag < 0 || ::fcntl(d, F_SETFL, flag & ~O_NONBLOCK) != 0) {
        const int codice = errno;
        ::close(d);
        errno = codice;
        return -1;
    }
    dimensione = static_cast<std::uintmax_t>(info.st_size);
    return d;
}

// 0666 less the umask, like any file the user saves.
int CreaEsclusivo(const fs::path &percorso)
{
    return ::open(percorso.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
}

int ApreDiretto(const fs::path &percorso) { return ::open(percorso.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY); }

long long LeggeDa(int d, void *dove, std::size_t quanti) { return ::read(d, dove, quanti); }
long long ScriveSu(int d, const void *dati, std::size_t quanti) { return ::write(d, dati, quanti); }
int SuDisco(int d) { return ::fsync(d); }
int Chiudi(int d) { return ::close(d); }

// The replaced file's owner, group and mode onto the temporary `d`: a private
// file (0600) stays private, a shared one stays shared. The owner and group
// are set only where the system lets this process (root, or a group it
// belongs to); chown comes first, as it may clear the set-id bits.
void CopiaProprieta(int d, const fs::path &destinazione)
{
    struct stat info{};
    if (::stat(destinazione.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if (::fchown(d, info.st_uid, info.st_gid) != 0) (void)::fchown(d, static_cast<uid_t>(-1), info.st_gid);
    (void)::fchmod(d, info.st_mode & 07777);
}

bool SolaLettura(const fs::path &percorso)
{
    struct stat info{};
    if (::stat(percorso.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // Root may write anything: the permission bits still say what was meant.
    return (info.st_mode & 0222) == 0 || ::access(percorso.c_str(), W_OK) != 0;
}

// "/proc/<this process>/fd/N", where /dev/stdout and /dev/fd/N lead: the
// descriptor N itself, which may be a file opened for appending by the shell.
// Reopening the path would start at offset 0, replacing it would lose it.
bool DescrittoreDelProcesso(const fs::path &percorso, int &numero)
{
    const fs::path cartella = percorso.parent_path();
    if (cartella.filename() != "fd" || cartella.parent_path().parent_path() != "/proc") return false;
    if (cartella.parent_path().filename() != std::to_string(::getpid())) return false;
    const std::string nome = percorso.filename().string();
    if (nome.empty() || nome.size() > 9 || nome.find_first_not_of("0123456789") != std::string::npos) return false;
    numero = std::stoi(nome);
    return true;
}

#endif

// ---- Portable part ----

std::string DescriveTipo(fs::file_type tipo)
{
    switch (tipo) {
    case fs::file_type::directory: return "è una cartella";
    case fs::file_type::fifo: return "è una FIFO (pipe con nome)";
    case fs::file_type::socket: return "è un socket";
    case fs::file_type::block:
    case fs::file_type::character: return "è un dispositivo";
    default: return "è di tipo sconosciuto";
    }
}

std::string TestoErrno(int codice) { return codice ? std::string(": ") + std::strerror(codice) : std::string(); }

[[noreturn]] void Errore(Guasto guasto, int codice, const std::string &azione, const fs::path &percorso,
                         const std::string &dettaglio = {})
{
    throw ErroreFile(guasto, codice,
                     "Impossibile " + azione + " il file \"" + TestoPercorso(percorso) + "\"" +
                         (dettaglio.empty() ? TestoErrno(codice) : ": " + dettaglio));
}

void ScriveTutto(int d, const void *dati, std::size_t quanti, const fs::path &percorso)
{
    const auto *p = static_cast<const char *>(dati);
    while (quanti > 0) {
        const long long n = ScriveSu(d, p, quanti);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Errore(Guasto::Scrittura, n < 0 ? errno : EIO, "scrivere", percorso);
        p += n;
        quanti -= static_cast<std::size_t>(n);
    }
}

// The temporary's name for a file named `nome`: "." + nome +
// ".zentavo-tmp-" + `suffisso`, with `nome` cut (never inside a character)
// so that the whole fits the 255 units every common file system allows for
// one name: any name the target may have, its temporary may have too.
fs::path NomeTemporaneo(const fs::path &nome, const std::string &suffisso)
{
    constexpr std::size_t kNomeMassimo = 255;
    using Unita = fs::path::value_type;
    const std::basic_string<Unita> coda = fs::path(".zentavo-tmp-" + suffisso).native();
    std::basic_string<Unita> testa = nome.native();
    const std::size_t spazio = kNomeMassimo - 1 - coda.size();
    if (testa.size() > spazio) {
        std::size_t taglio = spazio;
        // Back to the first unit of a character: a UTF-8 continuation byte
        // (10xxxxxx) or the low half of a UTF-16 surrogate pair.
        const auto seguito = [](auto u) {
            if constexpr (sizeof(u) == 1) return (static_cast<unsigned char>(u) & 0xC0) == 0x80;
            else return u >= 0xDC00 && u <= 0xDFFF;
        };
        while (taglio > 0 && seguito(testa[taglio])) --taglio;
        testa.resize(taglio);
    }
    return fs::path(Unita('.') + testa + coda);
}

// Six letters or digits, as mkstemp; the generator is seeded per thread so
// threads and processes starting together draw different names.
std::string SuffissoCasuale()
{
    static constexpr std::string_view kSimboli = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generatore = [] {
        std::random_device casuale;
        std::seed_seq seme{static_cast<std::uint64_t>(casuale()), static_cast<std::uint64_t>(casuale()),
                           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
                           static_cast<std::uint64_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()))};
        return std::mt19937_64(seme);
    }();
    std::uniform_int_distribution<std::size_t> scelta(0, kSimboli.size() - 1);
    std::string s(6, ' ');
    for (char &c : s) c = kSimboli[scelta(generatore)];
    return s;
}

}  // namespace

std::string TestoPercorso(const fs::path &percorso)
{
    const auto u8 = percorso.u8string();
    return std::string(u8.begin(), u8.end());
}

fs::path PercorsoDaTesto(const std::string &testo) { return fs::path(std::u8string(testo.begin(), testo.end())); }

// ---- Reading ----

FileInLettura::FileInLettura(const fs::path &percorso) : percorso_(percorso)
{
    fs::file_type tipo = fs::file_type::none;
    errno = 0;
    descrittore_ = ApreInLettura(percorso, tipo, dimensione_);
    if (descrittore_ == -2)
        Errore(Guasto::NonRegolare, 0, "leggere", percorso, "non è un file regolare, " + DescriveTipo(tipo));
    if (descrittore_ < 0) {
        const int codice = errno ? errno : EIO;
        if (tipo == fs::file_type::not_found) Errore(Guasto::Mancante, codice, "aprire", percorso);
        Errore(Guasto::Apertura, codice, "aprire", percorso);
    }
}

FileInLettura::~FileInLettura()
{
    if (descrittore_ >= 0) Chiudi(descrittore_);
}

std::size_t FileInLettura::Legge(void *dove, std::size_t quanti)
{
    auto *p = static_cast<char *>(dove);
    std::size_t letti = 0;
    while (letti < quanti) {
        const long long n = LeggeDa(descrittore_, p + letti, quanti - letti);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Errore(Guasto::Lettura, errno, "leggere", percorso_);
        if (n == 0) break;
        letti += static_cast<std::size_t>(n);
    }
    return letti;
}

std::vector<std::uint8_t> LeggeFileRegolare(const fs::path &percorso, std::uintmax_t massimo)
{
    FileInLettura file(percorso);
    if (file.Dimensione() > massimo)
        throw ErroreFile(Guasto::TroppoGrande, 0,
                         "Il file \"" + TestoPercorso(percorso) + "\" è troppo grande (" +
                             std::to_string(file.Dimensione()) + " byte)");
    std::vector<std::uint8_t> dati(static_cast<std::size_t>(file.Dimensione()));
    // A file that shrank while being read is short; one that grew is read
    // up to its size at opening.
    if (file.Legge(dati.data(), dati.size()) != dati.size())
        Errore(Guasto::Lettura, 0, "leggere", percorso, "il file si è accorciato durante la lettura");
    return dati;
}

// ---- Writing ----

FileAtomico::FileAtomico(fs::path destinazione) : destinazione_(std::move(destinazione))
{
    const fs::path cartella = destinazione_.parent_path();
    const fs::path nome = destinazione_.filename();
    if (nome.empty()) Errore(Guasto::Apertura, 0, "creare", destinazione_, "manca il nome del file");
    int codice = 0;
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        // Built as a path, not as narrow text, so that any name Windows
        // allows survives.
        fs::path candidato = cartella / NomeTemporaneo(nome, SuffissoCasuale());
        descrittore_ = CreaEsclusivo(candidato);
        if (descrittore_ >= 0) {
            temporaneo_ = std::move(candidato);
            registrazione_ = RegistraTemporaneo(temporaneo_);
            CopiaProprieta(descrittore_, destinazione_);
            return;
        }
        codice = errno;
        if (codice != EEXIST) break;
    }
    Errore(Guasto::Apertura, codice, "creare", destinazione_);
}

FileAtomico::~FileAtomico()
{
    if (descrittore_ >= 0) Chiudi(descrittore_);
    if (!confermato_) {
        std::error_code ignorato;
        fs::remove(temporaneo_, ignorato);
    }
    DimenticaTemporaneo(registrazione_);
}

void FileAtomico::Scrive(const void *dati, std::size_t quanti)
{
    if (descrittore_ < 0) Errore(Guasto::Scrittura, EBADF, "scrivere", temporaneo_);
    ScriveTutto(descrittore_, dati, quanti, temporaneo_);
}

void FileAtomico::Chiude()
{
    if (descrittore_ < 0) return;
    const int esitoDisco = SuDisco(descrittore_);
    const int erroreDisco = errno;
    const int d = descrittore_;
    descrittore_ = -1;
    if (Chiudi(d) != 0) Errore(Guasto::Scrittura, errno, "scrivere", temporaneo_);
    if (esitoDisco != 0) Errore(Guasto::Scrittura, erroreDisco, "scrivere", temporaneo_);
}

void FileAtomico::Conferma()
{
    Chiude();
    std::error_code e;
    RinominaSostituendo(temporaneo_, destinazione_, e);
    if (e) Errore(Guasto::Sostituzione, e.value(), "sostituire", destinazione_, e.message());
    confermato_ = true;
    DimenticaTemporaneo(registrazione_);
    registrazione_ = -1;
}

void ScriveFileAtomico(const fs::path &destinazione, const void *dati, std::size_t quanti)
{
    FileAtomico file(destinazione);
    file.Scrive(dati, quanti);
    file.Conferma();
}

// ---- Output files named by the user ----

Destinazione RisolveDestinazione(const fs::path &percorso, bool forza)
{
    if (percorso.filename().empty())
        Errore(Guasto::NonRegolare, 0, "scrivere", percorso, "il percorso non nomina un file");
    std::error_code e;
    fs::path p = fs::absolute(percorso, e);
    if (e) p = percorso;
    // Links are followed one at a time, so that a descriptor of this process
    // met on the way (/dev/stdout → /proc/self/fd/1) is recognised before
    // being resolved into the file the descriptor happens to be open on.
    for (int salti = 0; salti < 40; ++salti) {
        fs::path cartella = fs::weakly_canonical(p.parent_path(), e);
        if (e) cartella = p.parent_path();
        const fs::path q = cartella / p.filename();
        int numero = -1;
        if (DescrittoreDelProcesso(q, numero)) return {q, true};
        if (fs::symlink_status(q, e).type() != fs::file_type::symlink) {
            p = q;
            break;
        }
        const fs::path obiettivo = fs::read_symlink(q, e);
        if (e) {
            p = q;
            break;
        }
        p = obiettivo.is_absolute() ? obiettivo : cartella / obiettivo;
    }
    const fs::file_type tipo = fs::status(p, e).type();
    if (tipo == fs::file_type::regular && !forza && SolaLettura(p))
        Errore(Guasto::SolaLettura, 0, "sostituire", percorso, "è di sola lettura");
    if (tipo == fs::file_type::not_found || tipo == fs::file_type::regular) return {p, false};
    if (tipo == fs::file_type::directory)
        Errore(Guasto::NonRegolare, 0, "scrivere", percorso, "al suo posto c'è una cartella");
    // A link loop or an unreadable folder: the open reports it.
    if (e) return {percorso, false};
    return {p, true};
}

class FlussoUscita::Buffer : public std::streambuf {
public:
    explicit Buffer(std::function<void(const char *, std::size_t)> scarica) : scarica_(std::move(scarica))
    {
        setp(blocco_.data(), blocco_.data() + blocco_.size());
    }
    std::exception_ptr errore;

protected:
    int_type overflow(int_type c) override
    {
        if (sync() != 0) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override
    {
        if (errore) return -1;
        const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
        try {
            if (n > 0) scarica_(pbase(), n);
        } catch (...) {
            errore = std::current_exception();
            return -1;
        }
        setp(blocco_.data(), blocco_.data() + blocco_.size());
        return 0;
    }

private:
    std::function<void(const char *, std::size_t)> scarica_;
    std::array<char, 64 * 1024> blocco_{};
};

FlussoUscita::FlussoUscita(const fs::path &percorso, bool forza)
    : std::ostream(nullptr), dove_(RisolveDestinazione(percorso, forza))
{
    if (!dove_.diretta) {
        atomico_ = std::make_unique<FileAtomico>(dove_.percorso);
        buffer_ = std::make_unique<Buffer>([this](const char *d, std::size_t n) { atomico_->Scrive(d, n); });
    } else {
#ifndef _WIN32
        int numero = -1;
        if (DescrittoreDelProcesso(dove_.percorso, numero)) {
            diretto_ = ::fcntl(numero, F_DUPFD_CLOEXEC, 0);
        } else
#endif
        {
            diretto_ = ApreDiretto(dove_.percorso);
        }
        if (diretto_ < 0) Errore(Guasto::Apertura, errno, "aprire", percorso);
        buffer_ = std::make_unique<Buffer>(
            [this, percorso](const char *d, std::size_t n) { ScriveTutto(diretto_, d, n, percorso); });
    }
    rdbuf(buffer_.get());
}

FlussoUscita::~FlussoUscita()
{
    rdbuf(nullptr);
    if (diretto_ >= 0) Chiudi(diretto_);
}

void FlussoUscita::Conferma()
{
    flush();
    if (buffer_->errore) std::rethrow_exception(buffer_->errore);
    if (atomico_) {
        atomico_->Conferma();
        return;
    }
    const int d = diretto_;
    diretto_ = -1;
    if (d >= 0 && Chiudi(d) != 0) Errore(Guasto::Scrittura, errno, "scrivere", dove_.percorso);
}

}  // namespace zentavo::file
