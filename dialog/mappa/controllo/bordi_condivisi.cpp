#include "controllo/bordi_condivisi.hpp"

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
// collide are told apart by comparing them. Each coordinate goes through a
// full avalanche mix: the coordinates of a layer share most of their high
// bits, and a weaker mix left long runs of equal hashes.
std::uint64_t Mescola(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

std::uint64_t Impronta(const Lato &lato) {
    std::uint64_t h = 0;
    for (double d : {lato.a.x(), lato.a.y(), lato.b.x(), lato.b.y()}) {
        std::uint64_t bit;
        std::memcpy(&bit, &d, sizeof bit);
        h = Mescola(h ^ bit);
    }
    return h;
}

// Where an edge is: its part and its first vertex in that part (32 bits
// each: a layer with more parts or vertices would not fit in memory).
struct PosizioneLato {
    std::uint32_t parte = 0, vertice = 0;
};

}  // namespace

// One pass in file order over an open-addressing table of the edges met so
// far (at most half full): an edge already in it belongs to an earlier
// shape, which keeps it. Sorting every edge by hash cost more than the rest
// of a first render.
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
    disegna_.assign(lati, 1);

    auto latoDi = [&](PosizioneLato pos) {
        const std::vector<QPointF> &v = *parti[pos.parte];
        return Canonico(v[pos.vertice], v[pos.vertice + 1]);
    };
    size_t capienza = 16;
    while (capienza < 2 * lati) capienza *= 2;
    const size_t maschera = capienza - 1;
    std::vector<PosizioneLato> tabella(capienza);
    std::vector<char> occupata(capienza, 0);
    size_t g = 0;
    for (size_t p = 0; p < parti.size(); ++p) {
        const std::vector<QPointF> &v = *parti[p];
        for (size_t i = 0; i + 1 < v.size(); ++i, ++g) {
            const Lato lato = Canonico(v[i], v[i + 1]);
            size_t cella = static_cast<size_t>(Impronta(lato)) & maschera;
            while (occupata[cella] && !(latoDi(tabella[cella]) == lato)) cella = (cella + 1) & maschera;
            if (occupata[cella]) {
                disegna_[g] = 0;
                continue;
            }
            occupata[cella] = 1;
            tabella[cella] = {static_cast<std::uint32_t>(p), static_cast<std::uint32_t>(i)};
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
