/*
 * Builds the Bullet collision shape for a triangle mesh. create checks the index list. The
 * constructor points a Bullet index-vertex array at the mesh's own vectors and builds a
 * bounding-volume tree over them. faceNormal recomputes a triangle's normal from the stored
 * points.
 */
#include "physics/CollisionMesh.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <iostream>

std::shared_ptr<CollisionMesh> CollisionMesh::create(std::vector<glm::vec3> points,
                                                     std::vector<std::uint32_t> indices) {
    // Drops a trailing partial triangle: 7 indices become 6, two triangles.
    indices.resize(indices.size() - indices.size() % 3);
    bool valid = !indices.empty();
    for (const std::uint32_t index : indices)
        valid = valid && index < points.size();
    if (!valid) {
        std::cerr << "Failed to cook triangle mesh" << std::endl;
        return nullptr;
    }
    return std::shared_ptr<CollisionMesh>(new CollisionMesh(std::move(points), std::move(indices)));
}

CollisionMesh::CollisionMesh(std::vector<glm::vec3> pointList, std::vector<std::uint32_t> indexList)
    : points(std::move(pointList)), indices(std::move(indexList)) {
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "points are read as packed float triples");
    static_assert(sizeof(btScalar) == sizeof(float), "Bullet is expected in single precision");
    // Bullet reads points and indices in place, so they must not be resized after this; they are
    // declared before vertexArray and shape, so they are built first and destroyed last.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(triangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(points.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    vertexArray = std::make_unique<btTriangleIndexVertexArray>();
    vertexArray->addIndexedMesh(part, PHY_INTEGER);
    // The true asks Bullet for quantized bounds in the tree.
    shape = std::make_unique<btBvhTriangleMeshShape>(vertexArray.get(), true);
}

CollisionMesh::~CollisionMesh() = default;

glm::vec3 CollisionMesh::faceNormal(int triangle) const {
    if (triangle < 0 || static_cast<std::size_t>(triangle) >= triangleCount())
        return glm::vec3(0.0f);
    const std::size_t first = static_cast<std::size_t>(triangle) * 3;
    const glm::vec3& a = points[indices[first]];
    // This is the cross product of edges a→b and a→c, which points to the counter-clockwise side;
    // collinear points give length 0 and the zero vector below.
    const glm::vec3 n = glm::cross(points[indices[first + 1]] - a, points[indices[first + 2]] - a);
    const float length = glm::length(n);
    return length > 0.0f ? n / length : glm::vec3(0.0f);
}
