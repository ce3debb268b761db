// A fixed table of paths that a signal handler can walk: the handler may run
// at any instruction of any thread, so it touches only lock-free atomics and
// plain characters, and calls only unlink, sigaction and raise, all
// async-signal-safe. Writers claim a free place with a compare-and-swap, fill
// it, then mark it ready; the handler removes only ready places.
#include "zentavo/file/pulizia_segnali.hpp"

#include "pulizia_segnali_interna.hpp"

#include <atomic>
#include <cstring>
#include <iterator>

#ifndef _WIN32
#include <csignal>
#include <unistd.h>
#endif

namespace zentavo::file {
namespace {

using Unita = std::filesystem::path::value_type;

enum Stato : int { kLibero, kInScrittura, kPronto };

struct Posto {
    std::atomic<int> stato{kLibero};
    Unita percorso[4096];
};
static_assert(std::atomic<int>::is_always_lock_free);

// More temporaries than any program here keeps open at once.
Posto gPosti[64];

#ifndef _WIN32
extern "C" void RimuoveERilancia(int segnale)
{
    for (Posto &posto : gPosti)
        if (posto.stato.load(std::memory_order_acquire) == kPronto) ::unlink(posto.percorso);
    // The handler was installed with SA_RESETHAND: the signal, raised again,
    // now ends the process once this handler returns.
    ::raise(segnale);
}
#endif

}  // namespace

int RegistraTemporaneo(const std::filesystem::path &percorso)
{
    const auto &testo = percorso.native();
    if (testo.size() >= std::size(gPosti[0].percorso)) return -1;
    for (int i = 0; i < static_cast<int>(std::size(gPosti)); ++i) {
        Posto &posto = gPosti[i];
        int libero = kLibero;
        if (!posto.stato.compare_exchange_strong(libero, kInScrittura, std::memory_order_acquire)) continue;
        std::memcpy(posto.percorso, testo.c_str(), (testo.size() + 1) * sizeof(Unita));
        posto.stato.store(kPronto, std::memory_order_release);
        return i;
    }
    return -1;
}

void DimenticaTemporaneo(int posto)
{
    if (posto >= 0) gPosti[posto].stato.store(kLibero, std::memory_order_release);
}

void RimuoveTemporaneiAlSegnale()
{
#ifndef _WIN32
    for (const int segnale : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction prima{};
        if (::sigaction(segnale, nullptr, &prima) != 0 || prima.sa_handler == SIG_IGN) continue;
        struct sigaction azione{};
        azione.sa_handler = RimuoveERilancia;
        sigemptyset(&azione.sa_mask);
        azione.sa_flags = SA_RESETHAND;
        ::sigaction(segnale, &azione, nullptr);
    }
#endif
}

}  // namespace zentavo::file
