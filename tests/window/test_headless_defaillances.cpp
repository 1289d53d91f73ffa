// The programs at the edges, as a user meets them: a file-size limit, a full
// standard output, a folder that cannot be written, a target that is a
// folder, a signal in the middle of a recording, a reader that goes away, a
// French locale. Each ends with its own status and at most one line on
// standard error, and leaves the folder as it found it: nothing lost, nothing
// left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "dossier.h"
#include "lecture_video.h"
#include "processus.h"

namespace {

namespace fs = std::filesystem;

std::string Lire(const std::string& fichier) {
  std::ifstream f(fichier, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Set in the child: the system's messages in English.
void LocaleC() {
  setenv("LC_ALL", "C", 1);
}

bool LocaleFrancaise() {
  locale_t l = newlocale(LC_ALL_MASK, "fr_FR.UTF-8", locale_t{});
  if (!l) return false;
  freelocale(l);
  return true;
}

// Good files already there, which a failed write must leave as they are.
void BonsFichiers(const Dossier& d) {
  d.Ecrire("bon.png", std::string(20'000, 'p'));
  d.Ecrire("bon.webp", std::string(20'000, 'w'));
}

TEST(HeadlessDefaillances, RienPerduRienLaisse) {
  const bool root = geteuid() == 0;
  struct Cas {
    const char* quoi;
    std::vector<std::string> arguments;  // after the program
    std::string script;                  // run in the folder
    int statut;
    std::string message;  // the one line on standard error
    std::function<void()> dans_l_enfant = LocaleC;
    std::string sortie = "";  // standard output into this file
    std::function<void(const Dossier&)> preparer = nullptr;
    bool pas_en_root = false;
    const char* programme = VORLANE_HEADLESS;
  };
  const auto limite_8k = [] {
    LocaleC();
    const rlimit limite{8192, 8192};
    setrlimit(RLIMIT_FSIZE, &limite);
  };
  const Cas cas[] = {
      {"file-size limit, PNG over a good file",
       {},
       "png bon.png\n",
       2,
       "vorlane-headless: line 1: cannot write bon.png: File too large",
       limite_8k},
      {"file-size limit, WebP over a good file",
       {},
       "press F1\ntick 20\nrecord bon.webp 5\n",
       2,
       "vorlane-headless: line 3: cannot write bon.webp: File too large",
       limite_8k},
      {"file-size limit, new GIF",
       {},
       "record neuf.gif 5\n",
       2,
       "vorlane-headless: line 1: cannot write neuf.gif: File too large",
       limite_8k},
      {"file-size limit, MP4 over a good file",
       {},
       "press F4\ntick 20\nrecord bon.mp4 5\n",
       2,
       "vorlane-headless: line 3: cannot write bon.mp4: File too large",
       limite_8k,
       "",
       [](const Dossier& d) { d.Ecrire("bon.mp4", std::string(20'000, 'm')); }},
      {"file-size limit, new WebM",
       {},
       "press F4\ntick 20\nrecord neuf.webm 5\n",
       2,
       "vorlane-headless: line 3: cannot write neuf.webm: File too large",
       limite_8k},
      {"standard output on a full disk",
       {},
       "status\n",
       1,
       "vorlane-headless: write error: No space left on device",
       LocaleC,
       "plein"},
      {"--help on a full disk",
       {"--help"},
       "",
       1,
       "vorlane-headless: write error: No space left on device",
       LocaleC,
       "plein"},
      {"vorlane --version on a full disk",
       {"--version"},
       "",
       1,
       "vorlane: write error: No space left on device",
       LocaleC,
       "plein",
       nullptr,
       false,
       VORLANE_PROGRAMME},
      {"PNG onto a full disk",
       {},
       "png plein\n",
       2,
       "vorlane-headless: line 1: cannot write plein: No space left on device"},
      {"PNG into a folder without write permission",
       {},
       "png bon.png\n",
       2,
       "vorlane-headless: line 1: cannot write bon.png: Permission denied",
       LocaleC,
       "",
       [](const Dossier& d) { fs::permissions(d.Chemin(), fs::perms(0555)); },
       true},
      {"recording into a folder without write permission",
       {},
       "record neuf.webp 2\n",
       2,
       "vorlane-headless: line 1: cannot write neuf.webp: Permission denied",
       LocaleC,
       "",
       [](const Dossier& d) { fs::permissions(d.Chemin(), fs::perms(0555)); },
       true},
      {"video into a folder without write permission",
       {},
       "record neuf.mp4 2\n",
       2,
       "vorlane-headless: line 1: cannot write neuf.mp4: Permission denied",
       LocaleC,
       "",
       [](const Dossier& d) { fs::permissions(d.Chemin(), fs::perms(0555)); },
       true},
      {"video of a window larger than 4K",
       {},
       "resize 8192 8192\nrecord grand.mkv 2\n",
       2,
       "vorlane-headless: line 2: cannot write grand.mkv: Matroska frames are at most 4096 x 2176 "
       "pixels: this window is 8188 x 8188 (an animated WebP takes any size)"},
      {"video onto a folder",
       {},
       "record dossier.mkv 2\n",
       2,
       "vorlane-headless: line 1: cannot write dossier.mkv: Is a directory",
       LocaleC,
       "",
       [](const Dossier& d) { fs::create_directory(d / "dossier.mkv"); }},
      {"PNG onto a folder",
       {},
       "png dossier.png\n",
       2,
       "vorlane-headless: line 1: cannot write dossier.png: Is a directory",
       LocaleC,
       "",
       [](const Dossier& d) { fs::create_directory(d / "dossier.png"); }},
      {"recording onto a folder",
       {},
       "record dossier.webp 2\n",
       2,
       "vorlane-headless: line 1: cannot write dossier.webp: Is a directory",
       LocaleC,
       "",
       [](const Dossier& d) { fs::create_directory(d / "dossier.webp"); }},
      {"PNG under a file",
       {},
       "png bon.png/x.png\n",
       2,
       "vorlane-headless: line 1: cannot write bon.png/x.png: Not a directory"},
      {"GIF into a missing folder",
       {},
       "record absent/x.gif 2\n",
       2,
       "vorlane-headless: line 1: cannot write absent/x.gif: No such file or directory"},
  };
  bool sans_plein = false;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    if (c.pas_en_root && root) continue;  // root writes where permissions say no
    const Dossier d("defaillance");
    BonsFichiers(d);
    // The full disk is a device of the folder's own, never /dev/full.
    const bool plein = c.sortie == "plein" || c.script.find("plein") != std::string::npos;
    if (plein && DispositifPlein(d).empty()) {
      sans_plein = true;
      continue;
    }
    if (c.preparer) c.preparer(d);
    const auto avant = d.Fichiers();
    std::vector<std::string> arguments = {c.programme};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    Processus::Options options;
    const std::string dossier = d.Chemin();
    options.avant_exec = [&c, &dossier] {
      if (chdir(dossier.c_str()) != 0) _exit(127);
      c.dans_l_enfant();
    };
    options.fichier_sortie = c.sortie;
    const Resultat r = Lancer(arguments, c.script, options);
    EXPECT_EQ(r.statut, c.statut);
    EXPECT_EQ(r.erreurs, c.message + "\n");
    EXPECT_EQ(r.sortie, "");
    fs::permissions(d.Chemin(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(d.Fichiers(), avant);
  }
  if (root) std::cout << "[   NOTE   ] running as root: the unwritable folder is not tried\n";
  if (sans_plein) {
    std::cout << "[   NOTE   ] no full device could be made in a folder: the full disk is not "
                 "tried\n";
  }
}

// Waits until the child holds a file open in the folder: the recording has
// begun (its temporary file, named or not, is there); with octets, until
// that file holds more than that many bytes.
void AttendreUnFichierOuvert(const Processus& p, const Dossier& d, long octets = -1) {
  const std::string dossier = d.Chemin() + "/";
  const std::string fds = "/proc/" + std::to_string(p.pid()) + "/fd";
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < limite) {
    std::error_code e;
    for (const auto& fd : fs::directory_iterator(fds, e)) {
      std::error_code e2;
      if (!fs::read_symlink(fd.path(), e2).string().starts_with(dossier)) continue;
      struct stat etat;
      if (octets < 0 || (stat(fd.path().c_str(), &etat) == 0 && etat.st_size > octets)) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  FAIL() << "the recording never opened its file" << (octets < 0 ? "" : " or never wrote to it");
}

// A signal in the middle of a long recording, or while the runner waits for
// its next line, ends it by that signal, quietly, with the temporary file
// gone and the good file there before untouched.
TEST(HeadlessDefaillances, UnSignalFinitProprement) {
  const Dossier erreurs("signal-erreurs");
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    for (bool pendant_l_enregistrement : {true, false}) {
      SCOPED_TRACE(std::string(strsignal(signal)) +
                   (pendant_l_enregistrement ? " during a recording" : " between commands"));
      const Dossier d("signal");
      BonsFichiers(d);
      const auto avant = d.Fichiers();
      Processus::Options options;
      options.fichier_erreurs = erreurs / "erreurs.txt";
      Processus p({VORLANE_HEADLESS}, options);
      if (pendant_l_enregistrement) {
        p.Envoyer("press F4\nrecord " + (d / "bon.webp") + " 12000\n");
        AttendreUnFichierOuvert(p, d);
      } else {
        p.Envoyer("status\n");
        while (const auto ligne = p.Ligne()) {
          if (ligne->starts_with("panel 18")) break;
        }
      }
      kill(p.pid(), signal);
      EXPECT_EQ(p.Attendre(), 128 + signal);
      EXPECT_FALSE(p.SortieNormale());
      EXPECT_EQ(Lire(erreurs / "erreurs.txt"), "");
      EXPECT_EQ(d.Fichiers(), avant);
    }
  }
}

// The same in the middle of a video in each format, once the encoders have
// written part of it.
TEST(HeadlessDefaillances, UnSignalPendantUneVideo) {
  const Dossier erreurs("signal-video-erreurs");
  for (const std::string format : {"mp4", "webm", "mkv"}) {
    SCOPED_TRACE(format);
    const Dossier d("signal-video");
    BonsFichiers(d);
    d.Ecrire("bon." + format, std::string(20'000, 'v'));
    const auto avant = d.Fichiers();
    Processus::Options options;
    options.fichier_erreurs = erreurs / "erreurs.txt";
    Processus p({VORLANE_HEADLESS}, options);
    p.Envoyer("press F4\nrecord " + (d / ("bon." + format)) + " 12000\n");
    AttendreUnFichierOuvert(p, d, 0);
    kill(p.pid(), SIGTERM);
    EXPECT_EQ(p.Attendre(), 128 + SIGTERM);
    EXPECT_EQ(Lire(erreurs / "erreurs.txt"), "");
    EXPECT_EQ(d.Fichiers(), avant);
  }
}

// A full disk: a small file system of the test's own (a tmpfs of 256 KiB on
// the test's folder, mounted in a mount namespace of the test's process,
// which the runner inherits). Each video fails when the disk fills, with
// the system's reason, leaving the good file there before as it was and
// nothing else.
TEST(HeadlessDefaillances, UnDisquePlein) {
  const Dossier d("disque-plein");
  if (unshare(CLONE_NEWNS) != 0) {
    GTEST_SKIP() << "no mount namespace of its own (" << std::strerror(errno)
                 << "): the test mounts a small file system, which needs CAP_SYS_ADMIN";
  }
  ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
  ASSERT_EQ(mount("vorlane-test", d.Chemin().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                  "size=256k,mode=0755"),
            0)
      << std::strerror(errno);
  struct Demonter {
    std::string chemin;
    ~Demonter() { umount2(chemin.c_str(), MNT_DETACH); }
  } demonter{d.Chemin()};
  for (const std::string format : {"mp4", "webm", "mkv"}) {
    SCOPED_TRACE(format);
    for (const auto& f : d.Contenu()) fs::remove(d / f);
    d.Ecrire("bon." + format, std::string(20'000, 'v'));
    const auto avant = d.Fichiers();
    Processus::Options options;
    const std::string dossier = d.Chemin();
    options.avant_exec = [&dossier] {
      if (chdir(dossier.c_str()) != 0) _exit(127);
      LocaleC();
    };
    const Resultat r =
        Lancer({VORLANE_HEADLESS}, "press F4\npress F11\ntick 100\nrecord bon." + format + " 400\n",
               options);
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.erreurs, "vorlane-headless: line 4: cannot write bon." + format +
                             ": No space left on device\n");
    EXPECT_EQ(d.Fichiers(), avant);
  }
}

// An MP4 is written out of order (its index last, at its front): into a
// pipe it is refused, with the reason. WebM and Matroska are written in
// order when they must, and go through the pipe whole.
TEST(HeadlessDefaillances, UneVideoDansUnTube) {
  const Dossier d("video-tube");
  Processus::Options options;
  const std::string dossier = d.Chemin();
  options.avant_exec = [&dossier] {
    if (chdir(dossier.c_str()) != 0) _exit(127);
  };
  for (const std::string format : {"mp4", "webm", "mkv"}) {
    SCOPED_TRACE(format);
    const std::string tube = d / ("tube." + format);
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0) << std::strerror(errno);
    // Opened for reading first, the runner's open does not wait; opened for
    // writing here too, the pipe ends only once the runner is done.
    const int lecture = open(tube.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lecture, 0) << std::strerror(errno);
    const int ecriture = open(tube.c_str(), O_WRONLY);
    ASSERT_GE(ecriture, 0) << std::strerror(errno);
    fcntl(lecture, F_SETFL, 0);
    std::string lu;
    std::thread lecteur([&] {
      char bloc[65536];
      for (ssize_t n; (n = read(lecture, bloc, sizeof bloc)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        lu.append(bloc, static_cast<std::size_t>(n));
      }
    });
    const Resultat r =
        Lancer({VORLANE_HEADLESS}, "press F3\ntick 5\nrecord tube." + format + " 3\n", options);
    close(ecriture);
    lecteur.join();
    close(lecture);
    fs::remove(tube);
    if (format == "mp4") {
      EXPECT_EQ(r.statut, 2);
      EXPECT_EQ(r.erreurs,
                "vorlane-headless: line 3: cannot write tube.mp4: an MP4 needs a regular file "
                "(its index is written last, at its front)\n");
      EXPECT_EQ(lu, "");
      continue;
    }
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    d.Ecrire("lu." + format, lu);
    if (Outil("ffprobe").empty()) GTEST_SKIP() << "ffprobe is not installed (tools/setup.sh)";
    Sondage s = Sonder(d / ("lu." + format));
    ASSERT_EQ(s.flux.size(), 2u) << s.erreurs;
    EXPECT_EQ(s.flux[0]["nb_read_frames"], "3");
    EXPECT_EQ(s.flux[1]["codec_type"], "audio");
  }
}

// A second signal during a command ends the runner at once, even in the
// middle of a write: here the recording goes to a pipe that the test does
// not read yet, so the runner is held writing its last bytes, past its last
// step, when SIGTERM then SIGINT come. Read afterwards, the pipe holds only
// what it held then, not the whole recording.
TEST(HeadlessDefaillances, UnSecondSignalFinitAussitot) {
  const Dossier d("second-signal");
  const std::string tube = d / "r.webp";
  ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0) << std::strerror(errno);
  // Opened first, the runner's open does not wait for a reader.
  const int lecture = open(tube.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(lecture, 0) << std::strerror(errno);
  const int capacite = fcntl(lecture, F_SETPIPE_SZ, 4096);
  ASSERT_GT(capacite, 0) << std::strerror(errno);
  Processus::Options options;
  options.fichier_erreurs = d / "erreurs.txt";
  Processus p({VORLANE_HEADLESS}, options);
  p.Envoyer("press F4\ntick 100\nrecord " + tube + " 10\n");
  // The first bytes in the pipe: the recording is being written out.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int dans_le_tube = 0;
  while (ioctl(lecture, FIONREAD, &dans_le_tube) == 0 && dans_le_tube == 0 &&
         std::chrono::steady_clock::now() < limite) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_GT(dans_le_tube, 0) << "the recording was never written out";
  kill(p.pid(), SIGTERM);
  kill(p.pid(), SIGINT);
  fcntl(lecture, F_SETFL, 0);
  std::string lu;
  char bloc[4096];
  for (ssize_t n; (n = read(lecture, bloc, sizeof bloc)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    ASSERT_GT(n, 0) << std::strerror(errno);
    lu.append(bloc, static_cast<std::size_t>(n));
  }
  close(lecture);
  const int statut = p.Attendre();
  EXPECT_FALSE(p.SortieNormale());
  EXPECT_TRUE(statut == 128 + SIGTERM || statut == 128 + SIGINT) << statut;
  EXPECT_EQ(Lire(d / "erreurs.txt"), "");
  // The WebP's header announces its size: more than the pipe held.
  ASSERT_GE(lu.size(), 8u);
  ASSERT_EQ(lu.substr(0, 4), "RIFF");
  const std::size_t annonce =
      8 + (static_cast<unsigned char>(lu[4]) | static_cast<unsigned char>(lu[5]) << 8 |
           static_cast<unsigned char>(lu[6]) << 16 |
           static_cast<std::size_t>(static_cast<unsigned char>(lu[7])) << 24);
  ASSERT_GT(annonce, static_cast<std::size_t>(capacite));
  EXPECT_LT(lu.size(), annonce) << "the runner went on writing after the second signal";
}

// True once the process catches both SIGTERM and SIGINT.
bool AttrapeLesSignaux(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  for (std::string ligne; std::getline(f, ligne);) {
    if (!ligne.starts_with("SigCgt:")) continue;
    const unsigned long long masque = std::stoull(ligne.substr(7), nullptr, 16);
    const unsigned long long voulus = 1ull << (SIGTERM - 1) | 1ull << (SIGINT - 1);
    return (masque & voulus) == voulus;
  }
  return false;
}

// The desktop program: a signal closes the window as "Quiter" does (status
// 0); a second one, while the first has not been acted on, ends it at once.
TEST(BureauDefaillances, UnSecondSignalFinitTout) {
  const Dossier d("bureau-signal");
  for (bool deux : {false, true}) {
    SCOPED_TRACE(deux ? "two signals" : "one signal");
    Processus::Options options;
    options.fichier_erreurs = d / "erreurs.txt";
    options.avant_exec = [] { setenv("QT_QPA_PLATFORM", "offscreen", 1); };
    Processus p({VORLANE_PROGRAMME}, options);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!AttrapeLesSignaux(p.pid()) && std::chrono::steady_clock::now() < limite) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(AttrapeLesSignaux(p.pid()));
    if (deux) {
      // Stopped, it can act on neither before both have come: the second
      // finds the first not yet acted on.
      kill(p.pid(), SIGSTOP);
      kill(p.pid(), SIGTERM);
      kill(p.pid(), SIGINT);
      kill(p.pid(), SIGCONT);
      const int statut = p.Attendre();
      EXPECT_FALSE(p.SortieNormale());
      EXPECT_TRUE(statut == 128 + SIGTERM || statut == 128 + SIGINT) << statut;
    } else {
      kill(p.pid(), SIGTERM);
      EXPECT_EQ(p.Attendre(), 0);
      EXPECT_TRUE(p.SortieNormale());
    }
  }
}

// A reader that goes away (as "| head -n 1" does) ends the run quietly, by
// SIGPIPE, as it ends the standard tools.
TEST(HeadlessDefaillances, UnLecteurQuiPartFinitSansMessage) {
  const Dossier d("sigpipe");
  Processus::Options options;
  options.fichier_erreurs = d / "erreurs.txt";
  Processus p({VORLANE_HEADLESS}, options);
  std::string script;
  // Far more than a pipe holds.
  for (int i = 0; i < 50; ++i) script += "dump tab_jeteau\n";
  p.Envoyer(script);
  p.FermerEntree();
  EXPECT_EQ(p.Ligne(), "tab_jeteau 0 attente 47 0 0 0 0 0 0 0 0 0 0 0 0 0");
  p.FermerSortie();
  EXPECT_EQ(p.Attendre(), 128 + SIGPIPE);
  EXPECT_EQ(Lire(d / "erreurs.txt"), "");
}

// The system's reason in the user's language, the rest unchanged.
TEST(HeadlessDefaillances, RaisonDansLaLangueDeLUtilisateur) {
  if (!LocaleFrancaise()) GTEST_SKIP() << "fr_FR.UTF-8 is not installed (tools/setup.sh makes it)";
  const Dossier d("francais");
  BonsFichiers(d);
  const auto avant = d.Fichiers();
  locale_t francaise = newlocale(LC_ALL_MASK, "fr_FR.UTF-8", locale_t{});
  const std::string raison = strerror_l(ENOTDIR, francaise);
  freelocale(francaise);
  Processus::Options options;
  const std::string dossier = d.Chemin();
  options.avant_exec = [&dossier] {
    if (chdir(dossier.c_str()) != 0) _exit(127);
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
  };
  const Resultat r = Lancer({VORLANE_HEADLESS}, "png bon.png/x.png\n", options);
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.erreurs, "vorlane-headless: line 1: cannot write bon.png/x.png: " + raison + "\n");
  EXPECT_EQ(d.Fichiers(), avant);
}

}  // namespace
