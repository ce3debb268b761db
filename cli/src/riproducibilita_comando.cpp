/*
 * Adds reproducibility data (file hashes, grid and list editions, version, build, datum and
 * today's date) to an output. It can splice it into existing JSON text as a "riproducibilita"
 * object, or turn it into "# name: value" comment lines.
 */
#include "zentavo/cli/riproducibilita_comando.hpp"

#include <nlohmann/json.hpp>

#include "zentavo/rapporto/riproducibilita.hpp"

namespace zentavo::cli {

std::string JsonConRiproducibilita(const std::string &json, const std::filesystem::path &cartella)
{
    const rapporto::Riproducibilita r = rapporto::LeggeRiproducibilita(cartella, rapporto::DataOdierna());
    nlohmann::ordered_json gruppo;
    for (const rapporto::ImprontaFile &f : r.file)
        gruppo["sha256"][f.nome] = f.sha256.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(f.sha256);
    gruppo["griglia"] = r.edizioneGriglia;
    gruppo["elenchi_comuni"] = r.edizioneElenchi;
    gruppo["versione"] = r.versione;
    gruppo["build"] = r.build;
    gruppo["datum"] = r.datum;
    gruppo["data"] = r.data;
    // Added as text, so the result's own fields keep their formatting.
    const std::size_t fine = json.find_last_of('}');
    // The text is cut at its last closing brace, and text with no brace is returned unchanged.
    // Trailing spaces and newlines are trimmed, the new object's inner lines are indented two more
    // spaces, and a comma is added unless the object was empty. Whatever followed the brace is
    // appended again.
    if (fine == std::string::npos) return json;
    std::string testa = json.substr(0, fine);
    while (!testa.empty() && (testa.back() == '\n' || testa.back() == ' ')) testa.pop_back();
    std::string campo = gruppo.dump(2);
    for (std::size_t i = campo.find('\n'); i != std::string::npos; i = campo.find('\n', i + 1)) campo.insert(i + 1, "  ");
    const bool vuoto = !testa.empty() && testa.back() == '{';
    return testa + (vuoto ? "" : ",") + "\n  \"riproducibilita\": " + campo + "\n}" + json.substr(fine + 1);
}

std::vector<std::string> RigheCommentoRiproducibilita(const std::filesystem::path &cartella)
{
    std::vector<std::string> righe;
    const rapporto::Riproducibilita r = rapporto::LeggeRiproducibilita(cartella, rapporto::DataOdierna());
    for (const auto &[nome, valore] : rapporto::VociRiproducibilita(r)) righe.push_back("# " + nome + ": " + valore);
    return righe;
}

}  // namespace zentavo::cli
