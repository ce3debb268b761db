#include "controllo/bordi_condivisi.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zentavo::mappa {

namespace {

// An edge with its ends in a fixed order, so that both directions are equal.
struct Lato {
    QPointF a, b;
    bool operator==(const Lato &altro) const { return a == altro.a && b == altro.b; }
};

Lato Canonico(QPointF p, QPointF q) {
    return p.x() < q.x() || (p.x() == q.x() && p.y() < q.y()) ? Lato{p, q} : Lato{q, p};
}

// Equal coordinates have equal bits (the layers hold no -0 and no NaN that
// could say otherwise), so equal edges hash alike; different edges that
// collide are told apart by comparing them.
std::uint64_t Impronta(const Lato &lato) {
    std::uint64_t h = 0;
    for (double d : {lato.a.x(), lato.a.y(), lato.b.x(), lato.b.y()}) {
        std::uint64_t bit;
        std::memcpy(&bit, &d, sizeof bit);
        h = (h ^ bit) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return h;
}

}  // namespace

BordiCondivisi::BordiCondivisi(const Shapefile &sf) {
    std::vector<const std::vector<QPointF> *> parti;
    size_t lati = 0;
    for (int k = 0; k < sf.NumShapes(); ++k) {
        primaParte_.push_back(parti.size());
        for (const auto &parte : sf.Shape(k).Parti()) {
            inizioParte_.push_back(lati);
            parti.push_back(&parte);
            lati += parte.empty() ? 0 : parte.size() - 1;
        }
    }
    inizioParte_.push_back(lati);

    auto latoDi = [&](size_t g) {
        const size_t p = static_cast<size_t>(std::upper_bound(inizioParte_.begin(), inizioParte_.end(), g) -
                                             inizioParte_.begin()) - 1;
        const size_t i = g - inizioParte_[p];
        return Canonico((*parti[p])[i], (*parti[p])[i + 1]);
    };
    struct Voce {
        std::uint64_t impronta;
        size_t lato;
        bool operator<(const Voce &altra) const {
            return impronta != altra.impronta ? impronta < altra.impronta : lato < altra.lato;
        }
    };
    std::vector<Voce> voci;
    voci.reserve(lati);
    for (const auto *parte : parti)
        for (size_t i = 0; i + 1 < parte->size(); ++i)
            voci.push_back({Impronta(Canonico((*parte)[i], (*parte)[i + 1])), voci.size()});
    std::sort(voci.begin(), voci.end());

    // Within a run of equal hashes the lowest edge index, an earlier shape,
    // keeps the edge.
    disegna_.assign(lati, 1);
    for (size_t inizio = 0, fine = 0; inizio < voci.size(); inizio = fine) {
        while (fine < voci.size() && voci[fine].impronta == voci[inizio].impronta) ++fine;
        for (size_t j = inizio + 1; j < fine; ++j)
            for (size_t i = inizio; i < j; ++i)
                if (latoDi(voci[i].lato) == latoDi(voci[j].lato)) {
                    disegna_[voci[j].lato] = 0;
                    break;
                }
    }
}

bool BordiCondivisi::Disegna(int forma, int parte, size_t lato) const {
    if (forma < 0 || static_cast<size_t>(forma) >= primaParte_.size() || parte < 0) return true;
    const size_t p = primaParte_[forma] + static_cast<size_t>(parte);
    const size_t fineParti =
        static_cast<size_t>(forma) + 1 < primaParte_.size() ? primaParte_[forma + 1] : inizioParte_.size() - 1;
    if (p >= fineParti) return true;
    const size_t g = inizioParte_[p] + lato;
    return g >= inizioParte_[p + 1] || disegna_[g];
}

}  // namespace zentavo::mappa
