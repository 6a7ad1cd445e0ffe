#pragma once

#include <map>
#include <mutex>

#include "base/secrets.h"

namespace velmora::test {

// The credential store of this process while it lives. Without one, tests run as if the machine had no store.
class MemorySecrets : public SecretStore {
public:
  MemorySecrets() { replace_secret_store(this); }
  ~MemorySecrets() override { replace_secret_store(nullptr); }

  SecretLookup read(const std::string& name, const std::stop_token& = {}) override {
    const std::scoped_lock lock(mutex_);
    return {true, values_[name]};
  }
  bool write(const std::string& name, const std::string& value, const std::stop_token& = {}) override {
    const std::scoped_lock lock(mutex_);
    values_[name] = value;
    return true;
  }
  bool remove(const std::string& name, const std::stop_token& stop = {}) override {
    return write(name, {}, stop);
  }

private:
  std::mutex mutex_;
  std::map<std::string, std::string> values_;
};

}  // namespace velmora::test
