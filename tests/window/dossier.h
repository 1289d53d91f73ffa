#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

// A fresh, empty folder for one test, removed with everything in it.
class Dossier {
 public:
  explicit Dossier(const std::string& nom)
      : chemin_(std::filesystem::temp_directory_path() /
                ("vorlane-test-" + std::to_string(getpid()) + "-" + nom)) {
    std::filesystem::remove_all(chemin_);
    std::filesystem::create_directories(chemin_);
  }
  ~Dossier() {
    // A test may have taken the write permission away.
    std::error_code e;
    std::filesystem::permissions(chemin_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, e);
    std::filesystem::remove_all(chemin_, e);
  }
  std::string operator/(const std::string& nom) const { return (chemin_ / nom).string(); }
  std::string Chemin() const { return chemin_.string(); }
  std::set<std::string> Contenu() const {
    std::set<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(chemin_))
      noms.insert(e.path().filename());
    return noms;
  }
  // Every entry with its bytes ("<folder>" for a folder).
  std::map<std::string, std::string> Fichiers() const {
    std::map<std::string, std::string> fichiers;
    for (const auto& e : std::filesystem::directory_iterator(chemin_)) {
      std::string& octets = fichiers[e.path().filename()];
      if (e.is_directory()) {
        octets = "<folder>";
      } else {
        std::ifstream f(e.path(), std::ios::binary);
        octets.assign(std::istreambuf_iterator<char>(f), {});
      }
    }
    return fichiers;
  }
  void Ecrire(const std::string& nom, const std::string& octets) const {
    std::ofstream(chemin_ / nom, std::ios::binary) << octets;
  }

 private:
  std::filesystem::path chemin_;
};
