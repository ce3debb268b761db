// Lowers the largest file this process may write, for one scope: a write
// past it fails with EFBIG, the way a full disk does, instead of raising
// SIGXFSZ (ignored for the scope). Unlike a read-only folder it also stops
// the superuser, so the tests of a failed save run where CI runs as root.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace zentavo::prova {

class LimiteDimensioneFile {
public:
    explicit LimiteDimensioneFile(rlim_t byte) : segnale_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &prima_);
        rlimit limite = prima_;
        limite.rlim_cur = byte;
        attivo_ = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteDimensioneFile()
    {
        ::setrlimit(RLIMIT_FSIZE, &prima_);
        std::signal(SIGXFSZ, segnale_);
    }
    LimiteDimensioneFile(const LimiteDimensioneFile &) = delete;
    LimiteDimensioneFile &operator=(const LimiteDimensioneFile &) = delete;

    bool Attivo() const { return attivo_; }

private:
    rlimit prima_{};
    void (*segnale_)(int);
    bool attivo_ = false;
};

}  // namespace zentavo::prova
