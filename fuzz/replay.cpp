// Stands in for libFuzzer where it is not in use: runs the harness once on
// each file named on the command line, so any compiler can replay a corpus.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n);

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        std::ifstream f(argv[i], std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "Impossibile leggere %s\n", argv[i]);
            return 1;
        }
        const std::vector<uint8_t> dati((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(dati.data(), dati.size());
    }
    return 0;
}
