#pragma once

#include <glm/glm.hpp>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A triangle model in the making, written as a Wavefront OBJ file with its MTL material library.
//
// Positions are in the model's own coordinates (metres), texture coordinates follow the OBJ
// convention (v = 0 at the bottom of the image; the game's importer flips v when it loads), normals
// are unit vectors. Faces are counter-clockwise seen from the side their normal points to, which is
// OpenGL's front face. Identical positions, texture coordinates and normals are written once.
// Output text is deterministic: fixed "%.6f" numbers, no negative zero, materials and faces in the
// order they were added. Every material becomes one mesh when the model is imported.
class ObjModel {
  public:
    struct Material {
        std::string name;
        glm::vec3 diffuse{1.0f};
        glm::vec3 specular{0.0f};
        float shininess = 16.0f;
        std::string diffuseImage; // file name beside the .mtl, or empty for none
    };

    explicit ObjModel(std::string objectName);

    // Declares a material and makes it current; later faces use it.
    void useMaterial(const Material& material);

    void addTriangle(const std::array<glm::vec3, 3>& positions, const std::array<glm::vec2, 3>& uvs,
                     const std::array<glm::vec3, 3>& normals);
    // A planar quad with one normal, corners in order around it.
    void addQuad(const std::array<glm::vec3, 4>& positions, const std::array<glm::vec2, 4>& uvs,
                 const glm::vec3& normal);

    size_t triangleCount() const;

    std::string objText(const std::string& mtlFileName) const;
    std::string mtlText() const;

    // Writes <dir>/<baseName>.obj and <dir>/<baseName>.mtl. False with a message on failure.
    bool write(const std::filesystem::path& dir, const std::string& baseName) const;

  private:
    struct Corner {
        int position;
        int uv;
        int normal;
    };
    int index(std::map<std::string, int>& lookup, std::vector<std::string>& list, const std::string& text);

    std::string objectName_;
    std::vector<Material> materials_;
    std::vector<std::vector<std::array<Corner, 3>>> faces_; // per material, in material order
    int current_ = -1;
    std::map<std::string, int> positionIndex_, uvIndex_, normalIndex_;
    std::vector<std::string> positions_, uvs_, normals_; // formatted, 1-based order of the file
};
