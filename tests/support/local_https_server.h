// An HTTPS server on the loopback address for tests: openssl s_server serving the files of a
// folder, with a certificate made for the test (trusted only through its CA file).
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

class LocalHttpsServer {
 public:
  // Makes a key and a self-signed certificate for 127.0.0.1 / localhost in `folder`, and serves
  // `folder`'s files. Check Started() before use.
  explicit LocalHttpsServer(const std::string& folder);
  ~LocalHttpsServer();
  LocalHttpsServer(const LocalHttpsServer&) = delete;
  LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

  bool Started() const { return pid_ > 0 && port_ > 0; }
  int Port() const { return port_; }
  // The certificate to trust, for the client under test.
  const std::string& CaFile() const { return certificate_; }
  // Writes a file that the server then serves under "/" + `path`.
  void Serve(const std::string& path, const std::string& content) const;

 private:
  std::string folder_;
  std::string certificate_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// A TCP listener on the loopback address that accepts connections and never answers.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  int Port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// A loopback port on which nothing listens.
int UnusedLoopbackPort();

}  // namespace testsupport
