// The engine's error type. Loaders throw it; the exports turn it into a code
// and an Italian message for the calling thread (see ultimo_errore.hpp).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zentavo {

class ErroreZentavo : public std::runtime_error {
public:
    ErroreZentavo(int32_t codice, const std::string &messaggio)
        : std::runtime_error(messaggio), codice_(codice) {}
    int32_t codice() const noexcept { return codice_; }

private:
    int32_t codice_;
};

}  // namespace zentavo
