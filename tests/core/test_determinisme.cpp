#include <cstdint>
#include <cstring>
#include <string_view>

#include "programme_complet.h"

namespace {

// FNV-1a over the exact bits of the program's particle state.
class Empreinte {
 public:
  void Ajouter(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Octets(&bits, sizeof bits);
  }
  void Ajouter(std::int32_t v) { Octets(&v, sizeof v); }
  void Ajouter(std::uint32_t v) { Octets(&v, sizeof v); }
  void Ajouter(std::string_view texte) {
    Octets(texte.data(), texte.size());
    Octets("", 1);
  }
  void Ajouter(const Cparticule& q) {
    for (double v : {q.x, q.y, q.z, q.vx, q.vy, q.vz, q.ax, q.ay, q.az}) Ajouter(v);
    for (std::int32_t v : {q.rouge, q.vert, q.bleu, q.compteur, q.taille}) Ajouter(v);
    Ajouter(q.etat);
  }
  template <typename Pool>
  void AjouterPool(const Pool& pool) {
    Ajouter(static_cast<std::int32_t>(pool.size()));
    for (const auto& q : pool) Ajouter(q);
  }
  void Ajouter(const Centre& c) {
    Ajouter(c.x);
    Ajouter(c.y);
    Ajouter(c.z);
  }

  std::uint64_t valeur = 14695981039346656037ull;

 private:
  void Octets(const void* donnees, std::size_t n) {
    const auto* o = static_cast<const unsigned char*>(donnees);
    for (std::size_t i = 0; i < n; ++i) {
      valeur ^= o[i];
      valeur *= 1099511628211ull;
    }
  }
};

class Determinisme : public ProgrammeComplet {
 protected:
  std::uint64_t EmpreinteDuProgramme() const {
    Empreinte e;
    e.AjouterPool(m.tab_tornade);
    e.AjouterPool(m.tab_boule);
    e.AjouterPool(m.tab_saule);
    e.AjouterPool(m.tab_jeteau);
    e.AjouterPool(m.tab_volcan);
    e.Ajouter(m.centre_boule);
    e.Ajouter(m.centre_saule);
    e.Ajouter(m.hasard.graine_hasard);
    return e.valeur;
  }

  // Ticks of the 50 ms timer; the fireworks timer fires every 140 of them,
  // counted from the creation of the window.
  void Faire(int n) {
    for (int i = 0; i < n; ++i) {
      p.Timer1Timer();
      if (++horloge % 140 == 0) p.Timer_feuxTimer();
    }
  }

  long horloge = 0;
};

// The scene arithmetic is defined with the intermediates of the x86 extended
// format (64-bit mantissa, ties to even); the expected prints hold for it
// only: the processor's own on x86, the software one elsewhere.
bool EtenduExact() {
  const Etendu un = 1;
  return un + Etendu(0x1p-63) != un && un + Etendu(0x1p-64) == un && un + Etendu(0x1.8p-64) != un;
}

TEST_F(Determinisme, LesPoolsALaCreation) {
  ASSERT_TRUE(EtenduExact()) << "extended precision needed";
  EXPECT_EQ(EmpreinteDuProgramme(), 0xe150cd4089eedbbaull) << std::hex << EmpreinteDuProgramme();
}

TEST_F(Determinisme, UneLongueSeanceDeChaqueAnimation) {
  p.Jetdeau_menuClick();
  Faire(300);
  p.Volcan_menuClick();
  Faire(150);
  p.Vues2D_menuClick();
  Faire(150);
  p.Feuxdartifice_menuClick();
  Faire(400);
  p.vue3d_seule_menuClick();
  Faire(300);
  Parametres(-7, 12, 3);  // the user moves the bars while the fireworks run
  Faire(300);
  p.Jetdeau_menuClick();  // resumes the frozen water jet
  Faire(100);
  p.tornade_menuClick();
  Faire(2000);
  p.Vues2D_menuClick();
  Faire(1000);
  Parametres(5, -3, -8);
  Faire(500);
  p.Volcan_menuClick();
  Faire(200);
  ASSERT_TRUE(EtenduExact()) << "extended precision needed";
  EXPECT_EQ(EmpreinteDuProgramme(), 0x46b7bfd55adda99aull) << std::hex << EmpreinteDuProgramme();
}

}  // namespace
