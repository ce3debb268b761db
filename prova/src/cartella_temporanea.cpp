/*
 * Creates a uniquely named folder under the system temporary folder by trying random names until
 * create_directory makes a new one. The object owns that folder and removes it, with its contents,
 * on destruction.
 */
#include "zentavo/prova/cartella_temporanea.hpp"

#include <random>
#include <stdexcept>
#include <system_error>

namespace zentavo::prova {

// create_directory reports whether it made the folder, which is what
// mkdtemp's exclusive creation gives, on every system.
CartellaTemporanea::CartellaTemporanea(const std::string &nomeBase)
{
    static constexpr char kSimboli[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device casuale;
    // sizeof counts the terminating null, so the 36 symbols give indices 0 to 35.
    std::uniform_int_distribution<int> scelta(0, sizeof kSimboli - 2);
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        std::string nome = "zentavo-" + nomeBase + "-";
        for (int i = 0; i < 8; ++i) nome += kSimboli[scelta(casuale)];
        if (std::filesystem::create_directory(base / nome)) {
            percorso_ = base / nome;
            return;
        }
    }
    // Reached only when 100 random names already existed; other failures throw from
    // create_directory itself.
    throw std::runtime_error("cannot create a temporary folder under " + base.string());
}

CartellaTemporanea::~CartellaTemporanea()
{
    std::error_code ignorato;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(percorso_, ignorato);
}

}  // namespace zentavo::prova
