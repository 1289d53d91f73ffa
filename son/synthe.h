#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "monde/monde.h"
#include "son/fixe.h"

// The show's sound, made from the world after each tick: 2,400 stereo frames
// (50 ms at 48,000 Hz, 16-bit) a tick, from the running animation's particles
// as the tick left them, read and never changed.
//
// - Water jet: a hiss whose level follows the droplets in flight, and the
//   patter of the droplets that land, a soft click each.
// - Volcano: a low rumble that swells with each eruption (the embers
//   launched, the bigger the louder) and dies down between them, and the
//   sizzle of the embers cooling on the ground, sparser as they darken.
// - Fireworks, for each of the two: a whoosh rising in pitch while the rocket
//   climbs; a bang at the burst, as loud as the sparks it throws are big
//   (the red ball a sharp crack, the blue willow a deeper, longer boom); and a
//   crackle as the sparks fade, the ball's a bright glitter that thickens as
//   its sparks flare to white, the willow's softer and thinning as they dim.
// - Tornado: a howling wind, as loud as the specks in flight are many, its
//   pitch from how wide the funnel turns, with gusts.
//
// Each sound is placed left to right where it happens in the 3D view (the
// view's left edge full left), and is softer farther from a listener in
// front of the scene. Only integers: the same samples on every processor.
// The noise is the synthesizer's own, seeded from the show's seed; the
// show's generator is never drawn from.
class Synthetiseur {
 public:
  static constexpr int frequence = 48'000;
  static constexpr int trames_par_tick = 2'400;
  // Left and right interleaved.
  static constexpr int echantillons_par_tick = 2 * trames_par_tick;

  explicit Synthetiseur(std::uint32_t graine);

  // Starts afresh from the world as it stands: silence, and what is under
  // way (a rocket climbing, a burst spreading) is not heard as starting.
  void Demarrer(const Monde& monde);
  // The sound of the tick the world has just run: echantillons_par_tick
  // samples into sortie.
  void Tick(const Monde& monde, std::int16_t* sortie);

  // A particle's state label as a number.
  enum class Etat : std::uint8_t {
    attente,
    vol,
    refroidissement,
    lancement,
    explosion,
    sechage,
    destruction,
    autre,
  };
  static Etat EtatDe(std::string_view etat);

  // Gains, left and right, in 1/2^24.
  struct Gains {
    std::int32_t gauche = 0, droite = 0;
  };

  // A point of the scene, in pixels.
  struct Point {
    std::int32_t x = 0, y = 0, z = 0;
  };

  // The gains of a sound of this level (1/65536, at most 2) at p: placed
  // left to right where p shows in the 3D view, softer when p is farther
  // from the listener.
  static Gains Placer(const Vues& vues, Point p, std::int32_t niveau);

 private:
  // The sounds are made and mixed at 24,000 Hz, N steps a tick; the mix is
  // brought to the full rate at the end.
  static constexpr int R = 2;
  static constexpr int N = trames_par_tick / R;
  static constexpr int cadence = frequence / R;
  using Bloc = std::array<std::int32_t, N>;

  // A mono sound placed in the stereo field. Its gains move in a straight
  // line over the tick from where they were to where the tick aims them, so
  // that no step is heard; a burst jumps to its place.
  class Voix {
   public:
    void Viser(Gains cible);
    void Sauter(Gains cible);
    // Silent and aimed at silence.
    bool Muette() const {
      return (courant_.gauche | courant_.droite | cible_.gauche | cible_.droite) == 0;
    }
    // The tick's steps of the sound (below 2^17 in size) into the mix; the
    // gains end where they were aimed.
    void Mixer(const Bloc& son, Bloc& gauche, Bloc& droite);
    // The tick's end, unheard: where it was aimed.
    void Finir() {
      courant_ = cible_;
      pas_ = {};
    }

   private:
    Gains courant_, cible_, pas_;
  };

  // Sums of the positions of some particles.
  struct Somme {
    std::int64_t x = 0, y = 0, z = 0;
    std::int32_t n = 0;
    void Ajouter(const Cparticule& p);
    Point Milieu() const;
  };

  // Short clicks at random moments, on average so many a tick, each at a
  // random level and dying away fast.
  struct Crepitement {
    std::uint32_t seuil = 0;  // a step clicks when a draw falls below it
    std::int32_t enveloppe = 0;
    std::int32_t precedent = 0;  // the last draw, for the colour
    Gains place;
    Voix voix;
    void Viser(std::int32_t par_tick);
  };

  struct Jet {
    std::array<Etat, Monde::taille_jeteau> etats{};
    Voix souffle;
    Crepitement clapotis;
  };

  struct Volcan {
    std::array<Etat, Monde::taille_volcan> etats{};
    std::int32_t grave1 = 0, grave2 = 0, rugissement = 0;
    std::int32_t dernier_grave = 0, dernier_rugissement = 0;
    // The eruption's swell: the sizes of the embers launched, fading.
    std::int32_t houle = 0;
    Voix grondement, souffle;
    Crepitement gresillement;
  };

  // One firework: the ball or the willow.
  struct Feu {
    std::array<Etat, Monde::taille_feux> etats{};
    // The whoosh: a band of noise, its centre rising with the climb.
    std::int32_t bas = 0, bande = 0;
    std::int32_t f = 0, f_vise = 0;  // the filter's frequency, moved over the tick
    Voix sifflement;
    // The bang: noise darkening as it dies, and a low thump.
    std::int32_t filtre = 0;
    std::int32_t enveloppe = 0, clarte = 0, coup = 0;
    std::uint32_t phase = 0, pas_phase = 0;
    Voix detonation;
    Crepitement crepitement;
  };

  struct Tornade {
    std::int32_t bas = 0, bande = 0, sourd = 0, dernier = 0;
    std::int32_t f = 0, f_vise = 0;
    // The gusts: a slow random wander.
    std::int32_t rafale = 0;
    Voix vent;
  };

  // What each animation's particles did this tick: where each sound is
  // aimed, what starts.
  void ObserverJet(const Monde& monde);
  void ObserverVolcan(const Monde& monde);
  template <bool boule>
  void ObserverFeu(const Monde& monde);
  void ObserverTornade(const Monde& monde);
  // Each sound's steps, added into the mix.
  void RendreJet();
  void RendreVolcan();
  template <bool boule>
  void RendreFeu();
  void RendreTornade();
  template <int declin, bool aigu>
  void RendreCrepitement(Crepitement& c);

  // The next n draws of the noise (n a multiple of 8), into tirages_.
  void Tirer(int n);

  std::uint32_t graine_;
  // The noise: eight generators side by side.
  std::array<std::uint32_t, 8> bruit_{};
  Jet jet_;
  Volcan volcan_;
  Feu boule_, saule_;
  Tornade tornade_;
  Bloc gauche_{}, droite_{}, son_{};
  // The mix in 16 bits, after its last step of the tick before.
  std::array<std::int16_t, N + 1> sortie16_gauche_{}, sortie16_droite_{};
  std::int16_t dernier_gauche_ = 0, dernier_droite_ = 0;
  std::array<std::uint32_t, N> tirages_{};
  // The hiss's draws as samples, after the three of the tick before.
  std::array<std::int32_t, N + 3> echantillons_{};
  // A sound made at a lower rate still.
  std::array<std::int32_t, N / 2> lent_{};
};
