/*
 * Hands out the paths of a certificate and key kept in a folder, replacing the pair when its
 * checks fail. certificateIn asks usable first and returns early if the pair passes; otherwise it
 * builds a P-256 key and a certificate in memory, signs the certificate with that key and writes
 * both files. Detected failures leave through fail as exceptions, and the unique_ptr aliases free
 * the OpenSSL objects on the way out.
 */
#include "services/Certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>

namespace services {

namespace {

template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Ext = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

void fail(const std::string& what) { throw std::runtime_error("service certificate: " + what); }

void addExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  // X509_add_ext stores a copy, so ext still frees its own object; -1 appends it after the others.
  Ext ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
  if (!ext || X509_add_ext(cert, ext.get(), -1) != 1) {
    fail("extension not added");
  }
}

// Written beside its place and renamed over it: a crash never leaves half a file, and the
// key is never readable by others, not even for a moment.
void writeFile(const std::string& path, mode_t mode, bool (*write)(FILE*, void*), void* what) {
  const std::string part = path + ".new";
  ::unlink(part.c_str());
  // O_EXCL makes this call the creator of the file, so mode applies from the start; an existing
  // file would keep its old mode.
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "wb");
  if (f == nullptr) {
    // A failed fdopen leaves the descriptor open, so it is closed here.
    if (fd >= 0) ::close(fd);
    fail(part + ": not writable");
  }
  // The bytes are forced to disk before the rename gives them the final name.
  const bool ok = write(f, what) && std::fflush(f) == 0 && ::fsync(fd) == 0;
  // fclose comes first in the condition, so the stream is closed even when writing failed.
  if (std::fclose(f) != 0 || !ok || ::rename(part.c_str(), path.c_str()) != 0) {
    ::unlink(part.c_str());
    fail(path + ": not written");
  }
}

// The kept pair when it is sound and lasts at least another day.
bool usable(const CertificateFiles& files) {
  FILE* c = std::fopen(files.certificate.c_str(), "rb");
  if (c == nullptr) return false;
  Cert cert(PEM_read_X509(c, nullptr, nullptr, nullptr));
  std::fclose(c);
  FILE* k = std::fopen(files.key.c_str(), "rb");
  if (k == nullptr) return false;
  Key key(PEM_read_PrivateKey(k, nullptr, nullptr, nullptr));
  std::fclose(k);
  // A crash between the two renames leaves a new key beside an old certificate; this check rejects
  // such a pair.
  if (!cert || !key || X509_check_private_key(cert.get(), key.get()) != 1) return false;
  time_t tomorrow = std::time(nullptr) + 24 * 60 * 60;
  // Both comparisons return 0 on an unreadable date, so the strict signs reject that too.
  return X509_cmp_time(X509_get0_notAfter(cert.get()), &tomorrow) > 0 &&
         X509_cmp_current_time(X509_get0_notBefore(cert.get())) < 0;
}

}  // namespace

CertificateFiles certificateIn(const std::string& folder) {
  CertificateFiles files{folder + "/service.crt", folder + "/service.key"};
  if (usable(files)) {
    // A key someone made readable to others is the owner's again.
    struct stat st {};
    if (::stat(files.key.c_str(), &st) == 0 && (st.st_mode & 077) != 0 && ::chmod(files.key.c_str(), 0600) != 0) {
      fail(files.key + ": not made private");
    }
    return files;
  }
  Key key(EVP_EC_gen("P-256"));
  if (!key) {
    fail("no key");
  }
  Cert cert(X509_new());
  if (!cert) {
    fail("no certificate");
  }
  // The field counts from zero: 2 means version 3, which extensions need.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(std::time(nullptr)));
  // Starts a minute back, so that usable's strict start check passes at once.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 365);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                             0);
  X509_set_issuer_name(cert.get(), name);
  addExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
  // The signature covers all the fields and extensions, so signing comes last.
  if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
    fail("not signed");
  }
  writeFile(files.key, 0600,
            [](FILE* f, void* k) {
              return PEM_write_PrivateKey(f, static_cast<EVP_PKEY*>(k), nullptr, nullptr, 0, nullptr, nullptr) == 1;
            },
            key.get());
  writeFile(files.certificate, 0644,
            [](FILE* f, void* c) { return PEM_write_X509(f, static_cast<X509*>(c)) == 1; }, cert.get());
  return files;
}

}  // namespace services
