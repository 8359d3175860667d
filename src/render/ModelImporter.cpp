/*
 * Turns a file read by Assimp into ImportedMesh values. importScene reads the scene, collectNode
 * walks the node tree, convertMesh copies one mesh's vertices, indices and material texture paths,
 * and collectTextureReferences gathers the paths of one texture type.
 */
#include "render/ModelImporter.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

namespace {
constexpr unsigned int kImportFlags =
    aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_FlipUVs | aiProcess_CalcTangentSpace;
// The build stops if the combined flag value differs from the pinned constant, so changing a
// post-processing step means changing both lines.
static_assert(kImportFlags == 0x00800049u, "the import's post-processing steps");
} // namespace

bool ModelImporter::importScene(const std::string& path, std::vector<ImportedMesh>& meshes,
                                std::string& error) {
    // The importer owns the scene; both go away on return, after everything is copied out.
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, kImportFlags);
    // An incomplete scene also counts as failure, so a partly parsed file yields no meshes at all
    // rather than some of them.
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
        // Assimp's text ("OBJ-file is too small.") rarely says which file it was.
        error = "Cannot import '" + path + "': " + importer.GetErrorString();
        return false;
    }
    collectNode(scene->mRootNode, scene, meshes);
    return true;
}

void ModelImporter::collectNode(const aiNode* node, const aiScene* scene, std::vector<ImportedMesh>& meshes) {
    // A node's mMeshes holds indices into the scene's mesh array, so one mesh referenced by two
    // nodes is converted twice.
    for (unsigned int i = 0; i < node->mNumMeshes; ++i)
        meshes.push_back(convertMesh(scene->mMeshes[node->mMeshes[i]], scene));
    for (unsigned int i = 0; i < node->mNumChildren; ++i)
        collectNode(node->mChildren[i], scene, meshes);
}

ImportedMesh ModelImporter::convertMesh(const aiMesh* mesh, const aiScene* scene) {
    ImportedMesh result;
    result.vertices.reserve(mesh->mNumVertices);
    // Only the first UV channel is read, and its third component is dropped.
    const bool hasTexCoords = mesh->mTextureCoords[0] != nullptr;
    // Tangent generation skips meshes without triangles even when they carry coordinates.
    const bool hasTangents = hasTexCoords && mesh->HasTangentsAndBitangents();
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        Vertex vertex;
        const aiVector3D& p = mesh->mVertices[i];
        vertex.position = glm::vec3(p.x, p.y, p.z);
        // Fields the file lacks keep whatever a default-constructed Vertex holds.
        if (mesh->HasNormals()) {
            const aiVector3D& n = mesh->mNormals[i];
            vertex.normal = glm::vec3(n.x, n.y, n.z);
        }
        if (hasTexCoords) {
            const aiVector3D& uv = mesh->mTextureCoords[0][i];
            vertex.texCoords = glm::vec2(uv.x, uv.y);
        }
        if (hasTangents) {
            const aiVector3D& t = mesh->mTangents[i];
            const aiVector3D& b = mesh->mBitangents[i];
            vertex.tangent = glm::vec3(t.x, t.y, t.z);
            vertex.bitangent = glm::vec3(b.x, b.y, b.z);
        }
        result.vertices.push_back(vertex);
    }

    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        // Each face appends its own index count, in face order; after triangulation a triangle
        // adds three indices.
        result.indices.insert(result.indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
    }

    // Each mesh has one material. Its textures are listed as diffuse, specular, normal and height,
    // each type in material order, and Mesh::draw numbers them per type.
    const aiMaterial* material = scene->mMaterials[mesh->mMaterialIndex];
    collectTextureReferences(material, aiTextureType_DIFFUSE, "texture_diffuse", result.textures);
    collectTextureReferences(material, aiTextureType_SPECULAR, "texture_specular", result.textures);
    // OBJ bump maps ("map_bump") arrive as height maps and feed the normal sampler; ambient maps
    // ("map_Ka") feed the height sampler.
    collectTextureReferences(material, aiTextureType_HEIGHT, "texture_normal", result.textures);
    collectTextureReferences(material, aiTextureType_AMBIENT, "texture_height", result.textures);
    return result;
}

void ModelImporter::collectTextureReferences(const aiMaterial* material, aiTextureType assimpType,
                                             const char* typeName,
                                             std::vector<ImportedMesh::TextureReference>& textures) {
    const unsigned int count = aiGetMaterialTextureCount(material, assimpType);
    for (unsigned int i = 0; i < count; ++i) {
        aiString path;
        // A texture that cannot be fetched is skipped, so the list can hold fewer than count
        // entries.
        if (aiGetMaterialTexture(material, assimpType, i, &path, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr) != aiReturn_SUCCESS)
            continue;
        // The path is copied using the aiString's own length instead of stopping at the first zero
        // byte.
        textures.push_back({typeName, std::string(path.C_Str(), path.length)});
    }
}
