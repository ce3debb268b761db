// Fields of the packed records (TGIS_DatiOut, TCoordComune, the display
// options record) named by their byte position and read and written by value.
//
// Most fields of those records stand at addresses that are not multiples of
// their type's alignment (TGIS_DatiOut::alt at 751, TOpzVis::SizeCar_Reg at
// 63). Naming such a field directly (`rec.alt`) is safe: the compiler knows
// the record is packed and emits an unaligned access. A reference, a pointer
// or a pointer-to-member to it forgets that: it carries the type's usual
// alignment, and an access through it is undefined behaviour that x86-64
// happens to forgive and strict-alignment targets do not. A table of fields
// therefore holds CampoImpaccato values, and the accesses go through memcpy.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace zentavo::libreria {

// The field of type T at byte `posizione` of a Record.
template <typename Record, typename T>
struct CampoImpaccato {
    static_assert(std::is_trivially_copyable_v<T> && !std::is_array_v<T>);
    std::size_t posizione;
};

template <typename Record, typename T>
T LeggeCampo(const Record &record, CampoImpaccato<Record, T> campo)
{
    T valore;
    std::memcpy(&valore, reinterpret_cast<const unsigned char *>(&record) + campo.posizione, sizeof valore);
    return valore;
}

template <typename Record, typename T>
void ScriveCampo(Record &record, CampoImpaccato<Record, T> campo, const std::type_identity_t<T> &valore)
{
    std::memcpy(reinterpret_cast<unsigned char *>(&record) + campo.posizione, &valore, sizeof valore);
}

}  // namespace zentavo::libreria

// The CampoImpaccato of Record's field `nome`, its type taken from the
// declaration so that a table cannot name the wrong one.
#define ZENTAVO_CAMPO(Record, nome) \
    (::zentavo::libreria::CampoImpaccato<Record, decltype(Record::nome)>{offsetof(Record, nome)})
