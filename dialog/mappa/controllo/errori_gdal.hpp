// GDAL tells of damaged files only through its error handler, which by
// default writes to the standard error where nobody sees it. While one of
// these guards lives, the errors of this thread are collected instead, so
// that the reader can say which file is damaged and why.
#pragma once

#include <cpl_error.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zentavo::mappa {

class RaccoltaErroriGdal {
public:
    RaccoltaErroriGdal();
    ~RaccoltaErroriGdal();
    RaccoltaErroriGdal(const RaccoltaErroriGdal &) = delete;
    RaccoltaErroriGdal &operator=(const RaccoltaErroriGdal &) = delete;

    // Failures (and worse) seen so far; warnings are not damage.
    std::size_t Errori() const { return errori_; }
    // The first few messages, as GDAL wrote them: a file may give one error
    // per record, and a few say enough.
    const std::vector<std::string> &Messaggi() const { return messaggi_; }

    static constexpr std::size_t kMessaggiTenuti = 3;

private:
    static void CPL_STDCALL Gestore(CPLErr classe, CPLErrorNum numero, const char *messaggio);

    std::size_t errori_ = 0;
    std::vector<std::string> messaggi_;
};

}  // namespace zentavo::mappa
