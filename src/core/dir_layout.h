// Where Velmora keeps its files. The per-user folders are created on demand and owner-only, because the
// records hold the originals; failing that throws Error. All of this needs a QCoreApplication.
#pragma once

#include <string_view>

#include "base/files.h"

namespace velmora {

Path config_dir();
Path data_dir();
Path text_exports_dir();
Path resolve_writable_config_file(std::string_view name);

// The folder of the running program, with links resolved.
Path executable_dir();

// Whether the programs in that folder were put in place by `cmake --install`.
bool is_packaged_build(const Path& program_dir = executable_dir());

// <prefix>/share/velmora in a packaged build, and the build folder in a development run.
Path resolve_app_root(const Path& program_dir = executable_dir());

// Where a packaged build keeps its models: in its own "adv_util" if this user can write there, else in the
// user's. So a model that is damaged or out of date can always be replaced.
Path writable_model_store(const Path& app_root);

// The model store of the installation whose programs lie in `program_dir`: that one, or the build folder's.
Path resolve_adv_util_dir(const Path& program_dir);

// `folder`/`name` if nothing has that name, else the first free one of "stem (2).ext", "stem (3).ext" and so
// on.
Path allocate_export_path(const Path& folder, const Path& name);

// Writes `bytes` under such a name and returns it. The name appears only when the file is complete, and never
// replaces a file, not even one that another process makes at the same moment.
Path write_new_file(const Path& folder, const Path& name, std::string_view bytes);

}  // namespace velmora
