/*
 * Implements the automation interface with Windows COM, where members are found by name at run
 * time. WindowsComRuntime turns a program ID into a running server, and DispatchObject wraps that
 * server and each object its calls return. A call looks up the identifiers of its names, packs its
 * values into VARIANTs and invokes the member; check turns a failed result into an Error. A thread
 * must call initialize before create, and must let go of its objects before uninitialize.
 */
#include "doc/convert/automation.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/error.h"
#include "base/handle.h"

namespace velmora::convert {
namespace {

// The names of servers and members are ASCII.
std::wstring wide(const std::string& name) {
  return {name.begin(), name.end()};
}

void check(HRESULT result, const std::string& what) {
  if (SUCCEEDED(result)) return;
  std::array<char, 16> code{};
  // Eight hexadecimal digits, as in 0x80004005, take eleven characters with the prefix and the
  // final zero, so sixteen are enough.
  std::snprintf(code.data(), code.size(), "0x%08lX", static_cast<unsigned long>(result));
  throw Error("COM 调用失败: " + what + " (" + code.data() + ")");
}

void release(IDispatch* object) {
  object->Release();
}

// An array of these is an array of VARIANTs.
struct Variant : VARIANT {
  // Marks the value as empty, so that the destructor can clear one that was never assigned.
  Variant() { VariantInit(this); }
  ~Variant() { VariantClear(this); }
  // Two copies would free the same string or release the same object twice.
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;

  // Expects a fresh Variant: it overwrites the fields without clearing them, so a string held
  // before would leak.
  void assign(const AutomationValue& value) {
    if (const bool* truth = std::get_if<bool>(&value)) {
      vt = VT_BOOL;
      boolVal = *truth ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (const int* number = std::get_if<int>(&value)) {
      vt = VT_I4;
      lVal = *number;
    } else {
      vt = VT_BSTR;
      // Slashes become the backslashes that Windows programs expect. The string belongs to this
      // Variant, and VariantClear frees it.
      bstrVal = SysAllocString(
          std::filesystem::path(std::get<std::filesystem::path>(value)).make_preferred().c_str());
    }
  }
};
// Invoke steps through the array by the size of a VARIANT, so Variant must not gain a field.
static_assert(sizeof(Variant) == sizeof(VARIANT));

class DispatchObject final : public AutomationObject {
public:
  // Takes over the caller's reference.
  explicit DispatchObject(IDispatch* object) : object_(object) {}

  void set(const std::string& property, const AutomationValue& value) override {
    Variant argument;
    argument.assign(value);
    // COM wants the new value of a property passed as a named argument with this special
    // identifier.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&argument, &put, 1, 1};
    check(object_->Invoke(identifiers({wide(property)}, property).front(), IID_NULL, LOCALE_USER_DEFAULT,
                          DISPATCH_PROPERTYPUT, &parameters, nullptr, nullptr, nullptr),
          property);
  }

  std::unique_ptr<AutomationObject> call(const std::string& member,
                                         const std::vector<AutomationArgument>& arguments) override {
    // Invoke takes the arguments from last to first, which puts the named ones in front.
    std::vector<std::wstring> names{wide(member)};
    // Built at its full size, because a Variant can be neither copied nor moved.
    std::vector<Variant> values(arguments.size());
    auto value = values.begin();
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument, ++value) {
      value->assign(argument->value);
      // Identifiers are matched with the front of `values`, so positional arguments must come
      // first in `arguments`. Opening a path with ReadOnly and AddToRecentFiles gives the values
      // AddToRecentFiles, ReadOnly, path and two named identifiers in that same order.
      if (!argument->name.empty()) names.push_back(wide(argument->name));
    }
    std::vector<DISPID> ids = identifiers(names, member);
    const auto named = static_cast<UINT>(ids.size() - 1);
    DISPPARAMS parameters{values.data(), named ? &ids[1] : nullptr, static_cast<UINT>(values.size()), named};
    Variant result;
    // Both flags are passed, so that one method serves properties such as Documents and methods
    // such as Open.
    check(object_->Invoke(ids.front(), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                          &parameters, &result, nullptr, nullptr),
          member);
    // Null means that the call returned no object, not that it failed; a failure has thrown by
    // now.
    if (result.vt != VT_DISPATCH || !result.pdispVal) return nullptr;
    // `result` gives up its reference when it is cleared, so the new wrapper needs one of its own.
    result.pdispVal->AddRef();
    return std::make_unique<DispatchObject>(result.pdispVal);
  }

private:
  // Of a member, and then of its named arguments.
  std::vector<DISPID> identifiers(std::vector<std::wstring> names, const std::string& member) const {
    // The pointers lead into `names`, which is held by value and must not change until the lookup
    // is done.
    std::vector<LPOLESTR> pointers(names.size());
    std::ranges::transform(names, pointers.begin(), [](std::wstring& name) { return name.data(); });
    std::vector<DISPID> ids(names.size());
    check(object_->GetIDsOfNames(IID_NULL, pointers.data(), static_cast<UINT>(pointers.size()),
                                 LOCALE_USER_DEFAULT, ids.data()),
          member);
    return ids;
  }

  Handle<IDispatch, release> object_;
};

class WindowsComRuntime final : public ComRuntime {
public:
  // Looks only for the registry key, so the server is not started.
  bool is_registered(const std::string& prog_id) override {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, wide(prog_id).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }

  void initialize() override {
    // A thread that was already initialized in this mode reports success too, and each success
    // needs its own CoUninitialize.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
      check(CoInitialize(nullptr), "CoInitialize");
  }

  void uninitialize() override { CoUninitialize(); }

  std::unique_ptr<AutomationObject> create(const std::string& prog_id) override {
    CLSID server;
    check(CLSIDFromProgID(wide(prog_id).c_str(), &server), prog_id);
    void* object = nullptr;
    check(CoCreateInstance(server, nullptr, CLSCTX_SERVER, IID_IDispatch, &object), prog_id);
    return std::make_unique<DispatchObject>(static_cast<IDispatch*>(object));
  }
};

}  // namespace

std::unique_ptr<ComRuntime> windows_com_runtime() {
  return std::make_unique<WindowsComRuntime>();
}

}  // namespace velmora::convert
