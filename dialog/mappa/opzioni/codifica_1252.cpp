#include "opzioni/codifica_1252.hpp"

#include <array>

namespace zentavo::mappa {

namespace {

// Bytes 0x80..0x9F of Windows-1252 (the rest matches Latin-1); 0 where the
// code page leaves the byte undefined.
constexpr std::array<char16_t, 32> kDa80a9F = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

QString Da1252(const std::string &byte) {
    QString testo;
    testo.reserve(static_cast<qsizetype>(byte.size()));
    for (unsigned char c : byte) {
        char16_t u = c;
        if (c >= 0x80 && c <= 0x9F) u = kDa80a9F[c - 0x80] ? kDa80a9F[c - 0x80] : c;
        testo.append(QChar(u));
    }
    return testo;
}

std::string A1252(const QString &testo) {
    std::string byte;
    byte.reserve(static_cast<size_t>(testo.size()));
    for (QChar q : testo) {
        const char16_t u = q.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte.push_back(static_cast<char>(u));
            continue;
        }
        char trovato = '?';
        for (size_t i = 0; i < kDa80a9F.size(); ++i)
            if (kDa80a9F[i] == u) trovato = static_cast<char>(0x80 + i);
        byte.push_back(trovato);
    }
    return byte;
}

}  // namespace zentavo::mappa
