#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

// A static triangle mesh ready for collision queries: the points and triangles exactly as given (no
// welding of points, no removal of duplicate or degenerate triangles), in the mesh's own space, with
// a bounding-volume tree over them. Both sides of a triangle collide with moving shapes; ray casts see
// only the side it faces (counter-clockwise winding, as OpenGL's front faces).
//
// Guarantees: create() checks every index against the points and never keeps a mesh that would read
// past them. Ownership: holds its data and Bullet shape; bodies that use it share it through the
// shared pointer, so it outlives every body built on it.
class CollisionMesh {
  public:
    // Null, after one line "Failed to cook triangle mesh" on standard error, when there is no triangle
    // or an index does not name a point. Indices come three per triangle; a trailing one or two are
    // ignored.
    static std::shared_ptr<CollisionMesh> create(std::vector<glm::vec3> points,
                                                 std::vector<std::uint32_t> indices);
    ~CollisionMesh();

    CollisionMesh(const CollisionMesh&) = delete;
    CollisionMesh& operator=(const CollisionMesh&) = delete;

    std::size_t pointCount() const { return points.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    const std::vector<glm::vec3>& getPoints() const { return points; }
    const std::vector<std::uint32_t>& getIndices() const { return indices; }

    // Unit normal of triangle `triangle` in mesh space, on its counter-clockwise side; (0, 0, 0) for a
    // degenerate triangle or an index out of range.
    glm::vec3 faceNormal(int triangle) const;

    btBvhTriangleMeshShape* getShape() const { return shape.get(); }

  private:
    CollisionMesh(std::vector<glm::vec3> points, std::vector<std::uint32_t> indices);

    std::vector<glm::vec3> points;
    std::vector<std::uint32_t> indices;
    std::unique_ptr<btTriangleIndexVertexArray> vertexArray; // views points and indices
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};
