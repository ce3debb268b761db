// CSV text built in a buffer: fields, separators and numbers written straight
// into it, without a stream or a temporary string per value, for outputs of
// millions of rows.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "zentavo/cli/csv.hpp"

namespace zentavo::cli {

class ScrittoreCsv {
public:
    // Separator and decimal mark of what follows (',' and '.' until told).
    void ImpostaDialetto(DialettoCsv dialetto)
    {
        dialetto_ = dialetto;
        ricordati_ = 0;  // their text has the old decimal mark
    }

    // The text as it is (already CSV).
    void Testo(std::string_view testo);
    // A text field, quoted only when it must be (as CampoCsv, for the
    // separator), with a leading apostrophe when a spreadsheet would take it
    // for a formula (PareFormula).
    void Campo(std::string_view testo);
    // The shortest text that reads back as the same float (as TestoFloat),
    // with the dialect's decimal mark.
    void Numero(float valore);
    void Numero(int32_t valore);
    // Numero for a value that recurs from row to row (a return period):
    // the text of the last few such values is kept and copied.
    void NumeroRicorrente(float valore);
    void Separatore() { *Spazio(1) = dialetto_.separatore; ++usati_; }
    void FineRiga() { *Spazio(1) = '\n'; ++usati_; }

    // Position of the next character, and a copy of the text already written
    // between two positions: a value repeated from row to row is converted
    // once.
    std::size_t Posizione() const { return usati_; }
    void Ripete(std::size_t da, std::size_t a);

    std::string_view Scritto() const { return {dati_.data(), usati_}; }
    // Takes back what was written after position `posizione`.
    void Riporta(std::size_t posizione) { usati_ = std::min(usati_, posizione); }
    void Svuota() { usati_ = 0; }

private:
    // Room for n more characters; the caller advances usati_.
    char *Spazio(std::size_t n);

    // Text of a value NumeroRicorrente wrote, by the value's bits.
    struct Ricordato {
        uint32_t bit;
        uint8_t lunghezza;
        char testo[27];
    };
    static constexpr int kRicordatiMassimi = 8;

    DialettoCsv dialetto_;
    Ricordato ricordato_[kRicordatiMassimi];
    int ricordati_ = 0;  // ricordato_[0, ricordati_) hold values
    int prossimoDaSostituire_ = 0;
    std::vector<char> dati_;
    std::size_t usati_ = 0;
};

}  // namespace zentavo::cli
