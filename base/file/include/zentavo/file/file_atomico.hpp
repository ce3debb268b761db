// Files read and written safely: reading refuses anything that is not a
// regular file before a single byte is read (a pipe or a device would block
// or never end), and writing replaces a file in one rename from a temporary
// file of its own, so a reader sees the old content or the new one and two
// writers never mix. Standard library only, for every module.
//
// Temporary files are created beside their target as
// ".NAME.zentavo-tmp-XXXXXX" (six random letters or digits; NAME cut short
// when the whole would pass the system's 255-unit limit on a name),
// exclusively; a failed write removes its own. A file replaced keeps its
// permissions and, where the system lets the process, its owner and group.
// Only a killed process leaves a temporary behind, and not even that when
// the program asked for RimuoveTemporaneiAlSegnale (pulizia_segnali.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zentavo::file {

// What went wrong, for callers that turn it into their own error codes.
enum class Guasto {
    Mancante,      // the file does not exist
    NonRegolare,   // a folder, pipe, device or socket where a file was expected
    TroppoGrande,  // larger than the caller's bound
    Apertura,      // exists but cannot be opened or created
    Lettura,
    Scrittura,
    Sostituzione,  // the final rename failed
    SolaLettura,   // a user-named file that is read-only, not to be replaced unasked
};

// Its message is an Italian sentence naming the file.
class ErroreFile : public std::runtime_error {
public:
    ErroreFile(Guasto guasto, int codiceErrno, const std::string &messaggio)
        : std::runtime_error(messaggio), guasto_(guasto), errno_(codiceErrno) {}
    Guasto guasto() const noexcept { return guasto_; }
    int codiceErrno() const noexcept { return errno_; }  // 0 when the system gave none

private:
    Guasto guasto_;
    int errno_;
};

// `percorso` as UTF-8 text for messages.
std::string TestoPercorso(const std::filesystem::path &percorso);

// The path named by UTF-8 text, such as the library's folder: a path built
// from a plain string would read it in the ANSI code page on Windows.
std::filesystem::path PercorsoDaTesto(const std::string &testo);

// ---- Reading ----

// A regular file open for reading. Opening never waits (a pipe with no
// writer is refused at once, not waited on); throws ErroreFile: Mancante,
// NonRegolare or Apertura.
class FileInLettura {
public:
    explicit FileInLettura(const std::filesystem::path &percorso);
    ~FileInLettura();
    FileInLettura(const FileInLettura &) = delete;
    FileInLettura &operator=(const FileInLettura &) = delete;

    // Size when opened, in bytes.
    std::uintmax_t Dimensione() const { return dimensione_; }
    // Reads up to `quanti` bytes; fewer only at the end of the file. Throws
    // ErroreFile(Lettura).
    std::size_t Legge(void *dove, std::size_t quanti);

private:
    std::filesystem::path percorso_;
    int descrittore_ = -1;
    std::uintmax_t dimensione_ = 0;
};

// The whole content of the regular file `percorso`, at most `massimo` bytes
// (ErroreFile(TroppoGrande) above that, before anything is allocated).
std::vector<std::uint8_t> LeggeFileRegolare(const std::filesystem::path &percorso, std::uintmax_t massimo);

// ---- Writing ----

// A new file that takes the place of `destinazione` only when confirmed.
// The temporary is created exclusively in the destination's folder; the
// destructor of an unconfirmed one removes it.
class FileAtomico {
public:
    explicit FileAtomico(std::filesystem::path destinazione);  // ErroreFile(Apertura)
    ~FileAtomico();
    FileAtomico(const FileAtomico &) = delete;
    FileAtomico &operator=(const FileAtomico &) = delete;

    void Scrive(const void *dati, std::size_t quanti);  // ErroreFile(Scrittura)
    // Flushes the data to disk and closes the handle; the temporary stays
    // until Conferma or destruction. Lets a caller finish several files
    // before replacing any, or hand the temporary's name to another writer.
    void Chiude();
    // Chiude, then renames the temporary over the destination (ErroreFile:
    // Scrittura or Sostituzione, the temporary removed).
    void Conferma();

    const std::filesystem::path &Temporaneo() const { return temporaneo_; }
    const std::filesystem::path &Destinazione() const { return destinazione_; }

private:
    std::filesystem::path destinazione_, temporaneo_;
    int descrittore_ = -1;
    int registrazione_ = -1;  // the temporary's place in the signal cleanup's list
    bool confermato_ = false;
};

// `contenuto` written to `destinazione` through a FileAtomico.
void ScriveFileAtomico(const std::filesystem::path &destinazione, const void *dati, std::size_t quanti);
inline void ScriveFileAtomico(const std::filesystem::path &destinazione, std::string_view contenuto)
{
    ScriveFileAtomico(destinazione, contenuto.data(), contenuto.size());
}
inline void ScriveFileAtomico(const std::filesystem::path &destinazione, const std::vector<std::uint8_t> &contenuto)
{
    ScriveFileAtomico(destinazione, contenuto.data(), contenuto.size());
}

// ---- Output files named by the user ----

// What an output path named by the user stands for.
struct Destinazione {
    // The file to replace (a link followed to its target), or what to write
    // into as it is.
    std::filesystem::path percorso;
    // A device, pipe or socket, or an open descriptor (/dev/stdout,
    // /dev/fd/N): written into directly, never replaced.
    bool diretta = false;
};

// A missing path or a regular file is replaced; a folder is refused with
// ErroreFile(NonRegolare), and a read-only file (no write permission for
// this process, or none for anyone) with ErroreFile(SolaLettura) unless
// `forza`: a file someone protected is not overwritten by accident.
Destinazione RisolveDestinazione(const std::filesystem::path &percorso, bool forza = false);

// An output stream to a user-named path, following RisolveDestinazione: a
// file is replaced atomically by Conferma, anything else is written into
// directly. Errors are kept and thrown by Conferma as ErroreFile; the
// destructor of an unconfirmed stream leaves a replaced file as it was.
class FlussoUscita : public std::ostream {
public:
    explicit FlussoUscita(const std::filesystem::path &percorso, bool forza = false);
    ~FlussoUscita() override;

    void Conferma();
    const Destinazione &Dove() const { return dove_; }

private:
    class Buffer;
    Destinazione dove_;
    std::unique_ptr<FileAtomico> atomico_;
    int diretto_ = -1;
    std::unique_ptr<Buffer> buffer_;
};

}  // namespace zentavo::file
