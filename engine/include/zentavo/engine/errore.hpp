// The engine's error type. Loaders throw it; the C fronts (the library's
// exports, the dialog module) turn it into a code and an Italian message.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zentavo::engine {

class ErroreZentavo : public std::runtime_error {
public:
    ErroreZentavo(int32_t codice, const std::string &messaggio)
        : std::runtime_error(messaggio), codice_(codice) {}
    int32_t codice() const noexcept { return codice_; }

private:
    int32_t codice_;
};

struct EsitoErrore {
    int32_t codice;
    std::string messaggio;
};

// The code and message that the exception being handled stands for at a C
// boundary: an ErroreZentavo keeps its own, anything else is an internal
// error. Call it only inside a catch block.
EsitoErrore EsitoEccezioneCorrente() noexcept;

}  // namespace zentavo::engine
