// The table of the spreadsheets module (zentavo/cli/moduli_comando.hpp).
#include "zentavo/cli/fogli.hpp"
#include "zentavo/cli/moduli_comando.hpp"

extern "C" __attribute__((visibility("default"))) const zentavo::cli::ModuloFogli *ZentavoModuloFogli()
{
    using namespace zentavo::cli;
    static const ModuloFogli modulo{&FoglioInCsv, &CsvInFoglio};
    return &modulo;
}
