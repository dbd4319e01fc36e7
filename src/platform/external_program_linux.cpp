/*
 * Finds, runs and launches other programs through posix_spawnp. RunProgram connects the child's
 * output and error to two pipes, drains both until they close and only then collects the exit
 * status. SpawnDetached starts a child in its own session without pipes and leaves the waiting to
 * a detached thread; OpenWithDefaultApplication builds on it after looking up the opener on PATH.
 */
#include "external_program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// The regular-file test matters because folders usually carry the execute permission too.
bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The pointers borrow the strings of `argv`, which must stay alive and unchanged until the spawn
// call returns. The closing null marks the end of the vector for exec.
std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  for (const std::string& a : argv) pointers.push_back(const_cast<char*>(a.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Splits `text` into lines and moves complete ones into `lines`; the unfinished rest stays.
void TakeLines(std::string& text, std::vector<std::string>& lines) {
  // "a\r\nb\nc" yields "a" and "b" and leaves "c", which the next read may continue.
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
    size_t end = (nl > start && text[nl - 1] == '\r') ? nl - 1 : nl;
    lines.push_back(text.substr(start, end - start));
  }
  text.erase(0, start);
}

// Ties the spawn actions and attributes to a scope, so that every return path destroys them.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attr_);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attr_);
  }
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
};

// A program that calls exit(3) gives 3; one ended by a signal has no exit code and gives -1.
int ExitCodeOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Keeps the last kMaxErrorLines lines of `lines`, each at most kMaxErrorLineBytes long.
void TrimErrors(std::vector<std::string>& lines) {
  // With 70 lines the first 6 go and the latest 64 stay.
  if (lines.size() > kMaxErrorLines) lines.erase(lines.begin(), lines.end() - kMaxErrorLines);
  for (std::string& line : lines) {
    if (line.size() > kMaxErrorLineBytes) line.resize(kMaxErrorLineBytes);
  }
}

// One pipe from the program, read as lines into `lines`.
struct PipeLines {
  // Set to -1 once closed, which takes the pipe out of the polling.
  int fd;
  std::vector<std::string>* lines;
  bool bounded;  // standard error: only the end is kept
  std::string pending;

  // Reads what is there; false once the pipe is closed (or broken), and then the last,
  // unfinished line counts too.
  bool ReadSome() {
    char buffer[16384];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      pending.append(buffer, size_t(n));
      TakeLines(pending, *lines);
      // Keeps memory bounded when error output comes without line ends: the first 4096 bytes
      // become an entry and the rest of the pending text is dropped.
      if (bounded && pending.size() > kMaxErrorLineBytes) {
        lines->push_back(pending.substr(0, kMaxErrorLineBytes));
        pending.clear();
      }
    } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      // An interrupted or empty read is not the end of the pipe, so it stays open for another
      // poll.
      return true;
    } else {
      if (!pending.empty()) lines->push_back(pending);
      close(fd);
      fd = -1;
    }
    if (bounded) TrimErrors(*lines);
    return fd >= 0;
  }
};

// Collects standard output and error until the program has closed both, calling
// `whileWaiting` about every 50 ms.
void ReadUntilClosed(int outFd, int errFd, ProgramRun& run,
                     const std::function<void()>& whileWaiting) {
  PipeLines pipes[2] = {{outFd, &run.output, false, {}}, {errFd, &run.errors, true, {}}};
  for (;;) {
    pollfd pfds[2];
    PipeLines* polled[2];
    nfds_t count = 0;
    for (PipeLines& p : pipes) {
      if (p.fd < 0) continue;
      pfds[count] = {p.fd, POLLIN, 0};
      polled[count++] = &p;
    }
    if (count == 0) return;
    // Without a callback there is nothing to do between reads, so the wait has no time limit.
    int ready = poll(pfds, count, whileWaiting ? 50 : -1);
    if (ready < 0 && errno != EINTR) {
      for (nfds_t i = 0; i < count; ++i) close(polled[i]->fd);
      return;
    }
    // After a time-out or an interrupted poll no descriptor is read. Any event counts, not just
    // POLLIN, because a closed pipe may report only POLLHUP and read must then see the end.
    for (nfds_t i = 0; ready > 0 && i < count; ++i) {
      if (pfds[i].revents != 0) polled[i]->ReadSome();
    }
    if (whileWaiting) whileWaiting();
  }
}

}  // namespace

std::string FindExternalProgram(const std::string& name, const std::string& folder) {
  if (name.empty()) return std::string();
  if (!folder.empty()) {
    std::string inFolder = folder;
    if (inFolder.back() != '/') inFolder += '/';
    inFolder += name;
    if (IsExecutableFile(inFolder)) return inFolder;
  }
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // `<=` lets an empty last entry count: "/bin:" has size 5, and the pass with start 5 finds an
  // empty name, which stands for the current folder.
  while (start <= dirs.size()) {
    size_t colon = dirs.find(':', start);
    if (colon == std::string::npos) colon = dirs.size();
    std::string dir = dirs.substr(start, colon - start);
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    start = colon + 1;
  }
  return std::string();
}

ProgramRun RunProgram(const std::vector<std::string>& argv,
                      const std::function<void()>& whileWaiting) {
  ProgramRun run;
  if (argv.empty() || argv[0].empty()) return run;
  int out[2], err[2];
  // Close-on-exec keeps these descriptors out of the started program; the copies that dup2 makes
  // on 1 and 2 lack the flag and survive exec.
  if (pipe2(out, O_CLOEXEC) != 0) return run;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return run;
  }
  SpawnSetup setup;
  posix_spawn_file_actions_addopen(&setup.actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&setup.actions_, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&setup.actions_, err[1], STDERR_FILENO);
  std::vector<char*> args = ArgvPointers(argv);
  pid_t pid = -1;
  int spawned = posix_spawnp(&pid, args[0], &setup.actions_, &setup.attr_, args.data(), environ);
  // The parent must give up its write ends, or the pipes would never report their end and
  // ReadUntilClosed would not return.
  close(out[1]);
  close(err[1]);
  if (spawned != 0) {
    close(out[0]);
    close(err[0]);
    return run;
  }
  // Reading comes before waiting, since a program blocked on a full pipe would never exit.
  ReadUntilClosed(out[0], err[0], run, whileWaiting);
  int status = 0;
  for (;;) {
    // WNOHANG is set only when there is a callback, so a result of 0, and with it the call below,
    // occurs only then.
    pid_t done = waitpid(pid, &status, whileWaiting ? WNOHANG : 0);
    if (done == pid) {
      run.exitCode = ExitCodeOf(status);
      break;
    }
    if (done < 0 && errno != EINTR) break;
    if (done == 0) {
      whileWaiting();
      usleep(20000);
    }
  }
  return run;
}

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
  SpawnSetup setup;
  posix_spawn_file_actions_addopen(&setup.actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // A session of its own detaches the child from this process's controlling terminal.
  posix_spawnattr_setflags(&setup.attr_, POSIX_SPAWN_SETSID);
  std::vector<char*> args = ArgvPointers(argv);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &setup.actions_, &setup.attr_, args.data(), environ) != 0)
    return false;
  // Reap it when it ends so that no zombie stays behind; the child outlives this process.
  std::thread([pid] {
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

bool OpenWithDefaultApplication(const std::string& fileOrUrl) {
  std::string opener = FindExternalProgram("xdg-open", std::string());
  if (opener.empty() || fileOrUrl.empty()) return false;
  return SpawnDetached({opener, fileOrUrl});
}

}  // namespace platform
