/*
 * Runs an openssl s_server child process for HTTPS tests, and holds a bare listening socket for
 * clients that should get no answer. The LocalHttpsServer constructor makes the certificate, picks
 * a port, forks the server and returns once a connection succeeds or the wait runs out; the
 * destructor ends the child. Serve only writes to disk, and the child finds the file because its
 * working directory is the served folder.
 */
#include "local_https_server.h"

#include "run_program.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

namespace {

int BoundSocket(int* port) {
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname reads back below.
  addr.sin_port = 0;
  if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (s >= 0) close(s);
    return -1;
  }
  socklen_t len = sizeof addr;
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  *port = ntohs(addr.sin_port);
  return s;
}

bool CanConnect(int port) {
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(uint16_t(port));
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(s);
  return ok;
}

}  // namespace

// Binds a socket to learn a free port, then closes it so that another process can bind it. Gives 0
// if no socket could be bound.
int UnusedLoopbackPort() {
  int port = 0;
  int s = BoundSocket(&port);
  if (s >= 0) close(s);
  return port;
}

LocalHttpsServer::LocalHttpsServer(const std::string& folder) : folder_(folder) {
  std::string key = folder_ + "/test-key.pem";
  certificate_ = folder_ + "/test-cert.pem";
  ProgramResult made =
      RunProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                  "-out", certificate_, "-days", "2", "-subj", "/CN=localhost", "-addext",
                  "subjectAltName=IP:127.0.0.1,DNS:localhost"});
  // Leaves pid_ at -1 and port_ at 0, so Started() is false and the destructor has no child to
  // stop.
  if (made.exitCode != 0) return;
  port_ = UnusedLoopbackPort();
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(folder_.c_str()) != 0) _exit(127);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::string accept = "127.0.0.1:" + std::to_string(port_);
    execlp("openssl", "openssl", "s_server", "-quiet", "-WWW", "-accept", accept.c_str(), "-key",
           key.c_str(), "-cert", certificate_.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Polls until the child listens: 200 tries, 25 ms apart, give it about 5 seconds.
  for (int i = 0; i < 200 && pid_ > 0; ++i) {
    if (CanConnect(port_)) return;
    usleep(25000);
  }
  // Makes Started() false, while pid_ stays set so that the destructor still stops the child.
  port_ = 0;
}

LocalHttpsServer::~LocalHttpsServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

void LocalHttpsServer::Serve(const std::string& path, const std::string& content) const {
  std::filesystem::path file = std::filesystem::path(folder_) / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

SilentServer::SilentServer() {
  socket_ = BoundSocket(&port_);
  // Nothing calls accept: the kernel completes the handshakes from the backlog, so clients connect
  // and then wait.
  if (socket_ >= 0) listen(socket_, 8);
}

SilentServer::~SilentServer() {
  if (socket_ >= 0) close(socket_);
}

}  // namespace testsupport
