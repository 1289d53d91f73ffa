#include "son/synthe.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Etat = Synthetiseur::Etat;
constexpr int T = Synthetiseur::trames_par_tick;
// The mix's rate, and its steps a tick.
constexpr std::int32_t cadence = Synthetiseur::frequence / 2;
constexpr int N = T / 2;

// Levels in 1/65536 of the sound's own scale, where white noise is full
// scale.
constexpr std::int32_t un = 65536;

// The listener, this many pixels in front of the scene's origin (positive z
// comes towards the viewer, drawn down and to the left).
constexpr std::int64_t ecoute = 400;

// A draw below this, 2^32 / 1200, falls once a tick on average.
constexpr std::uint32_t une_fois_par_tick = 3'579'139;

// A draw of the noise as a sample: -32768..32767.
inline std::int32_t Echantillon(std::uint32_t tirage) {
  return static_cast<std::int32_t>(tirage) >> 16;
}

// sqrt(n / reference) in 1/65536, at most 2.
std::int32_t Racine(std::int64_t n, std::int64_t reference) {
  n = std::min(n, 4 * reference);
  return static_cast<std::int32_t>(
      RacineEntiere((static_cast<std::uint64_t>(n) << 32) / static_cast<std::uint64_t>(reference)));
}

// a * b, both in 1/65536.
std::int32_t Niveau(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>((std::int64_t{a} * b) >> 16);
}

// One step of a one-pole lowpass filter: etat follows x by coef/65536 of the
// gap. The filters work in 1/256 of a sample, for the slow ones' sake.
inline std::int32_t PasseBas(std::int32_t& etat, std::int32_t x, std::int32_t coef) {
  etat += static_cast<std::int32_t>((std::int64_t{x - etat} * coef) >> 16);
  return etat;
}

// One step of a state-variable filter (frequency f, damping q, both
// 1/65536): its band-pass output.
inline std::int32_t PasseBande(std::int32_t& bas, std::int32_t& bande, std::int32_t x,
                               std::int32_t f, std::int32_t q) {
  bas += static_cast<std::int32_t>((std::int64_t{f} * bande) >> 16);
  const std::int32_t haut = x - bas - static_cast<std::int32_t>((std::int64_t{q} * bande) >> 16);
  bande += static_cast<std::int32_t>((std::int64_t{f} * haut) >> 16);
  return bande;
}

// Dies away by 1/2^declin of itself a step, and reaches 0.
template <int declin>
inline void Declin(std::int32_t& v) {
  v -= (v >> declin) + (v > 0);
}

// A sound's size, kept below 2^17 for the mix.
inline std::int32_t Borner(std::int32_t s) {
  return std::clamp(s, -131'071, 131'071);
}

// A sound made at 1/R of the mix's rate (N / R values in lent) brought to
// it in son, in straight lines from dernier (the tick before's last value)
// through each value.
template <int R>
void Elargir(const std::int32_t* lent, std::int32_t& dernier, std::array<std::int32_t, N>& son) {
  constexpr int decalage = R == 2 ? 1 : R == 4 ? 2 : 3;
  static_assert(R == 1 << decalage);
  std::int32_t a = dernier;
  for (int j = 0; j < N / R; ++j) {
    const std::int32_t b = lent[j];
    for (int k = 0; k < R; ++k) son[j * R + k] = a + (((b - a) * (k + 1)) >> decalage);
    a = b;
  }
  dernier = a;
}

template <typename Pool, std::size_t M>
void Relever(const Pool& pool, std::array<Etat, M>& etats) {
  etats.fill(Etat::attente);
  const std::size_t n = std::min(pool.size(), M);
  for (std::size_t i = 0; i < n; ++i) etats[i] = Synthetiseur::EtatDe(pool[i].etat);
}

constexpr std::size_t nombre_de_libelles = 7;

// The label of each state, in the order of Etat (a switch: a table of views
// would be relocated data).
constexpr std::string_view Libelle(std::size_t i) {
  switch (i) {
    case 0: return libelle::attente;
    case 1: return libelle::vol;
    case 2: return libelle::refroidissement;
    case 3: return libelle::lancement;
    case 4: return libelle::Explosion;
    case 5: return libelle::sechage;
    case 6: return libelle::destruction;
    default: return {};
  }
}

// The state of a particle whose kind has only these: the particles hold the
// labels' own texts, which their addresses tell apart without a branch; the
// text, when not.
template <Etat... etats>
inline Etat EtatParmi(std::string_view etat) {
  auto meme = [etat](std::string_view libelle) {
    return (static_cast<int>(etat.data() == libelle.data()) &
            static_cast<int>(etat.size() == libelle.size())) != 0;
  };
  Etat e = Etat::autre;
  ((e = meme(Libelle(static_cast<std::size_t>(etats))) ? etats : e), ...);
  return e != Etat::autre ? e : Synthetiseur::EtatDe(etat);
}

}  // namespace

Synthetiseur::Etat Synthetiseur::EtatDe(std::string_view etat) {
  for (std::size_t i = 0; i < nombre_de_libelles; ++i) {
    if (etat == Libelle(i)) return static_cast<Etat>(i);
  }
  return Etat::autre;
}

Synthetiseur::Gains Synthetiseur::Placer(const Vues& vues, Point p, std::int32_t niveau) {
  constexpr std::int64_t loin = 1 << 20;
  const std::int64_t x = std::clamp<std::int64_t>(p.x, -loin, loin);
  const std::int64_t y = std::clamp<std::int64_t>(p.y, -loin, loin);
  const std::int64_t z = std::clamp<std::int64_t>(p.z, -loin, loin);
  // Where it shows in the 3D view, from its left edge (full left) to its
  // right edge, at the power of each side: g^2 + d^2 = 1.
  const std::int64_t demi = std::max(vues.origine_3D.x, 1);
  const std::int64_t cote = std::clamp<std::int64_t>((x - z / 2) * 512 / demi, -512, 512) + 512;
  const std::int64_t g = RacineEntiere(static_cast<std::uint64_t>(1024 - cote) << 22);
  const std::int64_t d = RacineEntiere(static_cast<std::uint64_t>(cote) << 22);
  const std::int64_t dz = z - ecoute;
  const std::int64_t distance = std::max<std::int64_t>(
      RacineEntiere(static_cast<std::uint64_t>(x * x + y * y + dz * dz)), ecoute);
  const std::int64_t n = std::clamp(niveau, 0, 2 * un) * ecoute / distance;
  return {static_cast<std::int32_t>((n * g) >> 8), static_cast<std::int32_t>((n * d) >> 8)};
}

void Synthetiseur::Voix::Viser(Gains cible) {
  cible_ = cible;
  pas_ = {(cible.gauche - courant_.gauche) / N, (cible.droite - courant_.droite) / N};
}

void Synthetiseur::Voix::Sauter(Gains cible) {
  courant_ = cible_ = cible;
  pas_ = {};
}

void Synthetiseur::Voix::Mixer(const Bloc& son, Bloc& gauche, Bloc& droite) {
  // Gains in 1/4096 (at most 2^13), sounds below 2^17: the products fit.
  const std::int32_t g = courant_.gauche, d = courant_.droite;
  const std::int32_t pg = pas_.gauche, pd = pas_.droite;
  for (int i = 0; i < N; ++i) {
    gauche[i] += (son[i] * ((g + pg * (i + 1)) >> 12)) >> 12;
    droite[i] += (son[i] * ((d + pd * (i + 1)) >> 12)) >> 12;
  }
  Finir();
}

void Synthetiseur::Somme::Ajouter(const Cparticule& p) {
  x += Fixe(p.x, 0);
  y += Fixe(p.y, 0);
  z += Fixe(p.z, 0);
  ++n;
}

Synthetiseur::Point Synthetiseur::Somme::Milieu() const {
  if (n == 0) return {};
  return {static_cast<std::int32_t>(x / n), static_cast<std::int32_t>(y / n),
          static_cast<std::int32_t>(z / n)};
}

void Synthetiseur::Crepitement::Viser(std::int32_t par_tick) {
  seuil = static_cast<std::uint32_t>(std::clamp(par_tick, 0, N)) * une_fois_par_tick;
  voix.Viser(place);
}

template <int declin, bool aigu>
void Synthetiseur::RendreCrepitement(Crepitement& c) {
  if (c.seuil == 0 && c.enveloppe == 0) {
    c.voix.Finir();
    return;
  }
  // A draw below the threshold starts a click there; every draw is a sample
  // of the clicks' noise, brightened by taking the draw before from it, or
  // softened by adding it.
  Tirer(N);
  // The state in locals: the stores into son_ could otherwise be its own.
  const std::uint32_t seuil = c.seuil;
  std::int32_t enveloppe = c.enveloppe, precedent = c.precedent;
  for (int i = 0; i < N; ++i) {
    const std::uint32_t u = tirages_[i];
    // A click's level: another draw than the one that started it.
    if (u < seuil) enveloppe = 8192 + static_cast<std::int32_t>(tirages_[(i + N / 2) % N] >> 19);
    const std::int32_t x = Echantillon(u);
    const std::int32_t couleur = aigu ? x - precedent : x + precedent;
    precedent = x;
    son_[i] = (couleur * enveloppe) >> 14;
    Declin<declin>(enveloppe);
  }
  c.enveloppe = enveloppe;
  c.precedent = precedent;
  c.voix.Mixer(son_, gauche_, droite_);
}

void Synthetiseur::Tirer(int n) {
  // Xorshift generators: shifts and exclusive ors, eight at a time.
  std::array<std::uint32_t, 8> e = bruit_;
  for (int i = 0; i < n; i += 8) {
    for (int l = 0; l < 8; ++l) {
      std::uint32_t x = e[l];
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      e[l] = x;
      tirages_[i + l] = x;
    }
  }
  bruit_ = e;
}

Synthetiseur::Synthetiseur(std::uint32_t graine) : graine_(graine) {}

void Synthetiseur::Demarrer(const Monde& m) {
  jet_ = {};
  volcan_ = {};
  boule_ = {};
  saule_ = {};
  tornade_ = {};
  echantillons_ = {};
  dernier_gauche_ = dernier_droite_ = 0;
  // A xorshift generator never starts from 0, where it would stay.
  for (std::uint32_t l = 0; l < bruit_.size(); ++l) bruit_[l] = GraineDuBruit(graine_, l) | 1;
  Relever(m.tab_jeteau, jet_.etats);
  Relever(m.tab_volcan, volcan_.etats);
  Relever(m.tab_boule, boule_.etats);
  Relever(m.tab_saule, saule_.etats);
}

void Synthetiseur::Tick(const Monde& m, std::int16_t* sortie) {
  gauche_.fill(0);
  droite_.fill(0);
  ObserverJet(m);
  ObserverVolcan(m);
  ObserverFeu<true>(m);
  ObserverFeu<false>(m);
  ObserverTornade(m);
  RendreJet();
  RendreVolcan();
  RendreFeu<true>();
  RendreFeu<false>();
  RendreTornade();
  // To the full rate: each step of the mix, and between two steps their
  // middle. In 16 bits first, then side by side.
  sortie16_gauche_[0] = dernier_gauche_;
  sortie16_droite_[0] = dernier_droite_;
  for (int i = 0; i < N; ++i) {
    sortie16_gauche_[i + 1] = static_cast<std::int16_t>(std::clamp(gauche_[i], -32768, 32767));
  }
  for (int i = 0; i < N; ++i) {
    sortie16_droite_[i + 1] = static_cast<std::int16_t>(std::clamp(droite_[i], -32768, 32767));
  }
  for (int i = 0; i < N; ++i) {
    sortie[4 * i] = static_cast<std::int16_t>((sortie16_gauche_[i] + sortie16_gauche_[i + 1]) >> 1);
    sortie[4 * i + 1] =
        static_cast<std::int16_t>((sortie16_droite_[i] + sortie16_droite_[i + 1]) >> 1);
    sortie[4 * i + 2] = sortie16_gauche_[i + 1];
    sortie[4 * i + 3] = sortie16_droite_[i + 1];
  }
  dernier_gauche_ = sortie16_gauche_[N];
  dernier_droite_ = sortie16_droite_[N];
}

// The water jet.

namespace {
// The droplets in flight of a jet in full spate, and the hiss's level then.
constexpr std::int32_t gouttes_en_vol = 256;
constexpr std::int32_t niveau_souffle = un / 4;
constexpr std::int32_t niveau_clapotis = un / 3;
// One droplet in flight in this many tells where the hiss is.
constexpr std::size_t pas_jet = 4;
}  // namespace

void Synthetiseur::ObserverJet(const Monde& m) {
  Jet& j = jet_;
  Gains souffle;
  std::int32_t posees = 0;
  if (m.anim_jeteau) {
    std::int32_t en_vol = 0;
    Somme vol, poses;
    const std::size_t n = std::min(m.tab_jeteau.size(), j.etats.size());
    for (std::size_t i = 0; i < n; ++i) {
      const Cparticule& p = m.tab_jeteau[i];
      const Etat e = EtatParmi<Etat::attente, Etat::vol, Etat::sechage>(p.etat);
      if (e == Etat::vol) {
        if (en_vol++ % pas_jet == 0) vol.Ajouter(p);
      } else if (e == Etat::sechage && j.etats[i] == Etat::vol) {
        poses.Ajouter(p);
      }
      j.etats[i] = e;
    }
    if (en_vol > 0) {
      souffle = Placer(m, vol.Milieu(), Niveau(niveau_souffle, Racine(en_vol, gouttes_en_vol)));
    }
    if (poses.n > 0) {
      j.clapotis.place = Placer(m, poses.Milieu(), niveau_clapotis);
      posees = poses.n;
    }
  }
  j.souffle.Viser(souffle);
  j.clapotis.Viser(posees);
}

void Synthetiseur::RendreJet() {
  Jet& j = jet_;
  if (j.souffle.Muette()) {
    j.souffle.Finir();
  } else {
    // White noise through x[n] + x[n-1] - x[n-2] - x[n-3]: nothing at the
    // bottom or the top, most around 4.7 kHz.
    Tirer(N);
    for (int i = 0; i < N; ++i) echantillons_[i + 3] = Echantillon(tirages_[i]);
    for (int i = 0; i < N; ++i) {
      son_[i] =
          (echantillons_[i + 3] + echantillons_[i + 2] - echantillons_[i + 1] - echantillons_[i]) >>
          2;
    }
    for (int i = 0; i < 3; ++i) echantillons_[i] = echantillons_[N + i];
    j.souffle.Mixer(son_, gauche_, droite_);
  }
  RendreCrepitement<5, false>(j.clapotis);
}

// The volcano.

namespace {
// The swell (in 1/16 of an ember's size) of an eruption in full flow, some
// 36 sizes a tick, and the rumble's level when it is there.
constexpr std::int32_t houle_pleine = 36 * 16 * 8;
constexpr std::int32_t niveau_grondement = un / 2;
constexpr std::int32_t niveau_grondement_repos = un / 4;
constexpr std::int32_t niveau_rugissement = un / 3;
constexpr std::int32_t niveau_gresillement = un / 4;
// The rumble is made at 6,000 Hz.
constexpr int R_volcan = 4;
constexpr std::int32_t cadence_volcan = cadence / R_volcan;
}  // namespace

void Synthetiseur::ObserverVolcan(const Monde& m) {
  Volcan& v = volcan_;
  v.houle -= v.houle >> 3;
  Gains grondement, souffle;
  std::int32_t crepitements = 0;
  if (m.anim_volcan) {
    std::int32_t lancees = 0, chaleur = 0;
    Somme braises;
    const std::size_t n = std::min(m.tab_volcan.size(), v.etats.size());
    for (std::size_t i = 0; i < n; ++i) {
      const Cparticule& p = m.tab_volcan[i];
      const Etat e = EtatParmi<Etat::attente, Etat::vol, Etat::refroidissement>(p.etat);
      if (e == Etat::vol && v.etats[i] == Etat::attente) {
        lancees += std::clamp(p.taille, 0, 64);
      } else if (e == Etat::refroidissement && p.rouge > 0) {
        chaleur += std::min(p.rouge, 255);
        braises.Ajouter(p);
      }
      v.etats[i] = e;
    }
    v.houle = std::min(v.houle + 16 * lancees, 4 * houle_pleine);
    const std::int32_t ampleur =
        static_cast<std::int32_t>(std::int64_t{v.houle} * un / houle_pleine);
    const Point cratere{};
    grondement = Placer(m, cratere, niveau_grondement_repos + Niveau(niveau_grondement, ampleur));
    souffle = Placer(m, cratere, Niveau(niveau_rugissement, ampleur));
    if (braises.n > 0) v.gresillement.place = Placer(m, braises.Milieu(), niveau_gresillement);
    // A click a tick for two embers fresh from the air.
    crepitements = chaleur / 500;
  }
  v.grondement.Viser(grondement);
  v.souffle.Viser(souffle);
  v.gresillement.Viser(crepitements);
}

void Synthetiseur::RendreVolcan() {
  Volcan& v = volcan_;
  if (v.grondement.Muette() && v.souffle.Muette()) {
    v.grondement.Finir();
    v.souffle.Finir();
  } else {
    // The rumble: noise below 90 Hz, twice over; the roar of the eruption:
    // below 400 Hz.
    constexpr int n = N / R_volcan;
    Tirer(n);
    std::int32_t grave1 = v.grave1, grave2 = v.grave2, rugissement = v.rugissement;
    for (int i = 0; i < n; ++i) {
      const std::int32_t x = Echantillon(tirages_[i]) * 256;
      PasseBas(grave1, x, Pole(90, cadence_volcan));
      lent_[i] = PasseBas(grave2, grave1, Pole(90, cadence_volcan)) >> 6;
      lent_[n + i] = PasseBas(rugissement, x, Pole(400, cadence_volcan)) >> 8;
    }
    v.grave1 = grave1;
    v.grave2 = grave2;
    v.rugissement = rugissement;
    Elargir<R_volcan>(lent_.data(), v.dernier_grave, son_);
    v.grondement.Mixer(son_, gauche_, droite_);
    Elargir<R_volcan>(lent_.data() + n, v.dernier_rugissement, son_);
    v.souffle.Mixer(son_, gauche_, droite_);
  }
  RendreCrepitement<3, true>(v.gresillement);
}

// The fireworks.

namespace {

constexpr std::int32_t niveau_sifflement = un / 3;
constexpr std::int32_t niveau_detonation = un * 3 / 5;
constexpr std::int32_t niveau_crepitement = un / 4;
// The sizes of a hundred sparks, on average: a bang at its level.
constexpr std::int32_t tailles_d_une_gerbe = 350;
// The whoosh's damping: a broad band.
constexpr std::int32_t amortissement_sifflement = un / 2;

// The two fireworks' sounds.
struct Timbre {
  std::int32_t sifflement_grave, sifflement_pente;  // Hz, and Hz a tick of climb
  std::int32_t clair, sombre;                       // the bang's filter, bright to dark
  std::uint32_t coup;                               // the thump's start, phase a step
  std::int32_t crepitements;  // clicks a tick for a hundred sparks at full brightness
};
constexpr std::uint32_t Hz(std::int32_t f) {
  return static_cast<std::uint32_t>((std::uint64_t{1} << 32) * f / cadence);
}
constexpr Timbre timbre_boule{600, 100, Pole(5500, cadence), Pole(800, cadence), Hz(80), 70};
constexpr Timbre timbre_saule{400, 90, Pole(2000, cadence), Pole(150, cadence), Hz(50), 30};

}  // namespace

template <bool boule>
void Synthetiseur::ObserverFeu(const Monde& m) {
  Feu& f = boule ? boule_ : saule_;
  const auto& pool = [&]() -> const auto& {
    if constexpr (boule) {
      return m.tab_boule;
    } else {
      return m.tab_saule;
    }
  }
  ();
  const Centre& centre = boule ? m.centre_boule : m.centre_saule;
  constexpr const Timbre& timbre = boule ? timbre_boule : timbre_saule;
  Gains sifflement;
  std::int32_t crepitements = 0;
  if (m.anim_feux) {
    std::int32_t montent = 0, eclatent = 0, tailles = 0, ay = 0;
    std::int64_t eclat = 0;
    Somme etincelles;
    const std::size_t n = std::min(pool.size(), f.etats.size());
    for (std::size_t i = 0; i < n; ++i) {
      const Cparticule& p = pool[i];
      const Etat e = EtatParmi<Etat::attente, Etat::lancement, Etat::explosion, Etat::sechage,
                               Etat::destruction>(p.etat);
      if (e == Etat::lancement) {
        ++montent;
        ay = Fixe(p.ay, 16);
      } else if (e == Etat::explosion && f.etats[i] == Etat::lancement) {
        ++eclatent;
        tailles += std::clamp(p.taille, 0, 64);
      } else if (e == Etat::sechage && p.taille >= 2) {
        // Only the sparks that show.
        eclat +=
            std::clamp(p.rouge, 0, 255) + std::clamp(p.vert, 0, 255) + std::clamp(p.bleu, 0, 255);
        etincelles.Ajouter(p);
      }
      f.etats[i] = e;
    }
    const Point c{Fixe(centre.x, 0), Fixe(centre.y, 0), Fixe(centre.z, 0)};
    if (montent > 0) {
      // The climb's ticks, from the pull that grows by 0.06 a tick from 0.3.
      const std::int32_t k = std::clamp((ay - 19'661 + 1'966) / 3'932, 0, 40);
      sifflement = Placer(m, c, niveau_sifflement * std::min(montent, 100) / 100);
      f.f_vise = FrequenceFiltre(timbre.sifflement_grave + timbre.sifflement_pente * k, cadence);
      if (f.sifflement.Muette()) f.f = f.f_vise;
    }
    if (eclatent > 0) {
      f.enveloppe = std::min(tailles * un / tailles_d_une_gerbe, 2 * un);
      f.coup = f.enveloppe;
      f.clarte = un;
      f.phase = 0;
      f.pas_phase = timbre.coup;
      f.detonation.Sauter(Placer(m, c, niveau_detonation));
    }
    if (etincelles.n > 0) f.crepitement.place = Placer(m, etincelles.Milieu(), niveau_crepitement);
    crepitements = static_cast<std::int32_t>(eclat * timbre.crepitements / (100 * 765));
  }
  f.sifflement.Viser(sifflement);
  f.crepitement.Viser(crepitements);
}

template <bool boule>
void Synthetiseur::RendreFeu() {
  Feu& f = boule ? boule_ : saule_;
  constexpr const Timbre& timbre = boule ? timbre_boule : timbre_saule;
  if (f.sifflement.Muette()) {
    f.sifflement.Finir();
  } else {
    Tirer(N);
    const std::int32_t pas_f = (f.f_vise - f.f) / N;
    std::int32_t accord = f.f, bas = f.bas, bande = f.bande;
    for (int i = 0; i < N; ++i) {
      accord += pas_f;
      const std::int32_t x = Echantillon(tirages_[i]) * 256;
      son_[i] = Borner(PasseBande(bas, bande, x, accord, amortissement_sifflement) >> 8);
    }
    f.f = f.f_vise;
    f.bas = bas;
    f.bande = bande;
    f.sifflement.Mixer(son_, gauche_, droite_);
  }
  if (f.enveloppe == 0 && f.coup == 0) {
    f.detonation.Finir();
  } else {
    // Noise that darkens as it dies, over a thump that drops in pitch.
    constexpr int declin_bruit = boule ? 10 : 12;
    constexpr int declin_coup = boule ? 11 : 13;
    constexpr int declin_clarte = boule ? 10 : 11;
    Tirer(N);
    std::int32_t filtre = f.filtre, enveloppe = f.enveloppe, coup = f.coup, clarte = f.clarte;
    std::uint32_t phase = f.phase, pas_phase = f.pas_phase;
    for (int i = 0; i < N; ++i) {
      const std::int32_t coef =
          timbre.sombre +
          static_cast<std::int32_t>((std::int64_t{timbre.clair - timbre.sombre} * clarte) >> 16);
      const std::int32_t bruit = PasseBas(filtre, Echantillon(tirages_[i]) * 256, coef) >> 8;
      phase += pas_phase;
      pas_phase -= pas_phase >> 12;
      son_[i] = Borner(static_cast<std::int32_t>(
          (std::int64_t{bruit} * enveloppe + std::int64_t{Sinus(phase)} * coup) >> 16));
      Declin<declin_bruit>(enveloppe);
      Declin<declin_coup>(coup);
      Declin<declin_clarte>(clarte);
    }
    f.filtre = filtre;
    f.enveloppe = enveloppe;
    f.coup = coup;
    f.clarte = clarte;
    f.phase = phase;
    f.pas_phase = pas_phase;
    f.detonation.Mixer(son_, gauche_, droite_);
  }
  // The ball's glitter: bright clicks; the willow's: softer, longer.
  if constexpr (boule) {
    RendreCrepitement<2, true>(f.crepitement);
  } else {
    RendreCrepitement<4, false>(f.crepitement);
  }
}

// The tornado.

namespace {
// One speck in this many is looked at: enough to follow the funnel.
constexpr std::size_t pas_tornade = 8;
// The specks looked at in a funnel at its fullest as it runs (some 500 of
// the 5000 in flight), and the wind's level then.
constexpr std::int32_t specks_en_vol = 500 / pas_tornade;
constexpr std::int32_t niveau_vent = un / 2;
// The howl's damping: a narrow band.
constexpr std::int32_t amortissement_vent = un / 5;
// The wind is made at 12,000 Hz.
constexpr int R_vent = 2;
constexpr std::int32_t cadence_vent = cadence / R_vent;
}  // namespace

void Synthetiseur::ObserverTornade(const Monde& m) {
  Tornade& t = tornade_;
  Gains vent;
  if (m.anim_tornade) {
    Somme vol;
    std::int64_t rayons = 0;
    for (std::size_t i = 0; i < m.tab_tornade.size(); i += pas_tornade) {
      const Cparticule& p = m.tab_tornade[i];
      if (EtatParmi<Etat::vol>(p.etat) != Etat::vol) continue;
      const std::int32_t x = Fixe(p.x, 0), z = Fixe(p.z, 0);
      vol.x += x;
      vol.y += Fixe(p.y, 0);
      vol.z += z;
      ++vol.n;
      rayons += std::abs(x) + std::abs(z);
    }
    // Gusts: a wander of some 20 % about the wind's level and pitch.
    Tirer(8);
    t.rafale += (static_cast<std::int32_t>(tirages_[0]) >> 18) - (t.rafale >> 4);
    const std::int32_t rafale = un + std::clamp(t.rafale, -un / 2, un / 2);
    if (vol.n > 0) {
      vent = Placer(m, vol.Milieu(),
                    Niveau(Niveau(niveau_vent, Racine(vol.n, specks_en_vol)), rafale));
      // The wider the funnel turns, the higher it howls.
      const std::int64_t rayon = std::min<std::int64_t>(rayons / vol.n, 200);
      t.f_vise =
          FrequenceFiltre(Niveau(static_cast<std::int32_t>(150 + 4 * rayon), rafale), cadence_vent);
      if (t.vent.Muette()) t.f = t.f_vise;
    }
  }
  t.vent.Viser(vent);
}

void Synthetiseur::RendreTornade() {
  Tornade& t = tornade_;
  if (t.vent.Muette()) {
    t.vent.Finir();
    return;
  }
  // A howling band of noise over a dull roar below 300 Hz.
  constexpr int n = N / R_vent;
  Tirer(n);
  const std::int32_t pas_f = (t.f_vise - t.f) / n;
  std::int32_t accord = t.f, bas = t.bas, bande = t.bande, sourd = t.sourd;
  for (int i = 0; i < n; ++i) {
    accord += pas_f;
    const std::int32_t x = Echantillon(tirages_[i]) * 256;
    const std::int32_t hurlement = PasseBande(bas, bande, x, accord, amortissement_vent);
    PasseBas(sourd, x, Pole(300, cadence_vent));
    lent_[i] = Borner((hurlement >> 9) + (sourd >> 8));
  }
  t.f = t.f_vise;
  t.bas = bas;
  t.bande = bande;
  t.sourd = sourd;
  Elargir<R_vent>(lent_.data(), t.dernier, son_);
  t.vent.Mixer(son_, gauche_, droite_);
}
