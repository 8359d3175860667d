// OBJ models as the game imports them: the bytes go to a file that the game's importer reads (Assimp
// with the game's post-processing). Whatever the file, the import fails with a reason or gives meshes
// whose every index names one of the mesh's vertices.

#include "render/ModelImporter.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// One file per fuzzing process, removed when the process ends normally.
struct ScratchFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vexa_fuzz_obj_" + std::to_string(getpid()) + ".obj");
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file;
    std::ofstream(file.path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::vector<ImportedMesh> meshes;
    std::string error;
    if (!ModelImporter::importScene(file.path.string(), meshes, error)) {
        if (!meshes.empty())
            std::abort();
        return 0;
    }
    for (const ImportedMesh& mesh : meshes)
        for (const std::uint32_t index : mesh.indices)
            if (index >= mesh.vertices.size())
                std::abort();
    return 0;
}
