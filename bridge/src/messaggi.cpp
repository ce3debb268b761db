/*
 * Routes user messages to a replaceable destination kept in a function-local static;
 * ImpostaDestinazioneMessaggi returns the previous one so it can be restored. Without a
 * destination, or when the destination throws, the text goes to standard error followed by a
 * newline.
 */
#include "zentavo/bridge/messaggi.hpp"

#include <cstdio>
#include <utility>

namespace zentavo::bridge {

namespace {
DestinazioneMessaggi &Destinazione()
{
    static DestinazioneMessaggi destinazione;
    return destinazione;
}
}  // namespace

DestinazioneMessaggi ImpostaDestinazioneMessaggi(DestinazioneMessaggi destinazione)
{
    return std::exchange(Destinazione(), std::move(destinazione));
}

void MostraMessaggio(const std::string &testo) noexcept
{
    try {
        if (Destinazione()) {
            Destinazione()(testo);
            return;
        }
    } catch (...) {
    }
    std::fprintf(stderr, "%s\n", testo.c_str());
}

}  // namespace zentavo::bridge
