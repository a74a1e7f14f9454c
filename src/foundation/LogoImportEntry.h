#pragma once

#include <string>

namespace kelvray {

// One package of the downloadable logo-package list, as listed.
class LogoImportEntry {
 public:
  LogoImportEntry(std::string urlEncrypted, std::string desc, std::string author, std::string size);

  // The listed address's host, shown as the package's source; empty when the
  // address has none.
  std::string getHostOnly() const;
  // The address to download: a last path part without "." is the scrambled
  // form of the real file name (see decryptFilename); one with "." is used as
  // listed. Only that part changes: a trailing "/", a query and a fragment
  // are kept as they are, and an address with no path part is used as listed.
  std::string getDecryptedURL() const;
  // Drops the first and the last character and reverses the rest; fewer than
  // two characters give an empty name.
  static std::string decryptFilename(const std::string& name);

  const std::string& urlEncrypted() const { return urlEncrypted_; }
  const std::string& desc() const { return desc_; }
  const std::string& author() const { return author_; }
  const std::string& size() const { return size_; }

  void debug() const;

 private:
  std::string urlEncrypted_;
  std::string desc_;
  std::string author_;
  std::string size_;
};

}  // namespace kelvray
