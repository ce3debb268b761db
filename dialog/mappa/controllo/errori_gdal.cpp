/*
 * A guard pushes a handler carrying itself as user data and pops it on destruction, so nested
 * guards must end in reverse order.
 */
#include "controllo/errori_gdal.hpp"

namespace zentavo::mappa {

RaccoltaErroriGdal::RaccoltaErroriGdal() { CPLPushErrorHandlerEx(&RaccoltaErroriGdal::Gestore, this); }

RaccoltaErroriGdal::~RaccoltaErroriGdal() { CPLPopErrorHandler(); }

void CPL_STDCALL RaccoltaErroriGdal::Gestore(CPLErr classe, CPLErrorNum, const char *messaggio) {
    // Only CE_Failure and CE_Fatal count as damage.
    if (classe < CE_Failure) return;
    auto *raccolta = static_cast<RaccoltaErroriGdal *>(CPLGetErrorHandlerUserData());
    if (!raccolta) return;
    ++raccolta->errori_;
    if (raccolta->messaggi_.size() < kMessaggiTenuti) raccolta->messaggi_.emplace_back(messaggio ? messaggio : "");
}

}  // namespace zentavo::mappa
