// Reader of registry export files. The grammar is the one the registry
// editor writes: a header line, "[key]" sections ("[-key]" deletes a key),
// "name"=data or @=data lines, ";" comments, and binary data that may run on
// over lines ending in "\".
#include "file_registro.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

#include "righe_testo.hpp"
#include "zentavo/file/file_atomico.hpp"
#include "zentavo/testo/codifiche.hpp"

namespace zentavo::bridge {

namespace {

// Only these two headers are accepted; the second also makes hex(2) data decode as UTF-16.
constexpr std::string_view kIntestazione4 = "REGEDIT4";
constexpr std::string_view kIntestazione5 = "Windows Registry Editor Version 5.00";
// A registry file is a few lines; anything this large is not one.
constexpr std::uintmax_t kDimensioneMassima = 16 * 1024 * 1024;

// Lowers only ASCII A-Z, independent of the locale, so matching of keys and names ignores case for
// ASCII letters alone.
std::string Minuscolo(std::string_view testo)
{
    std::string uscita(testo);
    std::transform(uscita.begin(), uscita.end(), uscita.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return uscita;
}

// Trims spaces and tabs only; a text of blanks becomes empty.
std::string_view Rifilato(std::string_view testo)
{
    const auto inizio = testo.find_first_not_of(" \t");
    if (inizio == std::string_view::npos) return {};
    const auto fine = testo.find_last_not_of(" \t");
    return testo.substr(inizio, fine - inizio + 1);
}

// Splits at backslashes, drops empty parts and lowercases each one. Example: "\Software\Norvel\"
// and "software\norvel" both become "software\norvel". An empty key gives an empty result.
std::string ChiaveNormalizzata(std::string_view chiave)
{
    std::string uscita;
    size_t inizio = 0;
    while (inizio <= chiave.size()) {
        size_t fine = chiave.find('\\', inizio);
        if (fine == std::string_view::npos) fine = chiave.size();
        if (fine > inizio) {
            if (!uscita.empty()) uscita += '\\';
            uscita += Minuscolo(chiave.substr(inizio, fine - inizio));
        }
        inizio = fine + 1;
    }
    return uscita;
}

// Exports of version 5 are UTF-16 with a byte-order mark; REGEDIT4 files are
// single-byte. The program works in UTF-8.
std::string ContenutoUtf8(std::string_view grezzo)
{
    // UTF-16 little-endian after its byte-order mark; an odd last byte is dropped.
    if (grezzo.size() >= 2 && static_cast<uint8_t>(grezzo[0]) == 0xFF && static_cast<uint8_t>(grezzo[1]) == 0xFE) {
        std::u16string unita;
        for (size_t i = 2; i + 1 < grezzo.size(); i += 2)
            unita += static_cast<char16_t>(static_cast<uint8_t>(grezzo[i]) | (static_cast<uint8_t>(grezzo[i + 1]) << 8));
        return testo::Utf8DaUtf16(unita);
    }
    // A UTF-8 byte-order mark is removed; any other content is passed on byte for byte.
    if (grezzo.substr(0, 3) == "\xEF\xBB\xBF") return std::string(grezzo.substr(3));
    return std::string(grezzo);
}

// Reads a quoted text starting at `pos` (on the opening quote), undoing the
// \\ and \" escapes; `pos` ends after the closing quote.
std::string TestoTraVirgolette(std::string_view riga, size_t &pos)
{
    // Other backslash pairs stay as written, so \n remains two characters. Example: "a\"b" gives
    // a"b. A text without a closing quote throws.
    std::string testo;
    for (++pos; pos < riga.size(); ++pos) {
        const char c = riga[pos];
        if (c == '"') {
            ++pos;
            return testo;
        }
        if (c == '\\' && pos + 1 < riga.size() && (riga[pos + 1] == '\\' || riga[pos + 1] == '"')) ++pos;
        testo += riga[pos];
    }
    throw ErroreFileRegistro("virgolette non chiuse");
}

// Comma-separated items of one or two hex digits, blanks allowed; empty items, such as after a
// final comma, are skipped. Example: "0a, ff," gives 0x0A, 0xFF.
std::vector<uint8_t> ByteEsadecimali(std::string_view testo)
{
    std::vector<uint8_t> byte;
    size_t inizio = 0;
    while (inizio < testo.size()) {
        size_t fine = testo.find(',', inizio);
        if (fine == std::string_view::npos) fine = testo.size();
        const std::string parte(Rifilato(testo.substr(inizio, fine - inizio)));
        if (!parte.empty()) {
            if (parte.size() > 2 || !std::all_of(parte.begin(), parte.end(),
                                                       [](unsigned char c) { return std::isxdigit(c) != 0; }))
                throw ErroreFileRegistro("dato esadecimale non valido");
            byte.push_back(static_cast<uint8_t>(std::stoul(parte, nullptr, 16)));
        }
        inizio = fine + 1;
    }
    return byte;
}

// An expandable string (hex(2)) is a text stored as bytes: UTF-16 in version 5
// exports, single-byte in REGEDIT4 ones; it ends at its first NUL.
std::string TestoEspandibile(const std::vector<uint8_t> &byte, bool versione5)
{
    if (versione5) {
        std::u16string unita;
        // Bytes pair up low byte first; an odd last byte is ignored and the first zero unit ends
        // the text.
        for (size_t i = 0; i + 1 < byte.size(); i += 2) {
            const auto c = static_cast<char16_t>(byte[i] | (byte[i + 1] << 8));
            if (c == 0) break;
            unita += c;
        }
        return testo::Utf8DaUtf16(unita);
    }
    std::string singoli;
    for (const uint8_t b : byte) {
        if (b == 0) break;
        singoli += static_cast<char>(b);
    }
    return testo::Utf8DaWindows1252(singoli);
}

}  // namespace

// A missing file reads as a registry with no keys; any other read failure, including a file over
// kDimensioneMassima, becomes ErroreFileRegistro.
FileRegistro FileRegistro::Carica(const std::string &percorso)
{
    std::vector<std::uint8_t> grezzo;
    try {
        grezzo = file::LeggeFileRegolare(percorso, kDimensioneMassima);
    } catch (const file::ErroreFile &e) {
        if (e.guasto() == file::Guasto::Mancante) return FileRegistro();
        throw ErroreFileRegistro(e.what());
    }
    // The view lives only as long as grezzo; Analizza copies it before returning.
    return Analizza(std::string_view(reinterpret_cast<const char *>(grezzo.data()), grezzo.size()));
}

FileRegistro FileRegistro::Analizza(std::string_view contenuto)
{
    const std::string testo = ContenutoUtf8(contenuto);
    // The lines are views into testo, which must outlive the loop below.
    const std::vector<std::string_view> righe = RigheTesto(testo);

    FileRegistro registro;
    size_t i = 0;
    while (i < righe.size() && Rifilato(righe[i]).empty()) ++i;
    if (i == righe.size()) throw ErroreFileRegistro("intestazione mancante");
    const std::string_view intestazione = Rifilato(righe[i++]);
    if (intestazione != kIntestazione4 && intestazione != kIntestazione5)
        throw ErroreFileRegistro("intestazione non riconosciuta");
    const bool versione5 = intestazione == kIntestazione5;

    // Points into chiavi_, whose nodes stay put as later sections insert more keys; null before
    // the first section and inside a deleted one.
    std::map<std::string, ValoreRegistro> *valori = nullptr;
    bool inChiaveCancellata = false;
    for (; i < righe.size(); ++i) {
        const std::string_view riga = Rifilato(righe[i]);
        if (riga.empty() || riga.front() == ';') continue;
        // A repeated section reopens the same map, so its values merge. Values under "[-key]" are
        // parsed and then discarded.
        if (riga.front() == '[') {
            if (riga.back() != ']') throw ErroreFileRegistro("sezione non chiusa");
            const std::string_view chiave = riga.substr(1, riga.size() - 2);
            inChiaveCancellata = !chiave.empty() && chiave.front() == '-';
            valori = inChiaveCancellata ? nullptr : &registro.chiavi_[ChiaveNormalizzata(chiave)];
            continue;
        }
        if (riga.front() != '"' && riga.front() != '@') throw ErroreFileRegistro("riga non valida");
        // A value line before any section throws.
        if (!valori && !inChiaveCancellata) throw ErroreFileRegistro("valore fuori da ogni chiave");

        size_t pos = 0;
        std::string nome;
        // "@" is the default value, kept under the empty name.
        if (riga.front() == '@') pos = 1;
        else nome = TestoTraVirgolette(riga, pos);
        const std::string_view resto = Rifilato(riga.substr(pos));
        if (resto.empty() || resto.front() != '=') throw ErroreFileRegistro("manca '=' dopo il nome");
        std::string dato(Rifilato(resto.substr(1)));

        // Binary data runs on while a line ends in a backslash.
        if (dato.rfind("hex", 0) == 0) {
            // Only hex data continues: the final backslash is removed and the next trimmed line
            // appended.
            while (!dato.empty() && dato.back() == '\\' && i + 1 < righe.size()) {
                dato.pop_back();
                dato += Rifilato(righe[++i]);
            }
        }
        // This comes after the continuation step, so a deleted key's multi-line data is consumed
        // rather than read as new lines.
        if (inChiaveCancellata) continue;

        const std::string nomeChiave = Minuscolo(nome);
        // "-" removes a value set earlier in the same key.
        if (dato == "-") {
            valori->erase(nomeChiave);
        } else if (!dato.empty() && dato.front() == '"') {
            size_t p = 0;
            ValoreRegistro valore{true, TestoTraVirgolette(dato, p)};
            // Anything after the closing quote besides blanks throws.
            if (!Rifilato(std::string_view(dato).substr(p)).empty()) throw ErroreFileRegistro("testo dopo il valore");
            (*valori)[nomeChiave] = std::move(valore);
        } else if (dato.rfind("hex(2):", 0) == 0) {
            (*valori)[nomeChiave] = ValoreRegistro{true, TestoEspandibile(ByteEsadecimali(dato.substr(7)), versione5)};
        } else if (dato.rfind("dword:", 0) == 0 || dato.rfind("hex", 0) == 0) {
            (*valori)[nomeChiave] = ValoreRegistro{false, std::move(dato)};
        } else {
            // dword and other hex forms above are kept as raw text with false as first field; any
            // other form throws.
            throw ErroreFileRegistro("tipo di dato non riconosciuto");
        }
    }
    return registro;
}

// A key exists when a section names it or any section lies beneath it. Because the map is sorted,
// lower_bound on key + "\" reaches the first candidate subkey. Example: with only "[a\b\c]", "A\B"
// exists. An empty key never exists.
bool FileRegistro::EsisteChiave(std::string_view chiave) const
{
    const std::string cercata = ChiaveNormalizzata(chiave);
    if (cercata.empty()) return false;
    if (chiavi_.count(cercata)) return true;
    const std::string prefissoSottochiavi = cercata + '\\';
    const auto it = chiavi_.lower_bound(prefissoSottochiavi);
    return it != chiavi_.end() && it->first.rfind(prefissoSottochiavi, 0) == 0;
}

// Both the key and the value name match ignoring ASCII case; either missing gives nullopt.
std::optional<ValoreRegistro> FileRegistro::Valore(std::string_view chiave, std::string_view nome) const
{
    const auto k = chiavi_.find(ChiaveNormalizzata(chiave));
    if (k == chiavi_.end()) return std::nullopt;
    const auto v = k->second.find(Minuscolo(nome));
    if (v == k->second.end()) return std::nullopt;
    return v->second;
}

}  // namespace zentavo::bridge
