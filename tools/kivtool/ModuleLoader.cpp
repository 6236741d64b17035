#include "tools/kivtool/ModuleLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "base/Notices.h"
#include "tools/kivtool/ToolModule.h"

namespace kiv {
namespace {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

// The entry from the first folder that holds the module; null with the reason in `why` otherwise.
CommandRun FindInModule(const char* entry, std::string& why) {
    const std::filesystem::path program = ProgramFolder();
    const std::filesystem::path folders[] = {program, (program / "../lib/lumora-portal").lexically_normal()};
    why = std::string(ToolModule) + " is in neither " + folders[0].string() + " nor " + folders[1].string() + ".";
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path file = folder / ToolModule;
        std::error_code error;
        if (!std::filesystem::exists(file, error)) continue;
        // Kept loaded until the program ends: the command's objects live in it.
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = dlerror();  // the module's own libraries are missing, most likely
            continue;
        }
        if (void* found = dlsym(module, entry)) return reinterpret_cast<CommandRun>(found);
        why = file.string() + " has no " + entry + " (a module of another version?)";
    }
    return nullptr;
}

}  // namespace

int RunInModule(const char* entry, const Invocation& call, Notices& notices) {
    std::string why;
    const CommandRun run = FindInModule(entry, why);
    if (!run) {
        notices.ShowError("this command's libraries cannot be loaded: " + why);
        return Failed;
    }
    return run(call, notices);
}

}  // namespace kiv
