/*
 * Starts a program with posix_spawn and no shell, turning the parameter text into an argument
 * vector whose first element is the program path, then blocks in waitpid until the child ends.
 * PreparazioneAvvio owns the spawn settings for the length of one call. The result tells only
 * whether the program could be started, not how it ended.
 */
#include "zentavo/bridge/esegui.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "zentavo/bridge/messaggi.hpp"

extern char **environ;

namespace zentavo::bridge {

namespace {

// Quotes toggle grouping and are dropped; an unquoted space ends an argument, a run of spaces
// makes no empty argument, but a quote pair does. Example: a "b c" "" gives a, b c and an empty
// argument.
std::vector<std::string> ArgomentiDaParametri(const std::string &parametri)
{
    std::vector<std::string> argomenti;
    std::string corrente;
    bool inVirgolette = false;
    bool inArgomento = false;
    for (const char c : parametri) {
        if (c == '"') {
            inVirgolette = !inVirgolette;
            inArgomento = true;
        } else if (c == ' ' && !inVirgolette) {
            if (inArgomento) argomenti.push_back(std::move(corrente));
            corrente.clear();
            inArgomento = false;
        } else {
            corrente += c;
            inArgomento = true;
        }
    }
    if (inArgomento) argomenti.push_back(std::move(corrente));
    return argomenti;
}

// Keeps the spawn attributes and file actions alive for one start.
struct PreparazioneAvvio {
    PreparazioneAvvio()
    {
        posix_spawnattr_init(&attributi);
        posix_spawn_file_actions_init(&azioni);
        // A session of its own, as a program started with its own console.
        posix_spawnattr_setflags(&attributi, POSIX_SPAWN_SETSID);
        // Nothing of ours leaks in beyond the three standard streams.
        posix_spawn_file_actions_addclosefrom_np(&azioni, 3);
    }
    ~PreparazioneAvvio()
    {
        posix_spawn_file_actions_destroy(&azioni);
        posix_spawnattr_destroy(&attributi);
    }
    // Copying is deleted so the spawn objects are destroyed exactly once.
    PreparazioneAvvio(const PreparazioneAvvio &) = delete;
    PreparazioneAvvio &operator=(const PreparazioneAvvio &) = delete;

    posix_spawnattr_t attributi{};
    posix_spawn_file_actions_t azioni{};
};

}  // namespace

bool EseguiEAttendi(const std::string &programma, const std::string &parametri, int /*modoVisualizzazione*/)
{
    std::vector<std::string> argomenti = ArgomentiDaParametri(parametri);
    // The path goes in before argv takes data() pointers, because inserting moves the strings and
    // would leave earlier pointers dangling.
    argomenti.insert(argomenti.begin(), programma);
    std::vector<char *> argv;
    for (std::string &a : argomenti) argv.push_back(a.data());
    argv.push_back(nullptr);

    PreparazioneAvvio preparazione;
    pid_t pid = 0;
    if (programma.empty() ||
        posix_spawn(&pid, programma.c_str(), &preparazione.azioni, &preparazione.attributi, argv.data(), environ) != 0) {
        MostraMessaggio("CreateProcess non eseguita correttamente");
        return false;
    }
    int stato = 0;
    // A wait interrupted by a signal is retried; any other failure ends the wait.
    while (waitpid(pid, &stato, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace zentavo::bridge
