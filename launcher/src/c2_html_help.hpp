// The launcher's help viewer and the help manager it registers with.
//
// The viewer answers the help manager's questions and turns every display
// request into one call of HtmlHelpW on the application's help file. Texts
// are copied into fixed buffers before the call (260 code units for the file
// or composed topic, 34 for a keyword, terminator included); a text that does
// not fit is refused and nothing is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zentavo::launcher {

class TC2HelpViewer;

// Keeps the registered viewers and hands each help request to the first that
// understands it.
class GestoreHelp {
public:
    // Registers the viewer: it receives its number (NotifyID) and this manager.
    int32_t RegistraVisualizzatore(TC2HelpViewer &visualizzatore);
    void RilasciaVisualizzatore(int32_t id);

    bool MostraContesto(int32_t contesto, const std::u16string &file);
    bool MostraArgomento(const std::u16string &argomento);
    bool MostraParolaChiave(const std::u16string &parolaChiave);

    size_t NumeroVisualizzatori() const { return visualizzatori_.size(); }

private:
    template <class Capisce, class Mostra>
    bool PrimoCheCapisce(Capisce capisce, Mostra mostra);

    std::map<int32_t, TC2HelpViewer *> visualizzatori_;
    int32_t prossimoId_ = 1;
};

class TC2HelpViewer {
public:
    inline static constexpr size_t kBufferFile = 260;
    inline static constexpr size_t kBufferParolaChiave = 34;

    // `fileHelp` gives the application's help file at the time of a request.
    explicit TC2HelpViewer(std::function<std::u16string()> fileHelp);

    // As a custom help viewer.
    std::u16string GetViewerName() const { return u"HtmlHelp"; }
    int32_t UnderstandsKeyword(const std::u16string &) const { return 1; }
    std::vector<std::u16string> GetHelpStrings(const std::u16string &) const { return {}; }
    bool CanShowTableOfContents() const { return false; }
    void ShowTableOfContents() {}
    void ShowHelp(const std::u16string &parolaChiave);
    void NotifyID(int32_t id) { FViewerID = id; }
    void SoftShutDown() {}
    void ShutDown() { FHelpManager = nullptr; }

    // As an extended help viewer.
    bool UnderstandsTopic(const std::u16string &) const { return true; }
    void DisplayTopic(const std::u16string &argomento);
    bool UnderstandsContext(int32_t, const std::u16string &) const { return true; }
    // The file argument is not used: the application's help file is shown.
    void DisplayHelpByContext(int32_t contesto, const std::u16string &file);

    // As the tester of the platform's older help viewer: it declines all.
    bool CanShowALink(const std::u16string &, const std::u16string &) const { return false; }
    bool CanShowTopic(const std::u16string &, const std::u16string &) const { return false; }
    bool CanShowContext(int32_t, const std::u16string &) const { return false; }
    std::vector<std::u16string> GetHelpStringsALink(const std::u16string &, const std::u16string &) const
    {
        return {};
    }
    std::u16string GetHelpPath() const { return std::u16string(); }
    std::u16string GetDefaultHelpFile();

    // Leaves the help manager, if still registered with it.
    void InternalShutDown();

    int32_t FViewerID = 0;
    std::u16string FHelpFile;
    GestoreHelp *FHelpManager = nullptr;

private:
    std::function<std::u16string()> fileHelp_;
};

}  // namespace zentavo::launcher
