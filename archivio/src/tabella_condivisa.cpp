/*
 * Hands out arrays of TCoordComune, each preceded in the same calloc block by a
 * TIntestazioneCoorCom header holding a reference count and the record count. Callers receive a
 * pointer to the first record, and Intestazione steps back from it to the header. A mutex-guarded
 * set holds every pointer NuovaTabellaComuni returned, so other pointers are told apart before any
 * header is touched. Release decrements the count and, at zero or below, erases the pointer and
 * frees the block.
 */
#include "zentavo/archivio/tabella_condivisa.hpp"

#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_set>

namespace zentavo::archivio {
namespace {

// The exports are documented as single-threaded, but the registry is cheap
// to guard and a racing caller must not corrupt it.
std::mutex gMutex;
std::unordered_set<const TCoordComune *> &TabelleAllocate()
{
    // As a function-local static, the set is built on first use.
    static std::unordered_set<const TCoordComune *> tabelle;
    return tabelle;
}

TIntestazioneCoorCom *Intestazione(const TCoordComune *tabella)
{
    return reinterpret_cast<TIntestazioneCoorCom *>(
        const_cast<uint8_t *>(reinterpret_cast<const uint8_t *>(tabella)) - sizeof(TIntestazioneCoorCom));
}

}  // namespace

TCoordComune *NuovaTabellaComuni(std::size_t n)
{
    // An empty table is nullptr. Release accepts nullptr and RecordTabella turns it into an empty
    // span.
    if (n == 0) return nullptr;
    void *blocco = std::calloc(1, sizeof(TIntestazioneCoorCom) + n * sizeof(TCoordComune));
    if (!blocco) throw std::bad_alloc();
    auto *intestazione = static_cast<TIntestazioneCoorCom *>(blocco);
    intestazione->refCount = 1;
    intestazione->length = static_cast<int32_t>(n);
    auto *tabella = reinterpret_cast<TCoordComune *>(intestazione + 1);
    try {
        std::lock_guard blocca(gMutex);
        // If inserting into the set throws, the block is freed before rethrowing, so no block is
        // left unregistered.
        TabelleAllocate().insert(tabella);
    } catch (...) {
        std::free(blocco);
        throw;
    }
    return tabella;
}

bool TabellaDellaLibreria(const TCoordComune *tabella)
{
    std::lock_guard blocca(gMutex);
    return tabella && TabelleAllocate().count(tabella) != 0;
}

bool RilasciaTabellaComuni(TCoordComune *tabella)
{
    if (!tabella) return true;
    std::lock_guard blocca(gMutex);
    auto &tabelle = TabelleAllocate();
    if (tabelle.count(tabella) == 0) return false;
    TIntestazioneCoorCom *intestazione = Intestazione(tabella);
    if (--intestazione->refCount <= 0) {
        tabelle.erase(tabella);
        std::free(intestazione);
    }
    return true;
}

std::span<TCoordComune> RecordTabella(TCoordComune *tabella)
{
    if (!tabella) return {};
    const int32_t n = Intestazione(tabella)->length;
    return {tabella, static_cast<std::size_t>(n > 0 ? n : 0)};
}

}  // namespace zentavo::archivio
