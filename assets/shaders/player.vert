#version 430 core

// The player's body (a framework geometry object). "modelMatrix" takes the body to world space,
// "viewProjMatrix" to clip space; "normalMatrix" is the inverse transpose of the model matrix's 3x3.

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;

uniform mat4 modelMatrix;
uniform mat3 normalMatrix;
uniform mat4 viewProjMatrix;

out vec3 worldPosition;
out vec3 worldNormal;

void main() {
    vec4 world = modelMatrix * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = normalMatrix * normal;
    gl_Position = viewProjMatrix * world;
}
