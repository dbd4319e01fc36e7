// The settings files (configuration, theme, language) replaced by what a user's folder can hold
// by mistake or on purpose: a FIFO, links to endless devices, a folder, a file too large to be
// one of ours. Every reader and writer must give up at once, without waiting and without
// reading without end, and leave the thing as it was. Each case runs under a watchdog that ends
// the test program when a case hangs or grows the process past 1 GB, so that a fault fails the
// test instead of stalling the machine.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/intl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "app_theme.h"
#include "config_file.h"
#include "frame_ids.h"
#include "language_file.h"
#include "test_paths.h"
#include "token_reader.h"

namespace {

constexpr int kWatchdogSeconds = 30;
constexpr long kWatchdogBytes = 1L << 30;

long ResidentBytes() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

// Runs `body` on a thread of its own while this one watches it.
void Watched(const std::string& what, const std::function<void()>& body) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    body();
    done = true;
  });
  const auto start = std::chrono::steady_clock::now();
  while (!done) {
    const bool late =
        std::chrono::steady_clock::now() - start > std::chrono::seconds(kWatchdogSeconds);
    if (late || ResidentBytes() > kWatchdogBytes) {
      std::fprintf(stderr, "%s: %s\n", what.c_str(), late ? "no end (hangs)" : "reads without end");
      std::fflush(stderr);
      std::_Exit(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  worker.join();
}

// What stands where a settings file belongs.
struct Kind {
  const char* name;
  // Makes it at `path`; `bound` is the size limit of the file's reader.
  std::function<void(const std::string& path, std::int64_t bound)> make;
  bool readable;  // a regular file within the bound: read to its end
  bool writable;  // a regular file: replaced by a writer
};

void MakeSized(const std::string& path, std::int64_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, size), 0);  // sparse: NUL bytes that cost no disk
  close(fd);
}

const Kind kKinds[] = {
    {"a FIFO", [](const std::string& p, std::int64_t) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
     false, false},
    {"a link to /dev/zero",
     [](const std::string& p, std::int64_t) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); },
     false, false},
    {"a link to /dev/urandom",
     [](const std::string& p, std::int64_t) { ASSERT_EQ(symlink("/dev/urandom", p.c_str()), 0); },
     false, false},
    {"a folder", [](const std::string& p, std::int64_t) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); },
     false, false},
    {"a file one byte over the bound",
     [](const std::string& p, std::int64_t bound) { MakeSized(p, bound + 1); }, false, true},
    {"NUL bytes up to the bound",
     [](const std::string& p, std::int64_t bound) { MakeSized(p, bound); }, true, true},
};

// One reader or writer of a settings file, and the check of what it did with a file of `kind`.
struct Access {
  const char* name;
  std::int64_t bound;
  std::function<void(const std::string& path, const Kind& kind)> run;
};

// The thing at `path` as lstat and readlink see it, to tell that a writer left it alone.
std::string Describe(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) return "nothing";
  char target[256] = {};
  if (S_ISLNK(status.st_mode) && readlink(path.c_str(), target, sizeof target - 1) > 0) {
    return std::string("a link to ") + target;
  }
  return "mode " + std::to_string(status.st_mode & S_IFMT) + ", " + std::to_string(status.st_size) +
         " bytes";
}

void ExpectWrittenOrLeftAlone(bool written, const std::string& path, const Kind& kind,
                              const std::string& before) {
  EXPECT_EQ(written, kind.writable);
  if (!kind.writable) {
    EXPECT_EQ(Describe(path), before);
  }
}

const Access kAccesses[] = {
    {"the window placement", kMaxConfigFileBytes,
     [](const std::string& path, const Kind&) {
       WindowPlacement placement;
       EXPECT_FALSE(ReadWindowPlacement(path, placement));
     }},
    {"the other settings", kMaxConfigFileBytes,
     [](const std::string& path, const Kind&) {
       FrameSettings settings;
       EXPECT_FALSE(ReadFrameSettings(path, settings, kRecentListSize));
     }},
    {"the theme", kMaxTokenFileBytes,
     [](const std::string& path, const Kind& kind) {
       currentTheme = &themes[0];
       EXPECT_EQ(LoadThemeFile(path.c_str()), kind.readable);
       EXPECT_EQ(currentTheme, &themes[0]);
       EXPECT_FALSE(IsTokenFileOpen());
     }},
    {"the language", kMaxLanguageFileBytes,
     [](const std::string& path, const Kind&) {
       EXPECT_EQ(ReadLanguageFile(path), std::optional<int>(wxLANGUAGE_ENGLISH));
     }},
    {"the configuration written", kMaxConfigFileBytes,
     [](const std::string& path, const Kind& kind) {
       const std::string before = Describe(path);
       ConfigContents contents;
       contents.strength = 6;
       ExpectWrittenOrLeftAlone(WriteConfigFile(path, contents), path, kind, before);
     }},
    {"the language written", kMaxLanguageFileBytes,
     [](const std::string& path, const Kind& kind) {
       const std::string before = Describe(path);
       ExpectWrittenOrLeftAlone(WriteLanguageFile(path, "fr"), path, kind, before);
     }},
};

TEST(SettingsFilesTest, WhatIsNoSettingsFileIsGivenUpAtOnceAndLeftAsItWas) {
  int cases = 0;
  for (const Kind& kind : kKinds) {
    for (const Access& access : kAccesses) {
      const std::string what = std::string(access.name) + " from " + kind.name;
      const std::string path = testpaths::ScratchDir() + "/case " + std::to_string(++cases);
      kind.make(path, access.bound);
      Watched(what, [&] {
        SCOPED_TRACE(what);
        access.run(path, kind);
      });
    }
  }
  RecordProperty("cases", cases);
}

}  // namespace
