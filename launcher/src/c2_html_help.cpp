/*
 * Implements the manager's dispatch and the viewer's display calls. GestoreHelp keeps viewers in a
 * map keyed by the number it hands out, and each Mostra method walks them in ascending number,
 * showing through the first whose Understands check accepts. The viewer asks its callback for the
 * help file at every request, so a later change of the file is seen at once; InternalShutDown
 * takes it back out of the map.
 */
#include "c2_html_help.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "html_help_api.hpp"

namespace zentavo::launcher {

namespace {

// A NUL-terminated copy of `testo` in a buffer of N code units, or nothing
// when the text and its terminator do not fit.
template <size_t N>
std::optional<std::array<char16_t, N>> Buffer(const std::u16string &testo)
{
    // The terminator needs a unit too: with N = 260 a text of 259 units fits and one of 260 is
    // refused.
    if (testo.size() >= N) return std::nullopt;
    // Value-initialised, so every unit after the copied text is already zero and serves as the
    // terminator.
    std::array<char16_t, N> buffer{};
    std::copy(testo.begin(), testo.end(), buffer.begin());
    return buffer;
}

}  // namespace

int32_t GestoreHelp::RegistraVisualizzatore(TC2HelpViewer &visualizzatore)
{
    // Numbers start at 1 and only grow, so a released number is not handed out again by this
    // manager.
    const int32_t id = prossimoId_++;
    visualizzatori_[id] = &visualizzatore;
    visualizzatore.NotifyID(id);
    visualizzatore.FHelpManager = this;
    return id;
}

void GestoreHelp::RilasciaVisualizzatore(int32_t id) { visualizzatori_.erase(id); }

template <class Capisce, class Mostra>
bool GestoreHelp::PrimoCheCapisce(Capisce capisce, Mostra mostra)
{
    // std::map iterates in ascending key order, so the earliest registered viewer still present is
    // asked first.
    for (auto &[id, visualizzatore] : visualizzatori_) {
        if (capisce(*visualizzatore)) {
            mostra(*visualizzatore);
            return true;
        }
    }
    return false;
}

bool GestoreHelp::MostraContesto(int32_t contesto, const std::u16string &file)
{
    return PrimoCheCapisce([&](TC2HelpViewer &v) { return v.UnderstandsContext(contesto, file); },
                           [&](TC2HelpViewer &v) { v.DisplayHelpByContext(contesto, file); });
}

bool GestoreHelp::MostraArgomento(const std::u16string &argomento)
{
    return PrimoCheCapisce([&](TC2HelpViewer &v) { return v.UnderstandsTopic(argomento); },
                           [&](TC2HelpViewer &v) { v.DisplayTopic(argomento); });
}

bool GestoreHelp::MostraParolaChiave(const std::u16string &parolaChiave)
{
    // UnderstandsKeyword returns a count; any positive count is taken as understood.
    return PrimoCheCapisce([&](TC2HelpViewer &v) { return v.UnderstandsKeyword(parolaChiave) > 0; },
                           [&](TC2HelpViewer &v) { v.ShowHelp(parolaChiave); });
}

TC2HelpViewer::TC2HelpViewer(std::function<std::u16string()> fileHelp) : fileHelp_(std::move(fileHelp)) {}

void TC2HelpViewer::ShowHelp(const std::u16string &parolaChiave)
{
    const auto file = Buffer<kBufferFile>(fileHelp_());
    const auto parola = Buffer<kBufferParolaChiave>(parolaChiave);
    if (!file || !parola) return;
    // The keyword's address travels as the integer data argument; both buffers live only until
    // this function returns, so the bound display must read them during the call.
    HtmlHelpW(0, file->data(), HH_DISPLAY_INDEX, reinterpret_cast<uintptr_t>(parola->data()));
}

void TC2HelpViewer::DisplayTopic(const std::u16string &argomento)
{
    // The 260-unit limit applies to the composed text: folder "/g" and topic "mappa" give
    // "/g::/mappa.htm", and a long folder plus topic is refused as a whole.
    const auto file = Buffer<kBufferFile>(fileHelp_() + u"::/" + argomento + u".htm");
    if (!file) return;
    HtmlHelpW(0, file->data(), HH_DISPLAY_TOPIC, 0);
}

void TC2HelpViewer::DisplayHelpByContext(int32_t contesto, const std::u16string &)
{
    const auto file = Buffer<kBufferFile>(fileHelp_());
    if (!file) return;
    // Widening through uint32_t zero-extends a negative context: -1 becomes 0xFFFFFFFF rather than
    // an all-ones pointer-sized value.
    HtmlHelpW(0, file->data(), HH_HELP_CONTEXT, static_cast<uintptr_t>(static_cast<uint32_t>(contesto)));
}

std::u16string TC2HelpViewer::GetDefaultHelpFile()
{
    FHelpFile = fileHelp_();
    return FHelpFile;
}

void TC2HelpViewer::InternalShutDown()
{
    // After the release FHelpManager is null, so a second call does nothing; ShutDown clears the
    // pointer without releasing, leaving the map entry in place.
    SoftShutDown();
    if (FHelpManager) {
        FHelpManager->RilasciaVisualizzatore(FViewerID);
        FHelpManager = nullptr;
    }
}

}  // namespace zentavo::launcher
