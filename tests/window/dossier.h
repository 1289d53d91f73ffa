#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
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
  // Every entry with its bytes ("<folder>" for a folder, "<device>" for
  // anything else that is not a file).
  struct Entrees {
    std::map<std::string, std::string> octets;
    bool operator==(const Entrees&) const = default;
    // As a failed check shows them: each entry's size and a hash of its
    // bytes, not the bytes.
    friend void PrintTo(const Entrees& e, std::ostream* os) {
      for (const auto& [nom, octets] : e.octets) {
        *os << "\n  " << nom << ": ";
        if (octets == "<folder>" || octets == "<device>") {
          *os << octets;
          continue;
        }
        std::uint64_t h = 14695981039346656037u;
        for (const char c : octets) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
        *os << octets.size() << " bytes, hash " << std::hex << h << std::dec;
      }
    }
  };
  Entrees Fichiers() const {
    Entrees fichiers;
    for (const auto& e : std::filesystem::directory_iterator(chemin_)) {
      std::string& octets = fichiers.octets[e.path().filename()];
      if (e.is_directory()) {
        octets = "<folder>";
      } else if (!e.is_regular_file()) {
        octets = "<device>";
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

// A device of the folder's own that is always full, as /dev/full is (every
// write fails with ENOSPC), named "plein" in it; empty when none can be made.
// A test writes to it rather than to /dev/full: a write that replaced its
// target (a temporary file renamed over it) would replace this one, not the
// machine's. As root it is a device node; otherwise a link to /dev/full,
// which only root could replace.
inline std::string DispositifPlein(const Dossier& d) {
  const std::string chemin = d / "plein";
  if (geteuid() == 0) {
    if (mknod(chemin.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) return "";
  } else if (symlink("/dev/full", chemin.c_str()) != 0) {
    return "";
  }
  // A folder on a file system mounted nodev does not open it.
  const int fd = open(chemin.c_str(), O_WRONLY);
  if (fd < 0) return "";
  const bool plein = write(fd, "x", 1) < 0 && errno == ENOSPC;
  close(fd);
  return plein ? chemin : "";
}
