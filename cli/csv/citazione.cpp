#include "zentavo/cli/citazione.hpp"

#include <cstdint>

#include "zentavo/testo/codifiche.hpp"

namespace zentavo::cli {
namespace {

// Length of the UTF-8 character whose lead byte is `primo` (1 for a byte that
// leads nothing: it is escaped on its own).
std::size_t LunghezzaCarattere(std::uint8_t primo)
{
    if ((primo & 0xE0) == 0xC0) return 2;
    if ((primo & 0xF0) == 0xE0) return 3;
    if ((primo & 0xF8) == 0xF0) return 4;
    return 1;
}

void Esadecimale(std::string &uscita, std::uint8_t byte)
{
    static constexpr char kCifre[] = "0123456789ABCDEF";
    uscita += "\\x";
    uscita += kCifre[byte >> 4];
    uscita += kCifre[byte & 0xF];
}

// The escaped text of `testo` until `uscita` exceeds `massimo`; returns how
// many bytes of `testo` it took.
std::size_t AggiungeSicuro(std::string &uscita, std::string_view testo, std::size_t massimo)
{
    std::size_t i = 0;
    while (i < testo.size() && uscita.size() < massimo) {
        const auto byte = static_cast<std::uint8_t>(testo[i]);
        if (byte < 0x20 || byte == 0x7F) {
            Esadecimale(uscita, byte);
            ++i;
        } else if (byte < 0x80) {
            uscita += testo[i++];
        } else {
            const std::string_view carattere = testo.substr(i, LunghezzaCarattere(byte));
            if (carattere.size() > 1 && testo::Utf8Valido(carattere)) {
                uscita += carattere;
                i += carattere.size();
            } else {
                Esadecimale(uscita, byte);
                ++i;
            }
        }
    }
    return i;
}

std::string Dimensione(std::size_t byte) { return " (" + std::to_string(byte) + " byte)"; }

}  // namespace

std::string TestoSicuro(std::string_view testo, std::size_t massimo)
{
    std::string uscita;
    if (AggiungeSicuro(uscita, testo, massimo) == testo.size()) return uscita;
    return uscita + "…" + Dimensione(testo.size());
}

std::string Citazione(std::string_view testo, std::size_t massimo)
{
    std::string uscita = "\"";
    if (AggiungeSicuro(uscita, testo, massimo + 1) == testo.size()) return uscita + "\"";
    return uscita + "…\"" + Dimensione(testo.size());
}

}  // namespace zentavo::cli
