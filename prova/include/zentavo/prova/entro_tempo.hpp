// A call that must return promptly: a regression that makes it block (a
// pipe opened and waited on) ends the test program with a message instead of
// hanging the whole test run.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace zentavo::prova {

inline void EntroTempo(const char *cosa, const std::function<void()> &chiamata,
                       std::chrono::seconds limite = std::chrono::seconds(10))
{
    auto promessa = std::make_shared<std::promise<void>>();
    std::future<void> fatto = promessa->get_future();
    std::thread([promessa, chiamata] {
        try {
            chiamata();
            promessa->set_value();
        } catch (...) {
            promessa->set_exception(std::current_exception());
        }
    }).detach();
    if (fatto.wait_for(limite) != std::future_status::ready) {
        std::fprintf(stderr, "BLOCCATO: %s non è tornato entro %lld s\n", cosa,
                     static_cast<long long>(limite.count()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    fatto.get();  // rethrows what the call threw
}

}  // namespace zentavo::prova
