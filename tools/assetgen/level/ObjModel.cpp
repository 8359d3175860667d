/*
 * Collects triangles into per-material face groups and writes them out as OBJ and MTL text. Each
 * corner's position, texture coordinate and normal is first formatted as fixed six-decimal text,
 * and that text is the key that merges duplicates, so values that print alike share one 1-based
 * index. useMaterial selects the group later faces go into; addTriangle falls back to a "default"
 * material when none was chosen. faces_ grows in step with materials_, so a material's index is
 * also its face group's index. objText lists all vertex data before the faces, and write saves
 * both files.
 */
#include "level/ObjModel.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <utility>

namespace {

// Fixed six decimals; "-0.000000" would make identical geometry write differently.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.6f", static_cast<double>(value));
    std::string s = text;
    // Negative zero and tiny negatives such as -0.0000001 both print as "-0.000000"; rewriting
    // them keeps them on the same index as 0 and the output byte-identical.
    if (s == "-0.000000") {
        s = "0.000000";
    }
    return s;
}

// Values are joined with single spaces, and the result is both the text written after "v", "vt" or
// "vn" and the key used to merge duplicates.
std::string numbers(std::initializer_list<float> values) {
    std::string s;
    for (float v : values) {
        if (!s.empty()) {
            s += ' ';
        }
        s += number(v);
    }
    return s;
}

bool writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    // Checking the stream after close also catches a failed open or a failed final flush, not only
    // a failed write.
    if (!out) {
        std::cerr << "cannot write " << path.string() << std::endl;
        return false;
    }
    return true;
}

} // namespace

ObjModel::ObjModel(std::string objectName) : objectName_(std::move(objectName)) {}

void ObjModel::useMaterial(const Material& material) {
    // A repeated name only becomes current again; the stored material keeps the properties it was
    // first declared with.
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (materials_[i].name == material.name) {
            current_ = static_cast<int>(i);
            return;
        }
    }
    materials_.push_back(material);
    // Each new material gets an empty face group at the same index, so faces_[current_] is always
    // valid.
    faces_.emplace_back();
    current_ = static_cast<int>(materials_.size()) - 1;
}

// Returns the index already given to this text, or appends it: the first new entry gets 1, the
// third new one 3, and a repeat of the first gets 1 again.
int ObjModel::index(std::map<std::string, int>& lookup, std::vector<std::string>& list,
                    const std::string& text) {
    const auto found = lookup.find(text);
    if (found != lookup.end()) {
        return found->second;
    }
    list.push_back(text);
    const int i = static_cast<int>(list.size()); // OBJ indices count from 1
    lookup.emplace(text, i);
    return i;
}

void ObjModel::addTriangle(const std::array<glm::vec3, 3>& positions, const std::array<glm::vec2, 3>& uvs,
                           const std::array<glm::vec3, 3>& normals) {
    if (current_ < 0) {
        useMaterial(Material{"default", glm::vec3(1.0f), glm::vec3(0.0f), 16.0f, ""});
    }
    std::array<Corner, 3> face{};
    for (int k = 0; k < 3; ++k) {
        const glm::vec3& p = positions[k];
        // Normalising before formatting lets normals of different lengths but the same direction
        // share one entry.
        const glm::vec3 n = glm::normalize(normals[k]);
        face[k].position = index(positionIndex_, positions_, numbers({p.x, p.y, p.z}));
        face[k].uv = index(uvIndex_, uvs_, numbers({uvs[k].x, uvs[k].y}));
        face[k].normal = index(normalIndex_, normals_, numbers({n.x, n.y, n.z}));
    }
    faces_[current_].push_back(face);
}

void ObjModel::addQuad(const std::array<glm::vec3, 4>& positions, const std::array<glm::vec2, 4>& uvs,
                       const glm::vec3& normal) {
    // The quad is split along the diagonal from corner 0 to corner 2, as triangles 0-1-2 and
    // 0-2-3, keeping the quad's winding in both.
    addTriangle({positions[0], positions[1], positions[2]}, {uvs[0], uvs[1], uvs[2]},
                {normal, normal, normal});
    addTriangle({positions[0], positions[2], positions[3]}, {uvs[0], uvs[2], uvs[3]},
                {normal, normal, normal});
}

size_t ObjModel::triangleCount() const {
    size_t n = 0;
    for (const auto& group : faces_) {
        n += group.size();
    }
    return n;
}

std::string ObjModel::objText(const std::string& mtlFileName) const {
    std::string s = "# VEXA asset generator: " + objectName_ + "\n";
    s += "mtllib " + mtlFileName + "\n";
    s += "o " + objectName_ + "\n";
    for (const auto& p : positions_) {
        s += "v " + p + "\n";
    }
    for (const auto& t : uvs_) {
        s += "vt " + t + "\n";
    }
    for (const auto& n : normals_) {
        s += "vn " + n + "\n";
    }
    for (size_t m = 0; m < materials_.size(); ++m) {
        // Materials with no faces get no usemtl line here, yet mtlText still writes them.
        if (faces_[m].empty()) {
            continue;
        }
        s += "usemtl " + materials_[m].name + "\n";
        for (const auto& face : faces_[m]) {
            s += "f";
            for (const Corner& c : face) {
                s += " " + std::to_string(c.position) + "/" + std::to_string(c.uv) + "/" +
                     std::to_string(c.normal);
            }
            s += "\n";
        }
    }
    return s;
}

std::string ObjModel::mtlText() const {
    std::string s = "# VEXA asset generator: materials of " + objectName_ + "\n";
    for (const auto& m : materials_) {
        s += "\nnewmtl " + m.name + "\n";
        // Ambient colour is written equal to the diffuse colour.
        s += "Ka " + numbers({m.diffuse.r, m.diffuse.g, m.diffuse.b}) + "\n";
        s += "Kd " + numbers({m.diffuse.r, m.diffuse.g, m.diffuse.b}) + "\n";
        s += "Ks " + numbers({m.specular.r, m.specular.g, m.specular.b}) + "\n";
        s += "Ns " + number(m.shininess) + "\n";
        s += "d 1.000000\nillum 2\n";
        if (!m.diffuseImage.empty()) {
            s += "map_Kd " + m.diffuseImage + "\n";
        }
    }
    return s;
}

bool ObjModel::write(const std::filesystem::path& dir, const std::string& baseName) const {
    const std::string mtlName = baseName + ".mtl";
    // The .mtl is written only if the .obj was written.
    return writeText(dir / (baseName + ".obj"), objText(mtlName)) && writeText(dir / mtlName, mtlText());
}
