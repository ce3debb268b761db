// The table of the import module (zentavo/cli/moduli_comando.hpp).
#include "zentavo/cli/moduli_comando.hpp"

extern "C" __attribute__((visibility("default"))) const zentavo::cli::ModuloImportazione *ZentavoModuloImportazione()
{
    static const zentavo::cli::ModuloImportazione modulo{&zentavo::cli::ComandoImporta};
    return &modulo;
}
