// The table of the documents module (zentavo/cli/moduli_comando.hpp).
#include "zentavo/cli/grafica_comando.hpp"
#include "zentavo/cli/moduli_comando.hpp"

// C linkage and default visibility keep this entry point's name unmangled and exported, so it can
// be looked up by name.
extern "C" __attribute__((visibility("default"))) const zentavo::cli::ModuloDocumenti *ZentavoModuloDocumenti()
{
    using namespace zentavo::cli;
    // A function-local static, so the table of three function pointers is built on the first call
    // and the returned pointer stays valid for the whole program.
    static const ModuloDocumenti modulo{&ScriveGraficoSpettriComando, &ComandoRelazione, &ComandoPuntiSismici};
    return &modulo;
}
