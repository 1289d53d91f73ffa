// The opt-in tick log: a log that cannot be written is said once, and the
// show goes on without it.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/journalticks.h"
#include "dossier.h"

namespace {

using namespace std::chrono_literals;

TEST(JournalTicks, UnFichierQuOnNePeutOuvrirEstSignaleUneFois) {
  setenv("VORLANE_TICK_LOG", "/nonexistent-dir/ticks.log", 1);
  testing::internal::CaptureStderr();
  const auto journal = JournalTicks::DeLEnvironnement();
  const std::string erreurs = testing::internal::GetCapturedStderr();
  unsetenv("VORLANE_TICK_LOG");
  EXPECT_EQ(journal, nullptr);
  EXPECT_EQ(erreurs, "vorlane: cannot write the tick log /nonexistent-dir/ticks.log: " +
                         std::string(std::strerror(ENOENT)) + "\n");
}

TEST(JournalTicks, UneEcritureQuiEchoueEstSignaleeUneFois) {
  const Dossier d("journal-plein");
  const std::string chemin = DispositifPlein(d);
  if (chemin.empty()) GTEST_SKIP() << "no full device could be made in a folder";
  std::FILE* plein = std::fopen(chemin.c_str(), "w");
  ASSERT_NE(plein, nullptr);
  testing::internal::CaptureStderr();
  {
    JournalTicks journal(plein, chemin);
    const auto t = JournalTicks::Horloge::now();
    // A line a second: three lines asked for, and the end's.
    for (int i = 1; i <= 3; ++i) journal.Tick(t + i * 1s, t + i * 1s + 1ms);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "vorlane: cannot write the tick log " + chemin +
                                                        ": " + std::string(std::strerror(ENOSPC)) +
                                                        "\n");
}

}  // namespace
