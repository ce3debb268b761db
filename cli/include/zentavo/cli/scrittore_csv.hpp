// CSV text built in a buffer: fields, separators and numbers written straight
// into it, without a stream or a temporary string per value, for outputs of
// millions of rows.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zentavo::cli {

class ScrittoreCsv {
public:
    // The text as it is (already CSV).
    void Testo(std::string_view testo);
    // A field, quoted only when it must be (as CampoCsv).
    void Campo(std::string_view testo);
    // The shortest text that reads back as the same float (as TestoFloat).
    void Numero(float valore);
    void Numero(int32_t valore);
    void Separatore() { *Spazio(1) = ','; ++usati_; }
    void FineRiga() { *Spazio(1) = '\n'; ++usati_; }

    // Position of the next character, and a copy of the text already written
    // between two positions: a value repeated from row to row is converted
    // once.
    std::size_t Posizione() const { return usati_; }
    void Ripete(std::size_t da, std::size_t a);

    std::string_view Scritto() const { return {dati_.data(), usati_}; }
    void Svuota() { usati_ = 0; }

private:
    // Room for n more characters; the caller advances usati_.
    char *Spazio(std::size_t n);

    std::vector<char> dati_;
    std::size_t usati_ = 0;
};

}  // namespace zentavo::cli
