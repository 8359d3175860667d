#version 330 core
// Model space straight to clip space: the tests draw without a camera.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec3 color;
uniform mat4 modelMatrix;
uniform mat3 normalMatrix;
out vec3 worldNormal;
out vec2 texCoord;
out vec3 vertexColor;
void main() {
    worldNormal = normalMatrix * normal;
    texCoord = uv;
    vertexColor = color;
    gl_Position = modelMatrix * vec4(position, 1.0);
}
