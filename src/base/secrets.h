// Access keys, kept in the current user's protected credential store.
#pragma once

#include <stop_token>
#include <string>

namespace velmora {

struct SecretLookup {
  bool store_available = false;  // false when none runs, it stays locked, or it did not answer in time
  std::string value;             // empty when the store holds none of that name
};

// The calls block, on any thread, until the store answers, half a minute has passed (the user may be asked to
// unlock it) or `stop` is requested. They never throw, and never fall back to a plain file.
class SecretStore {
public:
  virtual ~SecretStore() = default;

  virtual SecretLookup read(const std::string& name, const std::stop_token& stop = {}) = 0;
  // False when no store took it.
  virtual bool write(const std::string& name, const std::string& value, const std::stop_token& stop = {}) = 0;
  // True also when there was nothing to remove.
  virtual bool remove(const std::string& name, const std::stop_token& stop = {}) = 0;
};

// The platform's store, which needs a QCoreApplication, or the one that was put in its place.
SecretStore& secret_store();

// For tests. Null brings the platform's store back.
void replace_secret_store(SecretStore* store);

}  // namespace velmora
